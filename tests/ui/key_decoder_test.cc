#include "ui/key_decoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace kivo::ui {
namespace {

// Feeds bytes (optionally one at a time), flushes, and names the events.
std::string Decode(std::string_view bytes, bool bytewise = false) {
  KeyDecoder d;
  std::vector<KeyEvent> out;
  if (bytewise) {
    for (char c : bytes) d.Feed(std::string_view(&c, 1), &out);
  } else {
    d.Feed(bytes, &out);
  }
  d.Flush(&out);
  std::string names;
  for (const KeyEvent& e : out) {
    if (!names.empty()) names += " ";
    names += e.Key == Key::kPaste ? "Paste[" + e.Text + "]" : e.Name();
  }
  return names;
}

struct Case {
  std::string Bytes;
  const char* Expected;
};

TEST(KeyDecoderTest, DecodesTheKeysTheProgramUses) {
  const Case cases[] = {
      {"\x03", "Ctrl-C"},
      {"\x13\x11", "Ctrl-S Ctrl-Q"},
      {"\x01\x02\x04\x05\x06\x0c\x0f\x10\x12\x14\x17",
       "Ctrl-A Ctrl-B Ctrl-D Ctrl-E Ctrl-F Ctrl-L Ctrl-O Ctrl-P Ctrl-R Ctrl-T Ctrl-W"},
      {"\x7f", "Backspace"},
      {"\x08", "Backspace"},
      {"\r", "Enter"},
      {"\n", "Enter"},
      {"\t", "Tab"},
      {"\x1b[Z", "Backtab"},
      {"\x1b", "Esc"},
      {"\x1b\x1b", "Esc Esc"},
      {"\x1bOP", "F1"},
      {"\x1bOR", "F3"},
      {"\x1b[11~", "F1"},
      {"\x1b[13~", "F3"},
      {"\x1b[[A\x1b[[C", "F1 F3"},
      {"\x1b[1;2R", "Shift-F3"},
      {"\x1b[24~", "F12"},
      {"\x1b[A\x1b[B\x1b[C\x1b[D", "Up Down Right Left"},
      {"\x1bOA\x1bOD", "Up Left"},
      {"\x1b[1;5C", "Ctrl-Right"},
      {"\x1b[H\x1b[F\x1b[1~\x1b[4~\x1b[7~\x1b[8~", "Home End Home End Home End"},
      {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", "Insert Delete PgUp PgDn"},
      {"\x1b[1;5H", "Ctrl-Home"},
      {"a Z", "a   Z"},
      {"\xc3\xa4\xe5\xad\x97\xf0\x9f\x98\x80", "ä 字 😀"},
      {"\x1bx", "Alt-x"},
      {"\xff", "\xef\xbf\xbd"},
      {"\xc3", "\xef\xbf\xbd"},
      {"\xe5\xad"
       "a",
       "\xef\xbf\xbd \xef\xbf\xbd a"},
      {"\x1b[?1;2c"
       "a",
       "a"},
      {"\x1b[999~b", "b"},
      {"\x1b[200~hello\r\nworld\x1b[201~x", "Paste[hello\nworld] x"},
      // Ctrl-C and Ctrl-Q are never paste text: they end the paste as keys
      // (the end marker that comes later is an unknown key, dropped).
      {"\x1b[200~a\x03\tb\x1b[201~", "Paste[a] Ctrl-C Tab b"},
      {"\x1b[200~a\x11\x1b[201~", "Paste[a] Ctrl-Q"},
      {"\x1b[200~\x11x", "Paste[] Ctrl-Q x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decode(c.Bytes), c.Expected) << "whole: " << c.Bytes;
    EXPECT_EQ(Decode(c.Bytes, /*bytewise=*/true), c.Expected) << "bytewise: " << c.Bytes;
  }
}

TEST(KeyDecoderTest, LoneEscWaitsForFlushButSequencesDoNot) {
  KeyDecoder d;
  std::vector<KeyEvent> out;
  d.Feed("\x1b", &out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(d.Waiting());
  d.Feed("[A", &out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].Key, Key::kUp);
  EXPECT_FALSE(d.Waiting());
  d.Feed("\x1b", &out);
  d.Flush(&out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].Key, Key::kEscape);
}

TEST(KeyDecoderTest, LongPasteInChunksIsOneEvent) {
  KeyDecoder d;
  std::vector<KeyEvent> out;
  std::string body(100 * 1024, 'x');
  std::string bytes = "\x1b[200~" + body + "\x1b[201~";
  for (size_t i = 0; i < bytes.size(); i += 4093) d.Feed(bytes.substr(i, 4093), &out);
  d.Flush(&out);  // a timeout inside a paste does not cut it
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].Key, Key::kPaste);
  EXPECT_EQ(out[0].Text.size(), body.size());
}

