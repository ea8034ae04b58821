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
  std::shared_ptr<MemoryScreen> Screen;
  Application App;
  std::shared_ptr<TextArea> Area = std::make_shared<TextArea>();
  int Changes = 0;
  explicit Fixture(int w = 20, int h = 5) : Screen(std::make_shared<MemoryScreen>(w, h)) {
    App.SetScreen(Screen);
    App.SetRoot(Area);
    App.SetFocus(Area.get());
    Area->SetChangedFunc([this] { ++Changes; });
    App.Draw();
  }
  void Type(std::string_view text) {
    for (char c : text) App.HandleKey(KeyEvent::OfRune(static_cast<unsigned char>(c)));
  }
  void Key(Key k, uint8_t mods = kModNone) { App.HandleKey(KeyEvent::Special(k, mods)); }
};

TEST(TextAreaTest, EditingKeysAndTheChangedAction) {
  Fixture f;
  f.Type("hello");
  EXPECT_EQ(f.Changes, 5);
  f.Key(Key::kLeft);
  f.Key(Key::kLeft);
  f.Key(Key::kBackspace);
  f.Key(Key::kDelete);
  EXPECT_EQ(f.Area->GetText(), "heo");
  f.Key(Key::kEnter);
  f.Type("x");
  EXPECT_EQ(f.Area->GetText(), "he\nxo");
  f.Key(Key::kUp);
  f.Key(Key::kHome);
  f.Type("<");
  f.Key(Key::kEnd, kModCtrl);
  f.Type(">");
  EXPECT_EQ(f.Area->GetText(), "<he\nxo>");
  // Moving the cursor is not a change.
  int before = f.Changes;
  f.Key(Key::kLeft);
  f.Key(Key::kHome, kModCtrl);
  EXPECT_EQ(f.Changes, before);
  f.App.Draw();
  EXPECT_EQ(f.Screen->Line(0), "<he                 ");
  EXPECT_EQ(f.Screen->Line(1), "xo>                 ");
  EXPECT_EQ(f.Screen->cursor_x(), 0);
  EXPECT_EQ(f.Screen->cursor_y(), 0);
}

TEST(TextAreaTest, EditsByCharactersNotBytes) {
  Fixture f;
  f.Area->SetText("aä字b", /*cursor_at_end=*/true);
  f.Key(Key::kLeft);
  f.Key(Key::kBackspace);  // removes 字 (three bytes)
  EXPECT_EQ(f.Area->GetText(), "aäb");
  f.Key(Key::kLeft);
  f.Key(Key::kDelete);  // removes ä (two bytes)
  EXPECT_EQ(f.Area->GetText(), "ab");
  f.Area->SetText("字字", true);
  f.App.Draw();
  EXPECT_EQ(f.Screen->cursor_x(), 4);  // wide characters take two columns
}

TEST(TextAreaTest, CombiningMarksStayWithTheirCharacter) {
  Fixture f;
  const std::string e_acute = "e\u0301";  // e and a combining acute accent
  f.Area->SetText("caf" + e_acute + "!", /*cursor_at_end=*/true);
  f.App.Draw();
  EXPECT_EQ(f.Screen->Text(0, 0, 6), "caf" + e_acute + "! ");
  EXPECT_EQ(f.Screen->cursor_x(), 5);
  f.Key(Key::kLeft);
  f.Key(Key::kLeft);  // before the e, never between the e and its accent
  EXPECT_EQ(f.Area->cursor(), 3u);
  f.Key(Key::kRight);
  EXPECT_EQ(f.Area->cursor(), 6u);
  f.Key(Key::kBackspace);  // the e goes with its accent
  EXPECT_EQ(f.Area->GetText(), "caf!");
  f.Key(Key::kLeft);
  f.App.HandleKey(KeyEvent::Paste("o\u0308\u0301"));
  f.Key(Key::kLeft);
  f.Key(Key::kDelete);  // both marks go with their o
  EXPECT_EQ(f.Area->GetText(), "caf!");
  // A mark after a line break stands alone: it neither joins the line
  // break nor shows on the line above.
  f.Area->SetText("a\n\u0301b");
  f.Key(Key::kRight);
  f.Key(Key::kRight);
  EXPECT_EQ(f.Area->cursor(), 2u);
  f.App.Draw();
  EXPECT_EQ(f.Screen->Text(0, 0, 2), "a ");
  EXPECT_EQ(f.Screen->Text(0, 1, 2), "b ");
  f.Key(Key::kDelete);
  EXPECT_EQ(f.Area->GetText(), "a\nb");
}

TEST(TextAreaTest, PasteIsOneChangeAndSetTextPutsTheCursorAtTheStart) {
  Fixture f;
  f.App.HandleKey(KeyEvent::Paste(std::string(100 * 1024, 'p')));
  EXPECT_EQ(f.Changes, 1);
  f.Area->SetText("one two three");
  EXPECT_EQ(f.Changes, 2);
  EXPECT_EQ(f.Area->cursor(), 0u);
  f.Type("X");
  EXPECT_EQ(f.Area->GetText(), "Xone two three");
}

