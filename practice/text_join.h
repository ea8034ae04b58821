// Joining generated words into one text.
#pragma once

#include <string>
#include <vector>

namespace kivo::practice {

// The words joined with single spaces; empty words are left out.
std::string JoinWords(const std::vector<std::string>& words);

}  // namespace kivo::practice
