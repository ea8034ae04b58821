#include "practice/callsigns.h"

#include "practice/call_prefixes.h"
#include "practice/text_join.h"

namespace kivo::practice {
namespace {

constexpr int kTries = 200;

// Suffix lengths 1, 2, 3 by weight: three-letter suffixes are the most
// common, one-letter ones rare.
constexpr uint64_t kSuffixLengthWeights[] = {1, 4, 5};

// Chances, in thousandths, of the additions.
constexpr uint64_t kFrontPrefix = 30;
constexpr uint64_t kPortable = 50;
constexpr uint64_t kMobile = 20;
constexpr uint64_t kQRP = 10;

}  // namespace

CallsignMaker::CallsignMaker(const SendableCheck& check) : check_(check) {
  for (char c = 'A'; c <= 'Z'; ++c)
    if (check.Fits(std::string(1, c))) letters_ += c;
  slash_ = check.Fits("/");
  if (letters_.empty() || (letters_.size() == 1 && letters_[0] == 'Q')) return;
  const auto prefixes = CallPrefixes();
  for (size_t i = 0; i < prefixes.size(); ++i) {
    if (!check.Fits(prefixes[i].Prefix)) continue;
    std::string digits;
    for (char d : prefixes[i].Digits)
      if (check.Fits(std::string(1, d))) digits += d;
    if (digits.empty()) continue;
    if (!prefixes[i].Guest.empty()) {
      guest_.push_back(prefix_index_.size());
      guest_weights_.push_back(prefixes[i].Weight);
    }
    prefix_index_.push_back(i);
    prefix_weights_.push_back(prefixes[i].Weight);
    digits_of_.push_back(digits);
  }
}

Status CallsignMaker::Draw(PracticeRandom& random, Callsign* out) const {
  if (!usable()) return Status::Error("No callsign can be sent with the current character set");
  const auto prefixes = CallPrefixes();
  for (int attempt = 0; attempt < kTries; ++attempt) {
    const size_t k = random.Weighted(prefix_weights_);
    const CallPrefix& home = prefixes[prefix_index_[k]];
    Callsign call;
    call.Home = call.Located = prefix_index_[k];
    std::string base(home.Prefix);
    const char digit = digits_of_[k][random.Below(digits_of_[k].size())];
    base += digit;
    call.District = digit;
    // The lengths this prefix takes, by the general weights.
    uint64_t weights[3] = {0, 0, 0};
    for (char n : home.Suffixes) weights[n - '1'] = kSuffixLengthWeights[n - '1'];
    const size_t length = random.Weighted(weights) + 1;
    for (size_t i = 0; i < length; ++i) {
      char letter = letters_[random.Below(letters_.size())];
      while (i == 0 && letter == 'Q') letter = letters_[random.Below(letters_.size())];
      base += letter;
    }
    call.Text = base;
    bool abroad = false;
    if (slash_ && !guest_.empty() && random.Chance(kFrontPrefix, 1000)) {
      const size_t g = guest_[random.Weighted(guest_weights_)];
      const CallPrefix& front = prefixes[prefix_index_[g]];
      if (front.Country != home.Country) {
        std::string where;
        call.District = 0;
        for (char c : front.Guest) {
          if (c != '#') {
            where += c;
            continue;
          }
          call.District = digits_of_[g][random.Below(digits_of_[g].size())];
          where += call.District;
        }
        call.Text = where + "/" + base;
        call.Located = prefix_index_[g];
        abroad = true;
      }
    }
    if (slash_ && !abroad) {
      const uint64_t roll = random.Below(1000);
      if (roll < kPortable)
        call.Text += "/P";
      else if (roll < kPortable + kMobile)
        call.Text += "/M";
      else if (roll < kPortable + kMobile + kQRP)
        call.Text += "/QRP";
    }
    // A tight repeat limit or a skipped letter of P, M or QRP: try another.
    if (!check_.Fits(call.Text)) continue;
    *out = std::move(call);
    return Status::OK();
  }
  return Status::Error("No well-formed callsign fits the current character set");
}

Status GenerateCallsigns(int count, uint64_t seed, const SendableCheck& check, std::string* out) {
  if (count < 1) return Status::Error("The count must be at least 1");
  const CallsignMaker maker(check);
  PracticeRandom random(seed);
  std::vector<std::string> calls;
  for (int i = 0; i < count; ++i) {
    Callsign call;
    if (Status s = maker.Draw(random, &call); !s.ok()) return s;
    calls.push_back(std::move(call.Text));
  }
  *out = JoinWords(calls);
  return Status::OK();
}

}  // namespace kivo::practice
