// The tables QSO texts are filled from: where stations are (by the country
// of their prefix), what operators are called (by the language of that
// country), and the rigs, antennas and weather they talk about.
#pragma once

#include <span>
#include <string_view>

namespace kivo::practice {

// Towns of a country, and operators' first names in the language spoken
// there. Never empty for a country of the prefix table.
// True when the places table has `country`.
bool KnownCountry(std::string_view country);

std::span<const std::string_view> PlacesOf(std::string_view country);
std::span<const std::string_view> NamesOf(std::string_view country);

// Towns of `country` in the call area `district` ('0'-'9'), for the
// countries whose call-area digit names a part of the country (USA,
// Canada, Australia, Japan, Russia); empty for every other country, and for
// a district the table does not know.
std::span<const std::string_view> PlacesIn(std::string_view country, char district);

std::span<const std::string_view> Rigs();
std::span<const std::string_view> Antennas();
std::span<const std::string_view> Weather();

}  // namespace kivo::practice
