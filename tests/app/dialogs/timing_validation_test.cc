#include "app/dialogs/timing_validation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kivo::app {
namespace {

using ::testing::ElementsAreArray;

const std::string kEffClamp = "Effective Speed clamped to 5-249";
const std::string kCharClamp = "Character Speed clamped to 10-250";
const std::string kCharOrder = "Character Speed must be > Effective Speed";
const std::string kIWRClamp = "IWR Speed clamped to 11-251";
const std::string kIWROrder = "IWR Speed must be > Character Speed";
const std::string kToneClamp = "Tone clamped to 200-2000 Hz";
const std::string kIWRToneClamp = "IWR Tone clamped to 300-2000 Hz";
const std::string kEndClamp = "End Speed clamped to Max 250";

// A valid Standard-mode entry that each case changes a little.
TimingEntry Valid() {
  TimingEntry e;
  e.Mode = kModeStandard;
  e.CharacterSpeed = "20";
  e.EndSpeed = "";
  e.EffectiveSpeed = "15";
  e.Tone = "600";
  e.IWREnabled = true;
  e.IWRSpeed = "30";
  e.IWRTone = "700";
  return e;
}

struct CheckCase {
  const char* Name;
  TimingEntry Entry;
  std::vector<std::string> Messages;
};

template <typename Edit>
TimingEntry With(Edit edit) {
  TimingEntry e = Valid();
  edit(e);
  return e;
}

TEST(TimingCheckTest, MessagesInCheckOrderVerbatim) {
  const CheckCase cases[] = {
      {"valid", Valid(), {}},
      {"end speed 300 gives only its own message",
       With([](TimingEntry& e) { e.EndSpeed = "300"; }),
       {kEndClamp}},
      {"standard allows effective above character",
       With([](TimingEntry& e) {
         e.EffectiveSpeed = "30";
         e.IWRSpeed = "40";
       }),
       {}},
      {"farnsworth refuses equal speeds",
       With([](TimingEntry& e) {
         e.Mode = kModeFarnsworth;
         e.EffectiveSpeed = "20";
       }),
       {kCharOrder}},
      {"wordsworth refuses equal speeds",
       With([](TimingEntry& e) {
         e.Mode = kModeWordsworth;
         e.EffectiveSpeed = "20";
       }),
       {kCharOrder}},
      {"corrected character speed feeds the IWR check",
       With([](TimingEntry& e) {
         e.Mode = kModeFarnsworth;
         e.EffectiveSpeed = "25";
         e.CharacterSpeed = "20";
         e.IWRSpeed = "25";
       }),
       {kCharOrder, kIWROrder}},
      {"clamped speeds need no ordering message",
       With([](TimingEntry& e) {
         e.Mode = kModeFarnsworth;
         e.EffectiveSpeed = "300";
         e.CharacterSpeed = "260";
         e.IWRSpeed = "251";
       }),
       {kEffClamp, kCharClamp}},
      {"IWR off: IWR speed unchecked, IWR tone still checked",
       With([](TimingEntry& e) {
         e.IWREnabled = false;
         e.IWRSpeed = "0";
         e.IWRTone = "250";
       }),
       {kIWRToneClamp}},
      {"empty tone", With([](TimingEntry& e) { e.Tone = ""; }), {kToneClamp}},
      {"IWR speed clamped, then below the character speed",
       With([](TimingEntry& e) {
         e.CharacterSpeed = "250";
         e.IWRSpeed = "5";
       }),
       {kIWRClamp, kIWROrder}},
      {"every box empty or a single dot",
       With([](TimingEntry& e) {
         e.Mode = kModeFarnsworth;
         e.CharacterSpeed = ".";
         e.EffectiveSpeed = "";
         e.EndSpeed = ".";
         e.Tone = "";
         e.IWRSpeed = "";
         e.IWRTone = "";
       }),
       {kEffClamp, kCharClamp, kIWRClamp, kToneClamp, kIWRToneClamp}},
      {"not a number counts as 0",
       With([](TimingEntry& e) { e.EffectiveSpeed = "nan"; }),
       {kEffClamp}},
      {"infinite counts as 0",
       With([](TimingEntry& e) { e.CharacterSpeed = "1e999"; }),
       {kCharClamp}},
      {"huge finite speed is clamped",
       With([](TimingEntry& e) { e.EffectiveSpeed = "1e308"; }),
       {kEffClamp}},
      {"rounding happens before the range checks",
       With([](TimingEntry& e) { e.EffectiveSpeed = "4.96"; }),
       {}},
      {"rounding pushes past a bound",
       With([](TimingEntry& e) { e.EffectiveSpeed = "4.94"; }),
       {kEffClamp}},
  };
  for (const CheckCase& c : cases) {
    EXPECT_THAT(CheckTiming(c.Entry).Messages, ElementsAreArray(c.Messages)) << c.Name;
  }
}

TEST(TimingCheckTest, BoundsAreInclusive) {
  const TimingEntry low = With([](TimingEntry& e) {
    e.EffectiveSpeed = "5";
    e.CharacterSpeed = "10";
    e.IWRSpeed = "11";
    e.Tone = "200";
    e.IWRTone = "300";
  });
  const TimingEntry high = With([](TimingEntry& e) {
    e.EffectiveSpeed = "249";
    e.CharacterSpeed = "250";
    e.IWRSpeed = "251";
    e.Tone = "2000";
    e.IWRTone = "2000";
    e.EndSpeed = "250";
  });
  EXPECT_THAT(CheckTiming(low).Messages, ::testing::IsEmpty());
  EXPECT_THAT(CheckTiming(high).Messages, ::testing::IsEmpty());
  EXPECT_EQ(CheckTiming(high).Values.EndSpeed, 250);
}

TEST(TimingCheckTest, CheckedValuesThatAreStored) {
  // An empty End Speed is raised to the Character Speed without a message.
  TimingCheck opened = CheckTiming(Valid());
  EXPECT_EQ(opened.Values.EndSpeed, 20);

  TimingCheck ramp = CheckTiming(With([](TimingEntry& e) { e.EndSpeed = "30"; }));
  EXPECT_EQ(ramp.Values.EndSpeed, 30);

  TimingCheck rounded = CheckTiming(With([](TimingEntry& e) {
    e.CharacterSpeed = "12.34";
    e.EffectiveSpeed = "12.25";
    e.IWRSpeed = "30.05";
  }));
  EXPECT_THAT(rounded.Messages, ::testing::IsEmpty());
  EXPECT_DOUBLE_EQ(rounded.Values.CharacterSpeed, 12.3);
  EXPECT_DOUBLE_EQ(rounded.Values.EffectiveSpeed, 12.3);
  EXPECT_DOUBLE_EQ(rounded.Values.IWRSpeed, 30.1);

  // The corrected values themselves, not only their messages: Character
  // Speed becomes Effective + 0.1, then IWR Speed Character + 0.1.
  TimingCheck corrected = CheckTiming(With([](TimingEntry& e) {
    e.Mode = kModeFarnsworth;
    e.EffectiveSpeed = "25";
    e.CharacterSpeed = "20";
    e.IWRSpeed = "25";
  }));
  EXPECT_DOUBLE_EQ(corrected.Values.CharacterSpeed, 25.1);
  EXPECT_DOUBLE_EQ(corrected.Values.IWRSpeed, 25.2);

  // With IWR off the speed is stored as typed (and rounded).
  for (const char* typed : {"0", "999"}) {
    TimingCheck off = CheckTiming(With([typed](TimingEntry& e) {
      e.IWREnabled = false;
      e.IWRSpeed = typed;
    }));
    EXPECT_THAT(off.Messages, ::testing::IsEmpty());
    EXPECT_EQ(off.Values.IWRSpeed, std::stod(typed));
  }
}

TEST(TimingStoreTest, ExactlyOneModeAndEveryValue) {
  for (int mode : {kModeStandard, kModeFarnsworth, kModeWordsworth}) {
    config::UserSettings s;
    s.UseStandard = s.UseFarnsworth = s.UseWordsworth = true;
    s.LifetimePlaySeconds = 77;
    TimingValues v{mode, 22, 33, 11, 650, true, 40, 800};
    StoreTiming(v, &s);
    EXPECT_EQ(s.UseStandard, mode == kModeStandard);
    EXPECT_EQ(s.UseFarnsworth, mode == kModeFarnsworth);
    EXPECT_EQ(s.UseWordsworth, mode == kModeWordsworth);
    EXPECT_EQ(s.CharacterSpeed, 22);
    EXPECT_EQ(s.EndSpeed, 33);
    EXPECT_EQ(s.EffectiveSpeed, 11);
    EXPECT_EQ(s.Tone, 650);
    EXPECT_TRUE(s.IWREnabled);
    EXPECT_EQ(s.IWRSpeed, 40);
    EXPECT_EQ(s.IWRTone, 800);
    EXPECT_EQ(s.LifetimePlaySeconds, 77);
  }
}

TEST(TimingLoadTest, ModeSpeedsAndEmptyEndSpeed) {
  config::UserSettings s;
  s.UseStandard = true;
  s.UseFarnsworth = true;
  s.CharacterSpeed = 20;
  s.EndSpeed = 35;
  s.EffectiveSpeed = 12.5;
  s.Tone = 600;
  s.IWREnabled = true;
  s.IWRSpeed = 30;
  s.IWRTone = 700;
  TimingEntry e = LoadTimingEntry(s);
  EXPECT_EQ(e.Mode, kModeFarnsworth);
  EXPECT_EQ(e.CharacterSpeed, "20");
  EXPECT_EQ(e.EffectiveSpeed, "12.5");
  EXPECT_EQ(e.EndSpeed, "");
  EXPECT_EQ(e.Tone, "600");
  EXPECT_TRUE(e.IWREnabled);
  EXPECT_EQ(e.IWRSpeed, "30");
  EXPECT_EQ(e.IWRTone, "700");

  // Stored values out of the usual range still show positional digits.
  s.IWRSpeed = 100000;
  s.EffectiveSpeed = 0.0001;
  EXPECT_EQ(LoadTimingEntry(s).IWRSpeed, "100000");
  EXPECT_EQ(LoadTimingEntry(s).EffectiveSpeed, "0.0001");

  s.UseWordsworth = true;
  EXPECT_EQ(LoadTimingEntry(s).Mode, kModeWordsworth);
  s.UseWordsworth = s.UseFarnsworth = false;
  s.UseStandard = false;  // not consulted
  EXPECT_EQ(LoadTimingEntry(s).Mode, kModeStandard);
}

TEST(TimingInputTest, WhatTheBoxesAccept) {
  struct Case {
    const char* Text;
    bool Speed;
    bool Tone;
  };
  const Case cases[] = {
      {"", true, true},           {".", true, false},      {"20", true, true},
      {"12.5", true, false},      {"12.", true, false},    {".5", true, false},
      {"1.2.", false, false},     {"20a", false, false},   {"a", false, false},
      {"nan", false, false},      {"NaN", false, false},   {"inf", false, false},
      {"infinity", false, false}, {"1e999", false, false}, {"-1e999", false, false},
      {"0x10", false, false},     {" 20", false, false},   {"20 ", false, false},
      {"1e5", true, false},       {"-3", true, true},      {"+3", true, true},
      {"-", false, false},        {"+-3", false, false},   {"99999999999999999999", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AcceptSpeedText(c.Text), c.Speed) << '"' << c.Text << '"';
    EXPECT_EQ(AcceptToneText(c.Text), c.Tone) << '"' << c.Text << '"';
  }
}

TEST(TimingInputTest, RoundingOnLeavingASpeedBox) {
  struct Case {
    const char* Text;
    std::optional<std::string> Shown;
  };
  const Case cases[] = {
      {"12.34", "12.3"},         {"20.0", "20"},
      {"12.25", "12.3"},         {"12.35", "12.4"},
      {"0.05", "0.1"},           {"-0.04", "0"},
      {"-2.25", "-2.3"},         {"20", "20"},
      {"", std::nullopt},        {".", std::nullopt},
      {"x", std::nullopt},       {"1e5", "100000"},
      {"123456.78", "123456.8"}, {"1e21", "1" + std::string(21, '0')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundedSpeedText(c.Text), c.Shown) << '"' << c.Text << '"';
  }
}

}  // namespace
}  // namespace kivo::app
