#include "pileup/run_form.h"

#include <gtest/gtest.h>

namespace kivo::pileup {
namespace {

TEST(RunForm, ReadsEveryField) {
  RunFormFields f;
  f.MyCall = " dl1abc ";
  f.Mode = RunMode::Competition;
  f.Minutes = "30";
  f.Seed = "4711";
  f.Activity = "9";
  f.Wpm = "32";
  f.Bandwidth = "250";
  f.Qrn = f.Lids = true;
  RunConfig c;
  std::vector<std::string> errors;
  ASSERT_TRUE(ApplyRunForm(f, &c, &errors));
  EXPECT_EQ(c.MyCall, "DL1ABC");
  EXPECT_EQ(c.Minutes, 30);
  EXPECT_EQ(c.Seed, 4711u);
  EXPECT_EQ(c.Activity, 9);
  EXPECT_EQ(c.Wpm, 32);
  EXPECT_EQ(c.BandwidthHz, 250);
  EXPECT_TRUE(c.Qrn && c.Lids && !c.Qrm && !c.Qsb && !c.Flutter);
  EXPECT_EQ(FieldsOf(c).Seed, "4711");
}

TEST(RunForm, OneMessagePerFaultyFieldAndNothingChanged) {
  RunFormFields f = FieldsOf(RunConfig{});
  f.MyCall = "ABC";
  f.Mode = RunMode::Competition;
  f.Minutes = "61";
  f.Seed = "x";
  f.Activity = "0";
  f.Wpm = "25.5";
  f.Bandwidth = "1001";
  RunConfig c;
  std::vector<std::string> errors;
  EXPECT_FALSE(ApplyRunForm(f, &c, &errors));
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "Your call must be 3 to 12 letters, digits or /, with a letter and a digit",
                        "Minutes must be a whole number from 5 to 60",
                        "The seed must be a whole number from 0 to 999999999",
                        "Activity must be a whole number from 1 to 9",
                        "The speed must be a whole number from 10 to 60",
                        "The bandwidth must be a whole number from 100 to 1000"}));
  EXPECT_EQ(c.MyCall, RunConfig{}.MyCall);
}

TEST(RunForm, MinutesAndSeedCountOnlyInACompetition) {
  RunFormFields f = FieldsOf(RunConfig{});
  f.Minutes = "x";
  f.Seed = "";
  RunConfig c;
  std::vector<std::string> errors;
  EXPECT_TRUE(ApplyRunForm(f, &c, &errors)) << errors.size();
}

}  // namespace
}  // namespace kivo::pileup