TEST(KeyDecoderTest, PasteWaitsAcrossFlushForItsEnd) {
  KeyDecoder d;
  std::vector<KeyEvent> out;
  d.Feed("\x1b[200~abc\x1b[20", &out);
  d.Flush(&out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(d.InPaste());
  d.Feed("1~\x1b[A", &out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].Text, "abc");
  EXPECT_EQ(out[1].Key, Key::kUp);
}

std::string Names(const std::vector<KeyEvent>& out) {
  std::string names;
  for (const KeyEvent& e : out) {
    if (!names.empty()) names += " ";
    names += e.Key == Key::kPaste ? "Paste[" + e.Text + "]" : e.Name();
  }
  return names;
}

// A paste whose end marker never came once swallowed every later key, Ctrl-Q
// and Ctrl-C among them. The time is the test's own.
TEST(KeyDecoderTest, AStalledPasteEndsAfterItsIdleTimeAndKeysFollow) {
  using Clock = KeyDecoder::Clock;
  const Clock::time_point t0 = Clock::time_point{} + std::chrono::hours(1);
  KeyDecoder d;
  std::vector<KeyEvent> out;
  d.Feed("\x1b[200~half a pa", &out, t0);
  d.Feed("ste", &out, t0 + std::chrono::milliseconds(300));
  ASSERT_EQ(d.PasteDeadline(), t0 + std::chrono::milliseconds(300) + kPasteIdle);
  // Not yet: the idle time counts from the last byte.
  EXPECT_FALSE(d.ExpirePaste(t0 + kPasteIdle, &out));
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(d.ExpirePaste(*d.PasteDeadline(), &out));
  EXPECT_FALSE(d.InPaste());
  EXPECT_EQ(d.PasteDeadline(), std::nullopt);
  d.Feed("\x11\x03x", &out, t0 + std::chrono::seconds(2));
  EXPECT_EQ(Names(out), "Paste[half a paste] Ctrl-Q Ctrl-C x");
  // Nothing in progress: nothing to expire.
  EXPECT_FALSE(d.ExpirePaste(t0 + std::chrono::hours(5), &out));
}

TEST(KeyDecoderTest, AnEmptyStalledPasteLeavesNoEvent) {
  using Clock = KeyDecoder::Clock;
  const Clock::time_point t0 = Clock::time_point{} + std::chrono::hours(1);
  KeyDecoder d;
  std::vector<KeyEvent> out;
  d.Feed("\x1b[200~", &out, t0);
  EXPECT_TRUE(d.ExpirePaste(t0 + kPasteIdle, &out));
  d.Feed("\x11", &out, t0 + kPasteIdle);
  EXPECT_EQ(Names(out), "Ctrl-Q");
}

