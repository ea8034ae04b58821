// The pileup form's fields as typed, and the run they describe. Pure
// validation, so the form, the stored values and the tests share one rule
// set; any thread.
#pragma once

#include <string>
#include <vector>

#include "pileup/run_config.h"

namespace kivo::pileup {

struct RunFormFields {
  std::string MyCall;
  RunMode Mode = RunMode::PileUp;
  std::string Minutes;
  std::string Seed;
  std::string Activity;
  std::string Wpm;
  std::string Bandwidth;
  bool Qrn = false, Qrm = false, Qsb = false, Flutter = false, Lids = false;
};

// The fields that show `config`.
RunFormFields FieldsOf(const RunConfig& config);

// Reads the fields into `config` (its PitchHz is kept). On a faulty field
// returns false and one message per faulty field, in form order, and leaves
// `config` unchanged. Minutes and Seed are read only in Competition.
bool ApplyRunForm(const RunFormFields& fields, RunConfig* config, std::vector<std::string>* errors);

}  // namespace kivo::pileup
