#include "ui/text_area.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/memory_screen.h"

namespace kivo::ui {
namespace {

struct Fixture {
  std::shared_ptr<MemoryScreen> screen;
  Application app;
  std::shared_ptr<TextArea> area = std::make_shared<TextArea>();
  int changes = 0;
  explicit Fixture(int w = 20, int h = 5) : screen(std::make_shared<MemoryScreen>(w, h)) {
    app.SetScreen(screen);
    app.SetRoot(area);
    app.SetFocus(area.get());
    area->SetChangedFunc([this] { ++changes; });
    app.Draw();
  }
  void Type(std::string_view text) {
    for (char c : text) app.HandleKey(KeyEvent::Rune(static_cast<unsigned char>(c)));
  }
  void Key(Key k, uint8_t mods = kModNone) { app.HandleKey(KeyEvent::Special(k, mods)); }
};

TEST(TextAreaTest, EditingKeysAndTheChangedAction) {
  Fixture f;
  f.Type("hello");
  EXPECT_EQ(f.changes, 5);
  f.Key(Key::kLeft);
  f.Key(Key::kLeft);
  f.Key(Key::kBackspace);
  f.Key(Key::kDelete);
  EXPECT_EQ(f.area->GetText(), "heo");
  f.Key(Key::kEnter);
  f.Type("x");
  EXPECT_EQ(f.area->GetText(), "he\nxo");
  f.Key(Key::kUp);
  f.Key(Key::kHome);
  f.Type("<");
  f.Key(Key::kEnd, kModCtrl);
  f.Type(">");
  EXPECT_EQ(f.area->GetText(), "<he\nxo>");
  // Moving the cursor is not a change.
  int before = f.changes;
  f.Key(Key::kLeft);
  f.Key(Key::kHome, kModCtrl);
  EXPECT_EQ(f.changes, before);
  f.app.Draw();
  EXPECT_EQ(f.screen->Line(0), "<he                 ");
  EXPECT_EQ(f.screen->Line(1), "xo>                 ");
  EXPECT_EQ(f.screen->cursor_x(), 0);
  EXPECT_EQ(f.screen->cursor_y(), 0);
}

TEST(TextAreaTest, EditsByCharactersNotBytes) {
  Fixture f;
  f.area->SetText("aä字b", /*cursor_at_end=*/true);
  f.Key(Key::kLeft);
  f.Key(Key::kBackspace);  // removes 字 (three bytes)
  EXPECT_EQ(f.area->GetText(), "aäb");
  f.Key(Key::kLeft);
  f.Key(Key::kDelete);  // removes ä (two bytes)
  EXPECT_EQ(f.area->GetText(), "ab");
  f.area->SetText("字字", true);
  f.app.Draw();
  EXPECT_EQ(f.screen->cursor_x(), 4);  // wide characters take two columns
}

TEST(TextAreaTest, CombiningMarksStayWithTheirCharacter) {
  Fixture f;
  const std::string e_acute = "e\u0301";  // e and a combining acute accent
  f.area->SetText("caf" + e_acute + "!", /*cursor_at_end=*/true);
  f.app.Draw();
  EXPECT_EQ(f.screen->Text(0, 0, 6), "caf" + e_acute + "! ");
  EXPECT_EQ(f.screen->cursor_x(), 5);
  f.Key(Key::kLeft);
  f.Key(Key::kLeft);  // before the e, never between the e and its accent
  EXPECT_EQ(f.area->cursor(), 3u);
  f.Key(Key::kRight);
  EXPECT_EQ(f.area->cursor(), 6u);
  f.Key(Key::kBackspace);  // the e goes with its accent
  EXPECT_EQ(f.area->GetText(), "caf!");
  f.Key(Key::kLeft);
  f.app.HandleKey(KeyEvent::Paste("o\u0308\u0301"));
  f.Key(Key::kLeft);
  f.Key(Key::kDelete);  // both marks go with their o
  EXPECT_EQ(f.area->GetText(), "caf!");
  // A mark after a line break stands alone: it neither joins the line
  // break nor shows on the line above.
  f.area->SetText("a\n\u0301b");
  f.Key(Key::kRight);
  f.Key(Key::kRight);
  EXPECT_EQ(f.area->cursor(), 2u);
  f.app.Draw();
  EXPECT_EQ(f.screen->Text(0, 0, 2), "a ");
  EXPECT_EQ(f.screen->Text(0, 1, 2), "b ");
  f.Key(Key::kDelete);
  EXPECT_EQ(f.area->GetText(), "a\nb");
}

TEST(TextAreaTest, PasteIsOneChangeAndSetTextPutsTheCursorAtTheStart) {
  Fixture f;
  f.app.HandleKey(KeyEvent::Paste(std::string(100 * 1024, 'p')));
  EXPECT_EQ(f.changes, 1);
  f.area->SetText("one two three");
  EXPECT_EQ(f.changes, 2);
  EXPECT_EQ(f.area->cursor(), 0u);
  f.Type("X");
  EXPECT_EQ(f.area->GetText(), "Xone two three");
}

TEST(TextAreaTest, WrapsAtWordsAndScrollsToTheCursor) {
  Fixture f(10, 3);
  f.area->SetText("alpha beta gamma delta epsilon", true);
  f.app.Draw();
  // Rows: "alpha beta" (its space hangs past the edge) "gamma " "delta "
  // "epsilon"; the last three show.
  EXPECT_EQ(f.screen->Line(0), "gamma     ");
  EXPECT_EQ(f.screen->Line(2), "epsilon   ");
  EXPECT_EQ(f.screen->cursor_x(), 7);
  EXPECT_EQ(f.screen->cursor_y(), 2);
  f.Key(Key::kHome, kModCtrl);
  f.app.Draw();
  EXPECT_EQ(f.screen->Line(0), "alpha beta");
  f.Key(Key::kDown);
  f.Key(Key::kDown);
  f.Key(Key::kEnd);
  f.app.Draw();
  EXPECT_EQ(f.area->cursor(), 22u);  // the space after "delta"
}

TEST(TextAreaTest, PlaceholderWhileEmpty) {
  Fixture f(30, 3);
  f.area->SetPlaceholder("Enter text, then Ctrl-P");
  f.area->SetPlaceholderStyle(Style{Color::Hex(0x808080), Color::Hex(0x1B2B44), 0});
  f.app.Draw();
  EXPECT_EQ(f.screen->Text(0, 0, 23), "Enter text, then Ctrl-P");
  EXPECT_EQ(f.screen->StyleAt(0, 0).fg, Color::Hex(0x808080));
  f.Type("a");
  f.app.Draw();
  EXPECT_EQ(f.screen->Text(0, 0, 3), "a  ");
}

// The placeholder is laid out by the text's own wrap rule: broken after a
// space, at a line break, and hard-broken only for a word wider than the box;
// it is shown from the top even when the text had been scrolled.
TEST(TextAreaTest, PlaceholderWrapsLikeTheText) {
  struct Case {
    const char* placeholder;
    std::vector<std::string> lines;
  } cases[] = {
      {"Enter text, then Ctrl-P", {"Enter     ", "text, then", "Ctrl-P    "}},
      {"one\ntwo three", {"one       ", "two three ", "          "}},
      {"abcdefghijklmno", {"abcdefghij", "klmno     ", "          "}},
      {"a b c d e f g h i j k l m n", {"a b c d e ", "f g h i j ", "k l m n   "}},
  };
  for (const Case& c : cases) {
    Fixture f(10, 3);
    f.area->SetPlaceholder(c.placeholder);
    for (int i = 0; i < 8; ++i) f.Key(Key::kEnter);
    f.app.Draw();
    EXPECT_GT(f.area->top_row(), 0);
    f.area->SetText("");
    f.app.Draw();
    for (int y = 0; y < 3; ++y) EXPECT_EQ(f.screen->Line(y), c.lines[y]) << c.placeholder;
    EXPECT_EQ(f.area->top_row(), 0);
    EXPECT_EQ(f.screen->cursor_x(), 0);
    EXPECT_EQ(f.screen->cursor_y(), 0);
  }
}

TEST(TextAreaTest, InnerSizeInsideTheBorder) {
  Fixture f(30, 10);
  f.area->SetBorder(true);
  f.area->SetTitle(" [white]Text Input ");
  f.app.Draw();
  EXPECT_EQ(f.area->InnerRect(), (Rect{1, 1, 28, 8}));
  EXPECT_EQ(f.screen->Text(0, 0, 30), "┌──────── Text Input ────────┐");
}

// The row index kept up to date edit by edit matches one built from scratch.
TEST(TextAreaTest, RowIndexAfterRandomEditsMatchesAFreshWrap) {
  std::mt19937 rng(7);
  const std::string pieces[] = {"a", " ", "word ", "\n", "字", "longwordwithoutspaces", "  ", "ä"};
  Fixture f(9, 4);
  std::string text;
  for (int i = 0; i < 300; ++i) text += pieces[rng() % 8];
  f.area->SetText(text);
  for (int step = 0; step < 400; ++step) {
    size_t size = f.area->GetText().size();
    size_t a = size ? rng() % (size + 1) : 0;
    size_t b = std::min(size, a + rng() % 6);
    f.area->SetCursor(a);
    a = f.area->cursor();
    f.area->SetCursor(b);
    b = std::max(a, f.area->cursor());
    f.area->Replace(a, b, pieces[rng() % 8]);
    auto fresh = std::make_shared<TextArea>();
    fresh->SetText(f.area->GetText());
    MemoryScreen s(9, 4);
    fresh->SetRect(Rect{0, 0, 9, 4});
    fresh->Draw(s);
    ASSERT_EQ(f.area->row_count(), fresh->row_count()) << "step " << step;
    // Same rows: drawing both from the same top row gives the same cells.
    f.area->SetCursor(0);
    fresh->SetCursor(0);
    f.app.Draw();
    fresh->Draw(s);
    ASSERT_EQ(f.screen->AllText(), s.AllText()) << "step " << step;
    for (int r = 0; r < 20; ++r) {
      f.area->SetCursor(f.area->GetText().size() * static_cast<size_t>(r) / 20);
      fresh->SetCursor(f.area->cursor());
      f.app.Draw();
      fresh->Draw(s);
      ASSERT_EQ(f.screen->AllText(), s.AllText()) << "step " << step << " r " << r;
    }
  }
}

}  // namespace
}  // namespace kivo::ui