TEST(TextAreaTest, WrapsAtWordsAndScrollsToTheCursor) {
  Fixture f(10, 3);
  f.Area->SetText("alpha beta gamma delta epsilon", true);
  f.App.Draw();
  // Rows: "alpha beta" (its space hangs past the edge) "gamma " "delta "
  // "epsilon"; the last three show.
  EXPECT_EQ(f.Screen->Line(0), "gamma     ");
  EXPECT_EQ(f.Screen->Line(2), "epsilon   ");
  EXPECT_EQ(f.Screen->cursor_x(), 7);
  EXPECT_EQ(f.Screen->cursor_y(), 2);
  f.Key(Key::kHome, kModCtrl);
  f.App.Draw();
  EXPECT_EQ(f.Screen->Line(0), "alpha beta");
  f.Key(Key::kDown);
  f.Key(Key::kDown);
  f.Key(Key::kEnd);
  f.App.Draw();
  EXPECT_EQ(f.Area->cursor(), 22u);  // the space after "delta"
}

TEST(TextAreaTest, PlaceholderWhileEmpty) {
  Fixture f(30, 3);
  f.Area->SetPlaceholder("Enter text, then Ctrl-P");
  f.Area->SetPlaceholderStyle(Style{Color::Hex(0x808080), Color::Hex(0x1B2B44), 0});
  f.App.Draw();
  EXPECT_EQ(f.Screen->Text(0, 0, 23), "Enter text, then Ctrl-P");
  EXPECT_EQ(f.Screen->StyleAt(0, 0).Fg, Color::Hex(0x808080));
  f.Type("a");
  f.App.Draw();
  EXPECT_EQ(f.Screen->Text(0, 0, 3), "a  ");
}

// The placeholder is laid out by the text's own wrap rule: broken after a
// space, at a line break, and hard-broken only for a word wider than the box;
// it is shown from the top even when the text had been scrolled.
TEST(TextAreaTest, PlaceholderWrapsLikeTheText) {
  struct Case {
    const char* Placeholder;
    std::vector<std::string> Lines;
  } cases[] = {
      {"Enter text, then Ctrl-P", {"Enter     ", "text, then", "Ctrl-P    "}},
      {"one\ntwo three", {"one       ", "two three ", "          "}},
      {"abcdefghijklmno", {"abcdefghij", "klmno     ", "          "}},
      {"a b c d e f g h i j k l m n", {"a b c d e ", "f g h i j ", "k l m n   "}},
  };
  for (const Case& c : cases) {
    Fixture f(10, 3);
    f.Area->SetPlaceholder(c.Placeholder);
    for (int i = 0; i < 8; ++i) f.Key(Key::kEnter);
    f.App.Draw();
    EXPECT_GT(f.Area->top_row(), 0);
    f.Area->SetText("");
    f.App.Draw();
    for (int y = 0; y < 3; ++y) EXPECT_EQ(f.Screen->Line(y), c.Lines[y]) << c.Placeholder;
    EXPECT_EQ(f.Area->top_row(), 0);
    EXPECT_EQ(f.Screen->cursor_x(), 0);
    EXPECT_EQ(f.Screen->cursor_y(), 0);
  }
}

TEST(TextAreaTest, InnerSizeInsideTheBorder) {
  Fixture f(30, 10);
  f.Area->SetBorder(true);
  f.Area->SetTitle(" [white]Text Input ");
  f.App.Draw();
  EXPECT_EQ(f.Area->InnerRect(), (Rect{1, 1, 28, 8}));
  EXPECT_EQ(f.Screen->Text(0, 0, 30), "┌──────── Text Input ────────┐");
}

// The row index kept up to date edit by edit matches one built from scratch.
TEST(TextAreaTest, RowIndexAfterRandomEditsMatchesAFreshWrap) {
  std::mt19937 rng(7);
  const std::string pieces[] = {"a", " ", "word ", "\n", "字", "longwordwithoutspaces", "  ", "ä"};
  Fixture f(9, 4);
  std::string text;
  for (int i = 0; i < 300; ++i) text += pieces[rng() % 8];
  f.Area->SetText(text);
  for (int step = 0; step < 400; ++step) {
    size_t size = f.Area->GetText().size();
    size_t a = size ? rng() % (size + 1) : 0;
    size_t b = std::min(size, a + rng() % 6);
    f.Area->SetCursor(a);
    a = f.Area->cursor();
    f.Area->SetCursor(b);
    b = std::max(a, f.Area->cursor());
    f.Area->Replace(a, b, pieces[rng() % 8]);
    auto fresh = std::make_shared<TextArea>();
    fresh->SetText(f.Area->GetText());
    MemoryScreen s(9, 4);
    fresh->SetRect(Rect{0, 0, 9, 4});
    fresh->Draw(s);
    ASSERT_EQ(f.Area->row_count(), fresh->row_count()) << "step " << step;
    // Same rows: drawing both from the same top row gives the same cells.
    f.Area->SetCursor(0);
    fresh->SetCursor(0);
    f.App.Draw();
    fresh->Draw(s);
    ASSERT_EQ(f.Screen->AllText(), s.AllText()) << "step " << step;
    for (int r = 0; r < 20; ++r) {
      f.Area->SetCursor(f.Area->GetText().size() * static_cast<size_t>(r) / 20);
      fresh->SetCursor(f.Area->cursor());
      f.App.Draw();
      fresh->Draw(s);
      ASSERT_EQ(f.Screen->AllText(), s.AllText()) << "step " << step << " r " << r;
    }
  }
}

}  // namespace
}  // namespace kivo::ui
