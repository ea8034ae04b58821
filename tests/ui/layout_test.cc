// Layout sizes on the memory screen: fixed rows, proportions, and a centred
// fixed-size frame over a page that stays visible around it.
#include <gtest/gtest.h>

#include "ui/application.h"
#include "ui/flex.h"
#include "ui/memory_screen.h"
#include "ui/pages.h"
#include "ui/text_view.h"

namespace kivo::ui {
namespace {

std::shared_ptr<TextView> Filled(const std::string& letter) {
  auto v = std::make_shared<TextView>();
  std::string text;
  for (int i = 0; i < 30; ++i) text += std::string(100, letter[0]) + "\n";
  v->SetText(text);
  v->SetWrap(false);
  return v;
}

// A content widget framed at a fixed size between proportional spacers.
std::shared_ptr<Flex> Centred(std::shared_ptr<Widget> content, int width, int height) {
  auto inner = std::make_shared<Flex>(Flex::Direction::kVertical);
  inner->AddItem(nullptr, 0, 1, false)
      .AddItem(content, height, 1, true)
      .AddItem(nullptr, 0, 1, false);
  auto outer = std::make_shared<Flex>(Flex::Direction::kHorizontal);
  outer->AddItem(nullptr, 0, 1, false).AddItem(inner, width, 1, true).AddItem(nullptr, 0, 1, false);
  return outer;
}

TEST(LayoutTest, FixedRowsAndTheRestAtEverySize) {
  for (int height : {6, 24, 50}) {
    Flex column(Flex::Direction::kVertical);
    column.AddItem(std::make_shared<TextView>(), 2, 0, false)
        .AddItem(std::make_shared<TextView>(), 0, 1, true)
        .AddItem(std::make_shared<TextView>(), 1, 0, false)
        .AddItem(std::make_shared<TextView>(), 1, 0, false);
    std::vector<Rect> r = column.Layout(Rect{0, 0, 80, height});
    EXPECT_EQ(r[0], (Rect{0, 0, 80, 2}));
    EXPECT_EQ(r[1], (Rect{0, 2, 80, height - 4}));
    EXPECT_EQ(r[2], (Rect{0, height - 2, 80, 1}));
    EXPECT_EQ(r[3], (Rect{0, height - 1, 80, 1}));
  }
}

TEST(LayoutTest, ProportionsShareWhatFixedItemsLeave) {
  Flex row(Flex::Direction::kHorizontal);
  row.AddItem(nullptr, 0, 1, false).AddItem(nullptr, 10, 0, false).AddItem(nullptr, 0, 4, false);
  std::vector<Rect> r = row.Layout(Rect{0, 0, 60, 1});
  EXPECT_EQ(r[0].Width, 10);
  EXPECT_EQ(r[1].Width, 10);
  EXPECT_EQ(r[2].Width, 40);
  EXPECT_EQ(r[2].X, 20);
  // Fixed items larger than the space are cut at the end.
  Flex tight(Flex::Direction::kVertical);
  tight.AddItem(nullptr, 5, 0, false).AddItem(nullptr, 5, 0, false);
  std::vector<Rect> t = tight.Layout(Rect{0, 0, 10, 7});
  EXPECT_EQ(t[1].Height, 2);
}

TEST(LayoutTest, CentredFrameOverAPageThatStaysVisible) {
  auto screen = std::make_shared<MemoryScreen>(80, 24);
  Application app;
  app.SetScreen(screen);
  auto pages = std::make_shared<Pages>();
  pages->AddPage("main", Filled("m"), true, true);
  auto dialog = std::make_shared<TextView>();
  dialog->SetBorder(true);
  dialog->SetTitle(" [yellow]Dialog ");
  dialog->SetText("inside");
  pages->AddPage("stats", Centred(dialog, 38, 22), true, true);
  app.SetRoot(pages);
  app.SetFocus(pages.get());
  app.Draw();

  EXPECT_EQ(app.GetFocus(), dialog.get());
  EXPECT_EQ(dialog->rect(), (Rect{21, 1, 38, 22}));  // columns 22..59, rows 2..23 from 1
  EXPECT_EQ(screen->Line(0), std::string(80, 'm'));
  EXPECT_EQ(screen->Line(23), std::string(80, 'm'));
  EXPECT_EQ(screen->Text(0, 5, 21), std::string(21, 'm'));
  EXPECT_EQ(screen->Text(59, 5, 21), std::string(21, 'm'));
  EXPECT_EQ(screen->Text(21, 2, 8), "│inside ");
  EXPECT_EQ(screen->Text(21, 1, 1), "┌");
  EXPECT_EQ(screen->Text(33, 1, 14), "─── Dialog ───");
  EXPECT_EQ(screen->StyleAt(37, 1).Fg, Color::Hex(0xFFFF00));  // tag in the title

  // Removing the dialog page shows the page below whole again.
  pages->RemovePage("stats");
  app.Draw();
  EXPECT_EQ(screen->Line(2), std::string(80, 'm'));
  EXPECT_EQ(pages->FrontPageName(), "main");
  EXPECT_FALSE(pages->HasPage("stats"));
}

TEST(LayoutTest, PagesFrontHiddenAndResize) {
  auto screen = std::make_shared<MemoryScreen>(40, 10);
  Application app;
  app.SetScreen(screen);
  auto pages = std::make_shared<Pages>();
  auto a = Filled("a");
  auto b = Filled("b");
  pages->AddPage("a", a, true, true);
  pages->AddPage("b", b, true, false);
  app.SetRoot(pages);
  EXPECT_EQ(pages->FrontPageName(), "a");
  pages->ShowPage("b");
  EXPECT_EQ(pages->FrontPage(), b.get());
  screen->Resize(30, 5);
  app.Draw();
  EXPECT_EQ(b->rect(), (Rect{0, 0, 30, 5}));
  EXPECT_EQ(screen->Line(4), std::string(30, 'b'));
  pages->HidePage("b");
  app.Draw();
  EXPECT_EQ(screen->Line(4), std::string(30, 'a'));
  EXPECT_EQ(pages->PageNames(), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace kivo::ui
