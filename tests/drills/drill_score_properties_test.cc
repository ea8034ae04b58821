// The sprint's tally and the recognition drill's summary over many seeds:
// invariants that hold for any run of answers, not one hand-picked run.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "drills/response_stats.h"
#include "drills/sprint_rules.h"

namespace kivo::drills {
namespace {

constexpr uint64_t kSeeds[] = {1, 5, 8, 13, 21, 77, 1234, 99999, 31415926, 0xFFFFFFFFull};

// Runs of 50 calls from the bounds' very edges and the middle, with every
// step, answered by a learner who is right with the seed's own odds (from
// never to always) and sometimes plays a call again.
TEST(SprintProperties, TheTallyKeepsItsRulesWhateverTheAnswers) {
  const std::vector<std::string> calls = {"K1AB", "W1A", "DL2ABC", "VP2E/DL1ABC/P", "G4X", "EA8"};
  for (int start : {kSprintMinWpm, kSprintMinWpm + 1, 20, 35, kSprintMaxWpm - 1, kSprintMaxWpm}) {
    for (int step = 1; step <= 10; ++step) {
      for (uint64_t seed : kSeeds) {
        std::mt19937_64 random(seed);
        const uint64_t right_in_8 = seed % 9;  // 0 (never) .. 8 (always)
        SprintTally tally(start, step);
        int total = 0, top = 0, missed = 0;
        for (int i = 0; i < 50; ++i) {
          const std::string& call = calls[random() % calls.size()];
          const bool right = random() % 8 < right_in_8;
          const bool replayed = random() % 5 == 0;
          const int before = tally.wpm();
          const SprintAnswer& a = tally.Answer(call, right ? call : call + "X", replayed);
          ASSERT_EQ(a.Wpm, before);
          ASSERT_EQ(a.Right, right);
          const int full = static_cast<int>(call.size()) * before;
          ASSERT_EQ(a.Points, right ? (replayed ? full / 2 : full) : 0) << call << " " << before;
          // The speed moves by the step, never past the bounds.
          const int want =
              std::clamp(before + (right ? step : -step), kSprintMinWpm, kSprintMaxWpm);
          ASSERT_EQ(tally.wpm(), want);
          ASSERT_GE(tally.wpm(), kSprintMinWpm);
          ASSERT_LE(tally.wpm(), kSprintMaxWpm);
          total += a.Points;
          if (right) top = std::max(top, a.Wpm);
          if (!right) ++missed;
        }
        EXPECT_EQ(tally.total(), total);
        EXPECT_EQ(tally.top_wpm(), top);
        EXPECT_EQ(tally.Missed().size(), static_cast<size_t>(missed));
        EXPECT_EQ(tally.answers().size(), 50u);
      }
    }
  }
}

// 1000 right answers from the top, 1000 wrong ones from the bottom: the
// speed stays at the bound and points stay in range.
TEST(SprintProperties, LongRunsStayAtTheBounds) {
  SprintTally up(kSprintMaxWpm, 10);
  SprintTally down(kSprintMinWpm, 10);
  for (int i = 0; i < 1000; ++i) {
    up.Answer("VP2E/DL1ABC/QRPP", "VP2E/DL1ABC/QRPP", false);
    down.Answer("K1AB", "", false);
  }
  EXPECT_EQ(up.wpm(), kSprintMaxWpm);
  EXPECT_EQ(up.top_wpm(), kSprintMaxWpm);
  EXPECT_EQ(up.total(), 1000 * 16 * kSprintMaxWpm);
  EXPECT_EQ(down.wpm(), kSprintMinWpm);
  EXPECT_EQ(down.top_wpm(), 0);
  EXPECT_EQ(down.total(), 0);
}

// Random answers for the result page, with ties, 0 ms answers and
// characters only ever timed out among them.
std::vector<IcrResponse> RandomResponses(uint64_t seed) {
  std::mt19937_64 random(seed);
  const std::vector<std::string> set = {"K", "M", "R", "S", "U", "A", "P"};
  std::vector<IcrResponse> out;
  const int n = 1 + static_cast<int>(random() % 120);
  for (int i = 0; i < n; ++i) {
    const std::string& c = set[random() % set.size()];
    int ms = 0;
    bool right = true;
    switch (random() % 5) {
      case 0:
        ms = 0;  // pressed while it sounded
        break;
      case 1:
        ms = 1500;  // timed out (the limit)
        right = false;
        break;
      case 2:
        ms = 500;  // a common value: ties
        right = random() % 2 == 0;
        break;
      default:
        ms = static_cast<int>(random() % 6000);
        right = ms <= 1500 && random() % 3 != 0;
    }
    if (c == "P") {  // never answered in time
      ms = 1500;
      right = false;
    }
    out.push_back({c, ms, right});
  }
  return out;
}

TEST(ResponseProperties, TheSummaryIsSortedAndAddsUpWhateverTheAnswers) {
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    const std::vector<IcrResponse> responses = RandomResponses(seed);
    const std::vector<IcrCharSummary> lines = SummarizeResponses(responses);
    std::map<std::string, std::vector<int>> times;
    std::map<std::string, int> right;
    for (const IcrResponse& r : responses) {
      times[r.Character].push_back(r.Ms);
      right[r.Character] += r.Correct ? 1 : 0;
    }
    ASSERT_EQ(lines.size(), times.size()) << "seed " << seed;
    for (size_t i = 0; i < lines.size(); ++i) {
      const IcrCharSummary& s = lines[i];
      EXPECT_EQ(s.Count, static_cast<int>(times[s.Character].size()));
      EXPECT_EQ(s.Correct, right[s.Character]);
      EXPECT_EQ(s.AccuracyPercent, 100 * s.Correct / s.Count);
      EXPECT_EQ(s.MedianMs, MedianMs(times[s.Character]));
      if (i == 0) continue;
      const IcrCharSummary& prev = lines[i - 1];
      // Slowest first; a tie puts the lower accuracy first.
      ASSERT_GE(prev.MedianMs, s.MedianMs) << "seed " << seed;
      if (prev.MedianMs == s.MedianMs) {
        ASSERT_LE(int64_t{prev.Correct} * s.Count, int64_t{s.Correct} * prev.Count)
            << "seed " << seed;
      }
    }
    // The bars: the slowest fills the width, every positive median shows,
    // none is longer than the width, longer medians never get shorter bars.
    for (int width : {0, 1, 2, 30, 72}) {
      const int slowest = lines.front().MedianMs;
      int previous_cells = width;
      for (const IcrCharSummary& s : lines) {
        const int cells = BarCells(s.MedianMs, slowest, width);
        EXPECT_GE(cells, 0);
        EXPECT_LE(cells, width);
        EXPECT_LE(cells, previous_cells);
        if (s.MedianMs > 0 && width > 0) {
          EXPECT_GE(cells, 1);
        }
        if (s.MedianMs == 0) {
          EXPECT_EQ(cells, 0);
        }
        previous_cells = cells;
      }
      if (slowest > 0) {
        EXPECT_EQ(BarCells(slowest, slowest, width), width);
      }
    }
  }
}

TEST(ResponseProperties, MedianOfAnyListLiesBetweenItsEnds) {
  for (uint64_t seed : kSeeds) {
    std::mt19937_64 random(seed);
    std::vector<int> ms(1 + random() % 50);
    for (int& m : ms) m = static_cast<int>(random() % 7000);
    const int median = MedianMs(ms);
    EXPECT_GE(median, *std::min_element(ms.begin(), ms.end()));
    EXPECT_LE(median, *std::max_element(ms.begin(), ms.end()));
    // As many at or above it as at or below it.
    const auto below = std::count_if(ms.begin(), ms.end(), [&](int m) { return m <= median; });
    const auto above = std::count_if(ms.begin(), ms.end(), [&](int m) { return m >= median; });
    EXPECT_GE(below * 2, static_cast<long>(ms.size()));
    EXPECT_GE(above * 2, static_cast<long>(ms.size()));
  }
  EXPECT_EQ(MedianMs({}), 0);
  EXPECT_EQ(MedianMs({0, 0}), 0);
  EXPECT_EQ(MedianMs({2147483647, 2147483647}), 2147483647);  // no overflow
}

}  // namespace
}  // namespace kivo::drills
