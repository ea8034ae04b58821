// The drawing of the instant-recognition drill over many seeds, sets and
// ways of answering: properties that must hold whatever the random source
// draws, not one seed's sequence.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "drills/icr_draw.h"
#include "drills/icr_sets.h"
#include "tests/practice/testing/practice_settings.h"

namespace kivo::drills {
namespace {

constexpr int kLimitMs = 1500;
constexpr uint64_t kSeeds[] = {1, 2, 7, 42, 1000, 65535, 123456789, 0xDEADBEEFCAFEull};

// How the learner answers the i-th character `c`: its time and whether it
// was right.
struct Answering {
  const char* Name;
  IcrAnswerMark (*Mark)(const std::string& c, int i);
};

const Answering kAnswerings[] = {
    {"all right and fast",
     [](const std::string&, int) {
       return IcrAnswerMark{120, true};
     }},
    {"all wrong",
     [](const std::string&, int) {
       return IcrAnswerMark{400, false};
     }},
    {"all too slow",
     [](const std::string&, int) {
       return IcrAnswerMark{kLimitMs, false};
     }},
    {"first of the set always missed",
     [](const std::string& c, int) {
       return c == "K" || c == "A" || c == "0" || c == "." ? IcrAnswerMark{kLimitMs, false}
                                                           : IcrAnswerMark{150, true};
     }},
    {"every other wrong",
     [](const std::string&, int i) {
       return IcrAnswerMark{700, i % 2 == 0};
     }},
    {"three in four wrong, slow",
     [](const std::string&, int i) {
       return IcrAnswerMark{1300, i % 4 == 3};
     }},
};

std::vector<std::vector<std::string>> Sets() {
  const config::UserSettings settings = practice::testing::FreshSettings();
  const morse::CodeTables tables = practice::testing::TablesFor(settings);
  const practice::SendableCheck check(settings, tables);
  std::vector<std::vector<std::string>> sets;
  for (int lesson : {1, 2, 5, 12, 25, 40})
    sets.push_back(IcrCharacters(IcrSet::kKochLesson, lesson, {}, check));
  for (IcrSet set : {IcrSet::kLetters, IcrSet::kDigits, IcrSet::kPunctuation})
    sets.push_back(IcrCharacters(set, 1, {}, check));
  return sets;
}

// However the learner answers, no character of the set waits unheard for
// long: the floor weight keeps every one coming, and missed characters
// coming back never crowd the others out.
TEST(IcrDrawProperties, EveryCharacterOfTheSetKeepsComingHoweverTheAnswersGo) {
  for (const std::vector<std::string>& set : Sets()) {
    ASSERT_FALSE(set.empty());
    const int n = static_cast<int>(set.size());
    // Long enough for several rounds of the set at its least even.
    const int draws = 120 * n + 200;
    // The longest any character may go unheard. Weights lie between the
    // floor and 13 times it and come-backs take at most every other place,
    // so a character at the floor is drawn about once in 13 n draws at worst;
    // over these seeds the longest wait met is about two thirds of this.
    const int longest_wait = 60 * n + 60;
    for (const Answering& answering : kAnswerings) {
      for (uint64_t seed : kSeeds) {
        IcrDrawer drawer(set, kLimitMs, seed);
        std::map<std::string, int> last_seen;
        int worst = 0;
        std::string worst_char;
        for (int i = 0; i < draws; ++i) {
          const std::string c = drawer.Next();
          ASSERT_NE(std::find(set.begin(), set.end(), c), set.end()) << c;
          last_seen[c] = i;
          const IcrAnswerMark mark = answering.Mark(c, i);
          drawer.Record(mark.Ms, mark.Right);
          for (const std::string& each : set) {
            const auto at = last_seen.find(each);
            const int waited = i - (at == last_seen.end() ? -1 : at->second);
            if (waited > worst) {
              worst = waited;
              worst_char = each;
            }
          }
        }
        EXPECT_LE(worst, longest_wait)
            << answering.Name << ", seed " << seed << ", set of " << n << ": " << worst_char
            << " went unheard for " << worst << " draws";
      }
    }
  }
}

// A missed character comes back after at most kIcrComeBackAfter others (sooner
// when drawn by its weight before its turn) while the
// others are answered right, whichever set and seed.
TEST(IcrDrawProperties, AMissAmongRightAnswersComesBackAfterThreeOthers) {
  for (const std::vector<std::string>& set : Sets()) {
    if (set.size() <= static_cast<size_t>(kIcrComeBackAfter)) continue;
    for (uint64_t seed : kSeeds) {
      IcrDrawer drawer(set, kLimitMs, seed);
      // Warm up, all right, then miss one and watch for it.
      for (int i = 0; i < 30; ++i) {
        drawer.Next();
        drawer.Record(200, true);
      }
      const std::string missed = drawer.Next();
      drawer.Record(kLimitMs, false);
      int others = 0;
      std::string c;
      while ((c = drawer.Next()) != missed && others <= kIcrComeBackAfter) {
        ++others;
        drawer.Record(200, true);
      }
      EXPECT_LE(others, kIcrComeBackAfter)
          << "seed " << seed << ", set of " << set.size() << ", missed " << missed;
    }
  }
}

// Two characters in a row are never the same while the set has another,
// whatever is missed and comes back.
TEST(IcrDrawProperties, NoCharacterTwiceInARow) {
  for (const std::vector<std::string>& set : Sets()) {
    if (set.size() < 2) continue;
    for (const Answering& answering : kAnswerings) {
      for (uint64_t seed : kSeeds) {
        IcrDrawer drawer(set, kLimitMs, seed);
        std::string last;
        for (int i = 0; i < 300; ++i) {
          const std::string c = drawer.Next();
          ASSERT_NE(c, last) << answering.Name << ", seed " << seed << ", draw " << i;
          last = c;
          const IcrAnswerMark mark = answering.Mark(c, i);
          drawer.Record(mark.Ms, mark.Right);
        }
      }
    }
  }
}

}  // namespace
}  // namespace kivo::drills
