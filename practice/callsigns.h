// Realistic amateur callsigns: a prefix of the table in call_prefixes.h
// drawn by its weight, a call-area digit the prefix allows, a suffix of a
// length issued behind that prefix (never starting with Q); now and then
// /P, /M or /QRP behind, or, for a few operating abroad, the prefix guests
// use in that country in front ("DL/G4ABC", "W6/F5XYZ"), never both. Every call the maker returns
// passes the sendable check, so a character set without digits or letters makes no calls at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/status.h"
#include "practice/random.h"
#include "practice/sendable.h"

namespace kivo::practice {

struct Callsign {
  std::string Text;    // the whole call as sent
  size_t Home = 0;     // index in CallPrefixes() of the operator's own prefix
  size_t Located = 0;  // index of the country the station is in (the front prefix, or home)
  // The call-area digit of where the station is: the front prefix's, or the
  // home call's; 0 when a front prefix names none ("DL/G4ABC").
  char District = 0;
};

// Draws callsigns. Holds the check by reference; one thread at a time.
class CallsignMaker {
 public:
  explicit CallsignMaker(const SendableCheck& check);

  // False when the character set cannot form a call (no usable prefix,
  // digit or letter).
  bool usable() const { return !prefix_weights_.empty(); }

  // One callsign; fails only when !usable() or, with a very tight repeat
  // limit or skip list, when no well-formed call fits after many tries.
  Status Draw(PracticeRandom& random, Callsign* out) const;

 private:
  const SendableCheck& check_;
  std::vector<size_t> prefix_index_;      // usable prefixes, in table order
  std::vector<uint64_t> prefix_weights_;  // their weights
  std::vector<std::string> digits_of_;    // usable digits per usable prefix
  std::vector<size_t> guest_;            // usable prefixes with a guest form (index into the above)
  std::vector<uint64_t> guest_weights_;  // their weights
  std::string letters_;                  // usable suffix letters
  bool slash_ = false;                   // "/" sends
};

// `count` calls separated by single spaces.
Status GenerateCallsigns(int count, uint64_t seed, const SendableCheck& check, std::string* out);

}  // namespace kivo::practice
