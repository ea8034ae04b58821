#include "ui/text_view.h"

#include <gtest/gtest.h>

#include "ui/application.h"
#include "ui/memory_screen.h"

namespace kivo::ui {
namespace {

struct Fixture {
  std::shared_ptr<MemoryScreen> screen;
  Application app;
  std::shared_ptr<TextView> view = std::make_shared<TextView>();
  Fixture(int w, int h) : screen(std::make_shared<MemoryScreen>(w, h)) {
    app.SetScreen(screen);
    app.SetRoot(view);
    app.SetFocus(view.get());
  }
};

TEST(TextViewTest, RendersTagsInColourAndBoldOnlyWhenTurnedOn) {
  Fixture f(40, 2);
  f.view->SetBackgroundColor(Color::Hex(0x1B2B44));
  f.view->SetText("[#00FF00::b] KIVO[white::-]\n[#00FF00]P[white]lay [Input Modified]");
  f.view->SetDynamicColors(true);
  f.app.Draw();
  EXPECT_EQ(f.screen->Line(0), " KIVO" + std::string(35, ' '));
  EXPECT_EQ(f.screen->Text(0, 1, 22), "Play [Input Modified] ");
  const Style k = f.screen->StyleAt(1, 0);
  EXPECT_EQ(k.fg, Color::Hex(0x00FF00));
  EXPECT_EQ(k.attrs, kAttrBold);
  EXPECT_EQ(k.bg, Color::Hex(0x1B2B44));
  EXPECT_EQ(f.screen->StyleAt(0, 1).fg, Color::Hex(0x00FF00));
  EXPECT_EQ(f.screen->StyleAt(1, 1).fg, Color::Hex(0xFFFFFF));
  EXPECT_EQ(f.screen->StyleAt(1, 1).attrs, kAttrNone);

  f.view->SetDynamicColors(false);
  f.app.Draw();
  EXPECT_EQ(f.screen->Text(0, 0, 17), "[#00FF00::b] KIVO");
}

TEST(TextViewTest, CombiningMarksShowOnTheirCharacter) {
  Fixture f(6, 2);
  f.view->SetText("ne\u0301e\n\u0301x");
  f.app.Draw();
  EXPECT_EQ(f.screen->Line(0), "ne\u0301e   ");
  EXPECT_EQ(f.screen->Line(1), "x     ");
}

TEST(TextViewTest, CentresEachRow) {
  Fixture f(11, 2);
  f.view->SetTextAlign(Align::kCenter);
  f.view->SetText("abc\nabcde");
  f.app.Draw();
  EXPECT_EQ(f.screen->Line(0), "    abc    ");
  EXPECT_EQ(f.screen->Line(1), "   abcde   ");
}

TEST(TextViewTest, WordWrapAndScrollingWithTheCursorKeys) {
  Fixture f(10, 2);
  f.view->SetWordWrap(true);
  f.view->SetText("one two three four five");
  EXPECT_EQ(f.view->LineCount(10), 3);  // "one two" "three four" "five"
  f.app.Draw();
  EXPECT_EQ(f.screen->Line(0), "one two   ");
  EXPECT_EQ(f.screen->Line(1), "three four");
  f.app.HandleKey(KeyEvent::Special(Key::kDown));
  f.app.Draw();
  EXPECT_EQ(f.screen->Line(1), "five      ");
  f.app.HandleKey(KeyEvent::Special(Key::kDown));  // already at the end
  f.app.HandleKey(KeyEvent::Special(Key::kUp));
  f.app.Draw();
  EXPECT_EQ(f.screen->Line(0), "one two   ");
  // Without word wrap, rows break at the last column.
  f.view->SetWordWrap(false);
  EXPECT_EQ(f.view->LineCount(10), 3);
  f.app.Draw();
  EXPECT_EQ(f.screen->Line(0), "one two th");
}

TEST(TextViewTest, ScrollMarksShowWhereTheTextGoesOn) {
  Fixture f(20, 5);  // three rows inside the border
  f.view->SetBorder(true);
  f.view->SetScrollMarks(true);
  f.view->SetText("one\ntwo\nthree\nfour\nfive");
  f.app.Draw();
  EXPECT_EQ(f.screen->Line(4), "└───────── ▼ more ─┘");
  EXPECT_EQ(f.screen->Line(0), "┌──────────────────┐");
  f.app.HandleKey(KeyEvent::Special(Key::kDown));
  f.app.Draw();
  EXPECT_EQ(f.screen->Line(0), "┌────────────── ▲ ─┐");
  EXPECT_EQ(f.screen->Line(4), "└───────── ▼ more ─┘");
  f.app.HandleKey(KeyEvent::Special(Key::kEnd));
  f.app.Draw();
  EXPECT_EQ(f.screen->Line(0), "┌────────────── ▲ ─┐");
  EXPECT_EQ(f.screen->Line(4), "└──────────────────┘");
  // A text that fits has no marks; nor has a view that does not ask.
  f.view->SetText("one");
  f.app.Draw();
  EXPECT_EQ(f.screen->Line(0), "┌──────────────────┐");
  EXPECT_EQ(f.screen->Line(4), "└──────────────────┘");
  f.view->SetText("one\ntwo\nthree\nfour\nfive");
  f.view->SetScrollMarks(false);
  f.view->ScrollToBeginning();
  f.app.Draw();
  EXPECT_EQ(f.screen->Line(4), "└──────────────────┘");
}

}  // namespace
}  // namespace kivo::ui