// An endless paste is cut at the cap whatever the chunking; a marker that
// starts at the cut still ends it normally.
TEST(KeyDecoderTest, APasteIsCutAtItsCapAndTheRestAreKeys) {
  const std::string body(kMaxPasteBytes, 'a');
  const struct {
    std::string Bytes;
    std::string After;  // the events after the paste
  } cases[] = {
      {"\x1b[200~" + body +
           "\x11"
           "abcdef",
       "Ctrl-Q a b c d e f"},
      {"\x1b[200~" + body + "\x1b[201~\x11", "Ctrl-Q"},
      // Beyond the cut the paste's rest is dropped up to its marker...
      {"\x1b[200~" + body + "b\x1b[201~\x11", "Ctrl-Q"},
      {"\x1b[200~" + body + std::string(3 << 20, 'c') + "\x1b[201~x", "x"},
      // ... or up to a Ctrl-C or Ctrl-Q, which is a key.
      {"\x1b[200~" + body + std::string(3 << 20, 'c') +
           "\x03"
           "cc",
       "Ctrl-C c c"},
  };
  for (const auto& c : cases) {
    for (size_t chunk : {c.Bytes.size(), size_t{4093}, size_t{1} << 20}) {
      SCOPED_TRACE(chunk);
      KeyDecoder d;
      std::vector<KeyEvent> out;
      for (size_t i = 0; i < c.Bytes.size(); i += chunk) d.Feed(c.Bytes.substr(i, chunk), &out);
      d.Flush(&out);
      ASSERT_GE(out.size(), 1u);
      EXPECT_EQ(out[0].Key, Key::kPaste);
      EXPECT_EQ(out[0].Text.size(), kMaxPasteBytes);
      out.erase(out.begin());
      EXPECT_EQ(Names(out), c.After);
      EXPECT_FALSE(d.InPaste());
    }
  }
}

// Keys pressed into a paste that never ends, every 200 ms, once restarted
// the idle time for ever: the paste ends kPasteMaxTime after it began
// however bytes keep coming, and Ctrl-Q among them is a key at once.
TEST(KeyDecoderTest, APasteEndsAtItsTimeLimitHoweverBytesKeepComing) {
  using Clock = KeyDecoder::Clock;
  const Clock::time_point t0 = Clock::time_point{} + std::chrono::hours(1);
  KeyDecoder d;
  std::vector<KeyEvent> out;
  d.Feed("\x1b[200~abc", &out, t0);
  Clock::time_point t = t0;
  while (t < t0 + kPasteMaxTime - std::chrono::milliseconds(200)) {
    t += std::chrono::milliseconds(200);
    d.Feed("x", &out, t);
    EXPECT_FALSE(d.ExpirePaste(t, &out));
  }
  EXPECT_TRUE(d.InPaste());
  ASSERT_EQ(d.PasteDeadline(), t0 + kPasteMaxTime);
  EXPECT_TRUE(d.ExpirePaste(t0 + kPasteMaxTime, &out));
  EXPECT_FALSE(d.InPaste());
  d.Feed("y", &out, t0 + kPasteMaxTime);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].Key, Key::kPaste);
  EXPECT_EQ(out[0].Text.substr(0, 3), "abc");
  EXPECT_EQ(out[1].Name(), "y");

  // Ctrl-Q pressed into a paste in progress quits at once.
  KeyDecoder q;
  out.clear();
  q.Feed("\x1b[200~abc", &out, t0);
  q.Feed("\x11", &out, t0 + std::chrono::milliseconds(100));
  EXPECT_EQ(Names(out), "Paste[abc] Ctrl-Q");
  EXPECT_FALSE(q.InPaste());
}

// A paste cut at the cap and then stalled: its dropped rest is never text.
TEST(KeyDecoderTest, ADroppedRestEndsAtTheTimeLimitsWithoutAnEvent) {
  using Clock = KeyDecoder::Clock;
  const Clock::time_point t0 = Clock::time_point{} + std::chrono::hours(1);
  KeyDecoder d;
  std::vector<KeyEvent> out;
  d.Feed("\x1b[200~" + std::string(kMaxPasteBytes + 100, 'a'), &out, t0);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_TRUE(d.InPaste());
  EXPECT_TRUE(d.ExpirePaste(t0 + kPasteIdle, &out));
  d.Feed("z", &out, t0 + kPasteIdle);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].Name(), "z");
}

}  // namespace
}  // namespace kivo::ui
