// The course of an instant-recognition session, driven by a fake clock: the
// test decides how long each character, answer and pause takes.
#include "drills/icr_session.h"

#include <gtest/gtest.h>

#include <random>

#include "drills/icr_draw.h"

namespace kivo::drills {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using Duration = std::chrono::steady_clock::duration;

IcrOptions Minutes(int minutes) {
  IcrOptions o;
  o.Minutes = minutes;
  o.Characters = 0;
  return o;
}

IcrOptions Characters(int n) {
  IcrOptions o;
  o.Characters = n;
  return o;
}

// One session as the drill page runs it: before each character it asks
// whether the session is over; each character then takes a time drawn from
// `seed` (sound, answer or time-out, a repeat after a miss, the pause).
// Returns the answers given and the fake clock at the end.
struct Course {
  size_t Answered = 0;
  Duration End{};
  Duration LastStart{};  // when the last character began
};

Course RunSession(const IcrOptions& options, uint64_t seed) {
  std::mt19937_64 random(seed);
  IcrDrawer drawer({"K", "M", "R", "S"}, options.LimitMs, seed);
  Course course;
  Duration now{};
  while (!IcrSessionOver(options, course.Answered, now)) {
    course.LastStart = now;
    drawer.Next();
    // Sound 300-900 ms, the answer 0-2 limits later (a time-out at the
    // limit), a miss repeats the character (up to 1.5 s more), a pause.
    now += milliseconds(300 + random() % 600);
    const int ms = static_cast<int>(random() % (2 * options.LimitMs));
    const bool right = ms <= options.LimitMs && random() % 4 != 0;
    now += milliseconds(std::min(ms, options.LimitMs));
    if (!right) now += milliseconds(random() % 1500) + milliseconds(900);
    now += milliseconds(400);
    drawer.Record(ms, right);
    ++course.Answered;
  }
  course.End = now;
  return course;
}

constexpr uint64_t kSeeds[] = {1, 2, 3, 17, 99, 4096, 31337, 987654321};

// N characters end at the Nth answer, whatever the answers and times.
TEST(IcrSession, ASessionOfNCharactersEndsAtTheNthAnswer) {
  for (int n : {1, 2, 7, 50, 1000}) {
    for (uint64_t seed : kSeeds) {
      EXPECT_EQ(RunSession(Characters(n), seed).Answered, static_cast<size_t>(n))
          << n << " characters, seed " << seed;
    }
  }
}

// A session of minutes starts no character once its time has passed, and
// never ends before it: the last character began before the end, and what
// runs over is at most one character's course.
TEST(IcrSession, ASessionOfMinutesEndsOnTimeAtTheNextCharacter) {
  for (int minutes : {1, 2, 10}) {
    for (uint64_t seed : kSeeds) {
      const Course c = RunSession(Minutes(minutes), seed);
      const Duration length = std::chrono::minutes(minutes);
      EXPECT_GE(c.End, length) << minutes << " min, seed " << seed;
      EXPECT_LT(c.LastStart, length) << minutes << " min, seed " << seed;
      // Sound, the limit, a repeat, the review and the pause at most.
      EXPECT_LE(c.End - c.LastStart, milliseconds(900 + 1500 + 1500 + 900 + 400));
    }
  }
}

TEST(IcrSession, WhatIsLeft) {
  struct Case {
    IcrOptions Options;
    size_t Answered;
    Duration Elapsed;
    const char* Want;
  };
  const Case cases[] = {
      {Characters(6), 0, seconds(0), "6 to go"},
      {Characters(6), 5, seconds(90), "1 to go"},
      {Characters(6), 6, seconds(90), "0 to go"},
      {Minutes(2), 0, Duration::zero(), "2:00 left"},
      {Minutes(2), 0, milliseconds(300), "2:00 left"},  // whole seconds, counted up
      {Minutes(2), 3, seconds(1), "1:59 left"},
      {Minutes(2), 9, milliseconds(119001), "0:01 left"},
      {Minutes(2), 9, seconds(120), "0:00 left"},
      {Minutes(2), 9, seconds(125), "0:00 left"},  // the last character still runs
      {Minutes(10), 0, seconds(1), "9:59 left"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IcrLeftText(c.Options, c.Answered, c.Elapsed), c.Want)
        << c.Answered << " answered, " << c.Elapsed.count() << " ns";
  }
  EXPECT_FALSE(IcrSessionOver(Minutes(2), 0, seconds(120) - milliseconds(1)));
  EXPECT_TRUE(IcrSessionOver(Minutes(2), 0, seconds(120)));
}

// The response time counts from the end of the character at the device:
// never negative, whole milliseconds rounded down, at most four limits; a
// right key after the limit is a miss, a wrong key says what was typed.
TEST(IcrSession, AKeyIsJudgedFromTheEndOfTheCharacter) {
  struct Case {
    const char* Typed;
    Duration SinceEnd;
    IcrJudgement Want;
  };
  const Case cases[] = {
      {"K", milliseconds(412), {412, true, ""}},
      {"K", std::chrono::microseconds(412999), {412, true, ""}},
      {"K", milliseconds(-250), {0, true, ""}},  // while it still sounded
      {"K", std::chrono::nanoseconds(-1), {0, true, ""}},
      {"K", Duration::zero(), {0, true, ""}},
      {"K", milliseconds(1500), {1500, true, ""}},   // at the limit: in time
      {"K", milliseconds(1501), {1501, false, ""}},  // too slow
      {"K", seconds(3600), {6000, false, ""}},       // four limits at most
      {"M", milliseconds(300), {300, false, "M"}},
      {"M", milliseconds(-5), {0, false, "M"}},
      {"\u00c4", milliseconds(300), {300, false, "\u00c4"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JudgeIcrKey(c.Typed, "K", c.SinceEnd, 1500), c.Want)
        << c.Typed << " " << c.SinceEnd.count() << " ns";
  }
}

}  // namespace
}  // namespace kivo::drills
