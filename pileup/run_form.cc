#include "pileup/run_form.h"

#include <cctype>
#include <charconv>

namespace kivo::pileup {
namespace {

// A whole number in [lo, hi] written alone (spaces around allowed).
bool ReadInt(const std::string& text, int64_t lo, int64_t hi, int64_t* out) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  if (b == e) return false;
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data() + b, text.data() + e, v);
  if (ec != std::errc() || end != text.data() + e) return false;
  if (v < lo || v > hi) return false;
  *out = v;
  return true;
}

std::string Range(const char* what, int lo, int hi) {
  return std::string(what) + " must be a whole number from " + std::to_string(lo) + " to " +
         std::to_string(hi);
}

}  // namespace

RunFormFields FieldsOf(const RunConfig& c) {
  RunFormFields f;
  f.MyCall = c.MyCall;
  f.Mode = c.Mode;
  f.Minutes = std::to_string(c.Minutes);
  f.Seed = std::to_string(c.Seed);
  f.Activity = std::to_string(c.Activity);
  f.Wpm = std::to_string(c.Wpm);
  f.Bandwidth = std::to_string(c.BandwidthHz);
  f.Qrn = c.Qrn;
  f.Qrm = c.Qrm;
  f.Qsb = c.Qsb;
  f.Flutter = c.Flutter;
  f.Lids = c.Lids;
  return f;
}

bool ApplyRunForm(const RunFormFields& f, RunConfig* config, std::vector<std::string>* errors) {
  RunConfig c = *config;
  const size_t before = errors->size();
  std::string call;
  for (char ch : f.MyCall)
    if (ch != ' ') call += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (!IsUsableCall(call))
    errors->push_back("Your call must be 3 to 12 letters, digits or /, with a letter and a digit");
  c.MyCall = call;
  c.Mode = f.Mode;
  int64_t v = 0;
  if (f.Mode == RunMode::Competition) {
    if (ReadInt(f.Minutes, kMinMinutes, kMaxMinutes, &v))
      c.Minutes = static_cast<int>(v);
    else
      errors->push_back(Range("Minutes", kMinMinutes, kMaxMinutes));
    if (ReadInt(f.Seed, 0, 999999999, &v))
      c.Seed = static_cast<uint64_t>(v);
    else
      errors->push_back(Range("The seed", 0, 999999999));
  }
  if (ReadInt(f.Activity, kMinActivity, kMaxActivity, &v))
    c.Activity = static_cast<int>(v);
  else
    errors->push_back(Range("Activity", kMinActivity, kMaxActivity));
  if (ReadInt(f.Wpm, kMinWpm, kMaxWpm, &v))
    c.Wpm = static_cast<int>(v);
  else
    errors->push_back(Range("The speed", kMinWpm, kMaxWpm));
  if (ReadInt(f.Bandwidth, kMinBandwidth, kMaxBandwidth, &v))
    c.BandwidthHz = static_cast<int>(v);
  else
    errors->push_back(Range("The bandwidth", kMinBandwidth, kMaxBandwidth));
  c.Qrn = f.Qrn;
  c.Qrm = f.Qrm;
  c.Qsb = f.Qsb;
  c.Flutter = f.Flutter;
  c.Lids = f.Lids;
  if (errors->size() != before) return false;
  *config = c;
  return true;
}

}  // namespace kivo::pileup
