#include "app/dialogs/timing_validation.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "base/log.h"

namespace kivo::app {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the run of digits starting at text[pos].
size_t DigitRun(std::string_view text, size_t pos) {
  size_t n = 0;
  while (pos + n < text.size() && IsDigit(text[pos + n])) ++n;
  return n;
}

// Keeps the check order and the texts in one place.
std::string RangeMessage(const char* what, int low, int high, const char* unit) {
  return std::string(what) + " clamped to " + std::to_string(low) + "-" + std::to_string(high) +
         unit;
}

// Clamps *value into [low, high]; true when it had to be moved.
template <typename T>
bool ClampInto(T* value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
  if (*value < low) {
    *value = low;
    return true;
  }
  if (*value > high) {
    *value = high;
    return true;
  }
  return false;
}

using config::UserSettings;

// The one list of the number boxes: each box's text, its checked value and
// the stored field. End Speed is never loaded into its box.
struct SpeedField {
  std::string TimingEntry::*Text;
  double TimingValues::*Value;
  double UserSettings::*Stored;
  bool Loaded;
};

constexpr SpeedField kSpeeds[] = {
    {&TimingEntry::CharacterSpeed, &TimingValues::CharacterSpeed, &UserSettings::CharacterSpeed,
     true},
    {&TimingEntry::EndSpeed, &TimingValues::EndSpeed, &UserSettings::EndSpeed, false},
    {&TimingEntry::EffectiveSpeed, &TimingValues::EffectiveSpeed, &UserSettings::EffectiveSpeed,
     true},
    {&TimingEntry::IWRSpeed, &TimingValues::IWRSpeed, &UserSettings::IWRSpeed, true},
};

struct ToneField {
  std::string TimingEntry::*Text;
  int64_t TimingValues::*Value;
  int64_t UserSettings::*Stored;
};

constexpr ToneField kTones[] = {
    {&TimingEntry::Tone, &TimingValues::Tone, &UserSettings::Tone},
    {&TimingEntry::IWRTone, &TimingValues::IWRTone, &UserSettings::IWRTone},
};

}  // namespace

std::optional<double> ReadSpeed(std::string_view text) {
  // Grammar first, so that from_chars never sees the words it would also
  // accept ("inf", "nan") or a form it reads only in part.
  size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
  size_t whole = DigitRun(text, pos);
  pos += whole;
  size_t fraction = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    fraction = DigitRun(text, pos);
    pos += fraction;
  }
  if (whole + fraction == 0) return std::nullopt;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    size_t exponent = DigitRun(text, pos);
    if (exponent == 0) return std::nullopt;
    pos += exponent;
  }
  if (pos != text.size()) return std::nullopt;

  // from_chars takes no '+'; a '-' it reads itself. A value beyond the
  // range of a double (either way) is refused with the infinite ones.
  size_t start = text[0] == '+' ? 1 : 0;
  double value = 0;
  auto result = std::from_chars(text.data() + start, text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int64_t> ReadTone(std::string_view text) {
  size_t start = 0;
  if (!text.empty() && text[0] == '+') start = 1;
  std::string_view body = text.substr(start);
  size_t digits_from = !body.empty() && body[0] == '-' ? 1 : 0;
  if (body.size() == digits_from || DigitRun(body, digits_from) != body.size() - digits_from) {
    return std::nullopt;
  }
  if (start == 1 && digits_from == 1) return std::nullopt;  // "+-5"
  int64_t value = 0;
  auto result = std::from_chars(body.data(), body.data() + body.size(), value);
  if (result.ec != std::errc() || result.ptr != body.data() + body.size()) return std::nullopt;
  return value;
}

bool AcceptSpeedText(std::string_view text) {
  return text.empty() || text == "." || ReadSpeed(text).has_value();
}

bool AcceptToneText(std::string_view text) { return text.empty() || ReadTone(text).has_value(); }

double RoundToTenth(double value) {
  double scaled = value * 10;
  // Past 2^52 every double is whole, so the tenth is already exact.
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0) return value;
  return std::round(scaled) / 10;  // std::round rounds halves away from zero
}

