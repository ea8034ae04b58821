#include "ui/text_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/memory_screen.h"

namespace kivo::ui {
namespace {

struct Fixture {
  std::shared_ptr<MemoryScreen> Screen;
  Application App;
  std::shared_ptr<TextView> View = std::make_shared<TextView>();
  Fixture(int w, int h) : Screen(std::make_shared<MemoryScreen>(w, h)) {
    App.SetScreen(Screen);
    App.SetRoot(View);
    App.SetFocus(View.get());
  }
};

TEST(TextViewTest, RendersTagsInColourAndBoldOnlyWhenTurnedOn) {
  Fixture f(40, 2);
  f.View->SetBackgroundColor(Color::Hex(0x1B2B44));
  f.View->SetText("[#00FF00::b] KIVO[white::-]\n[#00FF00]P[white]lay [Input Modified]");
  f.View->SetDynamicColors(true);
  f.App.Draw();
  EXPECT_EQ(f.Screen->Line(0), " KIVO" + std::string(35, ' '));
  EXPECT_EQ(f.Screen->Text(0, 1, 22), "Play [Input Modified] ");
  const Style k = f.Screen->StyleAt(1, 0);
  EXPECT_EQ(k.Fg, Color::Hex(0x00FF00));
  EXPECT_EQ(k.Attrs, kAttrBold);
  EXPECT_EQ(k.Bg, Color::Hex(0x1B2B44));
  EXPECT_EQ(f.Screen->StyleAt(0, 1).Fg, Color::Hex(0x00FF00));
  EXPECT_EQ(f.Screen->StyleAt(1, 1).Fg, Color::Hex(0xFFFFFF));
  EXPECT_EQ(f.Screen->StyleAt(1, 1).Attrs, kAttrNone);

  f.View->SetDynamicColors(false);
  f.App.Draw();
  EXPECT_EQ(f.Screen->Text(0, 0, 17), "[#00FF00::b] KIVO");
}

TEST(TextViewTest, CombiningMarksShowOnTheirCharacter) {
  Fixture f(6, 2);
  f.View->SetText("ne\u0301e\n\u0301x");
  f.App.Draw();
  EXPECT_EQ(f.Screen->Line(0), "ne\u0301e   ");
  EXPECT_EQ(f.Screen->Line(1), "x     ");
}

TEST(TextViewTest, CentresEachRow) {
  Fixture f(11, 2);
  f.View->SetTextAlign(Align::kCenter);
  f.View->SetText("abc\nabcde");
  f.App.Draw();
  EXPECT_EQ(f.Screen->Line(0), "    abc    ");
  EXPECT_EQ(f.Screen->Line(1), "   abcde   ");
}

// A text made for its width is asked for again only when the width
// changes (a resize), and shows what was made for the width drawn at.
TEST(TextViewTest, ATextForTheWidthIsMadeAgainOnAResize) {
  Fixture f(12, 2);
  std::vector<int> asked;
  f.View->SetTextForWidth([&](int width) {
    asked.push_back(width);
    return std::string(static_cast<size_t>(width), '=');
  });
  f.App.Draw();
  f.App.Draw();
  EXPECT_EQ(f.Screen->Line(0), "============");
  EXPECT_EQ(f.Screen->Line(1), "            ");
  f.Screen->Resize(8, 3);
  f.App.Draw();
  EXPECT_EQ(f.Screen->Line(0), "========");
  EXPECT_EQ(f.Screen->Line(1), "        ");
  EXPECT_EQ(asked, (std::vector<int>{12, 8}));
}

TEST(TextViewTest, WordWrapAndScrollingWithTheCursorKeys) {
  Fixture f(10, 2);
  f.View->SetWordWrap(true);
  f.View->SetText("one two three four five");
  EXPECT_EQ(f.View->LineCount(10), 3);  // "one two" "three four" "five"
  f.App.Draw();
  EXPECT_EQ(f.Screen->Line(0), "one two   ");
  EXPECT_EQ(f.Screen->Line(1), "three four");
  f.App.HandleKey(KeyEvent::Special(Key::kDown));
  f.App.Draw();
  EXPECT_EQ(f.Screen->Line(1), "five      ");
  f.App.HandleKey(KeyEvent::Special(Key::kDown));  // already at the end
  f.App.HandleKey(KeyEvent::Special(Key::kUp));
  f.App.Draw();
  EXPECT_EQ(f.Screen->Line(0), "one two   ");
  // Without word wrap, rows break at the last column.
  f.View->SetWordWrap(false);
  EXPECT_EQ(f.View->LineCount(10), 3);
  f.App.Draw();
  EXPECT_EQ(f.Screen->Line(0), "one two th");
}

TEST(TextViewTest, ScrollMarksShowWhereTheTextGoesOn) {
  Fixture f(20, 5);  // three rows inside the border
  f.View->SetBorder(true);
  f.View->SetScrollMarks(true);
  f.View->SetText("one\ntwo\nthree\nfour\nfive");
  f.App.Draw();
  EXPECT_EQ(f.Screen->Line(4), "└───────── ▼ more ─┘");
  EXPECT_EQ(f.Screen->Line(0), "┌──────────────────┐");
  f.App.HandleKey(KeyEvent::Special(Key::kDown));
  f.App.Draw();
  EXPECT_EQ(f.Screen->Line(0), "┌────────────── ▲ ─┐");
  EXPECT_EQ(f.Screen->Line(4), "└───────── ▼ more ─┘");
  f.App.HandleKey(KeyEvent::Special(Key::kEnd));
  f.App.Draw();
  EXPECT_EQ(f.Screen->Line(0), "┌────────────── ▲ ─┐");
  EXPECT_EQ(f.Screen->Line(4), "└──────────────────┘");
  // A text that fits has no marks; nor has a view that does not ask.
  f.View->SetText("one");
  f.App.Draw();
  EXPECT_EQ(f.Screen->Line(0), "┌──────────────────┐");
  EXPECT_EQ(f.Screen->Line(4), "└──────────────────┘");
  f.View->SetText("one\ntwo\nthree\nfour\nfive");
  f.View->SetScrollMarks(false);
  f.View->ScrollToBeginning();
  f.App.Draw();
  EXPECT_EQ(f.Screen->Line(4), "└──────────────────┘");
}

}  // namespace
}  // namespace kivo::ui