std::string SpeedText(double value) {
  if (value == 0) return "0";  // never "-0"
  // Positional digits only, never an exponent: 100000, not 1e+05. The
  // longest finite double (a subnormal) needs about 330 characters.
  char buf[512];
  auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (result.ec != std::errc()) return log::Real(value);
  return std::string(buf, result.ptr);
}

std::optional<std::string> RoundedSpeedText(std::string_view text) {
  std::optional<double> value = ReadSpeed(text);  // refuses "" and "." too
  if (!value) return std::nullopt;
  return SpeedText(RoundToTenth(*value));
}

TimingCheck CheckTiming(const TimingEntry& entry) {
  TimingCheck check;
  TimingValues& v = check.Values;
  std::vector<std::string>& messages = check.Messages;

  v.Mode = entry.Mode;
  v.IWREnabled = entry.IWREnabled;
  for (const SpeedField& f : kSpeeds) {
    v.*f.Value = RoundToTenth(ReadSpeed(entry.*f.Text).value_or(0));
  }
  for (const ToneField& f : kTones) v.*f.Value = ReadTone(entry.*f.Text).value_or(0);

  if (ClampInto(&v.EffectiveSpeed, 5, 249)) {
    messages.push_back(RangeMessage("Effective Speed", 5, 249, ""));
  }
  if (ClampInto(&v.CharacterSpeed, 10, 250)) {
    messages.push_back(RangeMessage("Character Speed", 10, 250, ""));
  }
  if (v.Mode != kModeStandard && v.EffectiveSpeed >= v.CharacterSpeed) {
    messages.push_back("Character Speed must be > Effective Speed");
    v.CharacterSpeed = v.EffectiveSpeed + 0.1;
  }
  if (v.IWREnabled) {
    if (ClampInto(&v.IWRSpeed, 11, 251)) {
      messages.push_back(RangeMessage("IWR Speed", 11, 251, ""));
    }
    if (v.CharacterSpeed >= v.IWRSpeed) {
      messages.push_back("IWR Speed must be > Character Speed");
      v.IWRSpeed = v.CharacterSpeed + 0.1;
    }
  }
  if (ClampInto(&v.Tone, 200, 2000)) {
    messages.push_back(RangeMessage("Tone", 200, 2000, " Hz"));
  }
  if (ClampInto(&v.IWRTone, 300, 2000)) {
    messages.push_back(RangeMessage("IWR Tone", 300, 2000, " Hz"));
  }
  if (v.EndSpeed < v.CharacterSpeed) v.EndSpeed = v.CharacterSpeed;
  if (v.EndSpeed > 250) {
    messages.push_back("End Speed clamped to Max 250");
    v.EndSpeed = 250;
  }
  return check;
}

TimingEntry LoadTimingEntry(const config::UserSettings& s) {
  TimingEntry entry;
  entry.Mode = s.UseWordsworth   ? kModeWordsworth
               : s.UseFarnsworth ? kModeFarnsworth
                                 : kModeStandard;
  entry.IWREnabled = s.IWREnabled;
  for (const SpeedField& f : kSpeeds) {
    if (f.Loaded) entry.*f.Text = SpeedText(s.*f.Stored);
  }
  for (const ToneField& f : kTones) entry.*f.Text = std::to_string(s.*f.Stored);
  return entry;
}

void StoreTiming(const TimingValues& v, config::UserSettings* s) {
  s->UseStandard = v.Mode == kModeStandard;
  s->UseFarnsworth = v.Mode == kModeFarnsworth;
  s->UseWordsworth = v.Mode == kModeWordsworth;
  s->IWREnabled = v.IWREnabled;
  for (const SpeedField& f : kSpeeds) s->*f.Stored = v.*f.Value;
  for (const ToneField& f : kTones) s->*f.Stored = v.*f.Value;
}

}  // namespace kivo::app
