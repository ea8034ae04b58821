#include <gtest/gtest.h>

#include "ui/application.h"
#include "ui/flex.h"
#include "ui/list.h"
#include "ui/memory_screen.h"
#include "ui/modal.h"
#include "ui/pages.h"

namespace kivo::ui {
namespace {

TEST(ListTest, TaggedLinesSelectionAndClear) {
  auto screen = std::make_shared<MemoryScreen>(30, 3);
  Application app;
  app.SetScreen(screen);
  auto list = std::make_shared<List>();
  list->SetSelectedBackgroundColor(Color::Hex(0x006400));
  list->AddItem("..");
  list->AddItem("[#00BFFF]books/");
  list->AddItem("[gray](No sub-directories found)[-]");
  list->AddItem("notes.txt");
  std::string chosen;
  list->SetSelectedFunc([&](int i, const std::string& main, const std::string&, char32_t) {
    chosen = std::to_string(i) + ":" + main;
  });
  app.SetRoot(list);
  app.SetFocus(list.get());
  app.Draw();
  EXPECT_EQ(screen->Text(0, 1, 6), "books/");
  EXPECT_EQ(screen->StyleAt(0, 1).Fg, Color::Hex(0x00BFFF));
  EXPECT_EQ(screen->StyleAt(0, 0).Bg, Color::Hex(0x006400));  // the selection
  app.HandleKey(KeyEvent::Special(Key::kDown));
  app.HandleKey(KeyEvent::Special(Key::kEnter));
  EXPECT_EQ(chosen, "1:[#00BFFF]books/");
  app.Draw();
  EXPECT_EQ(screen->StyleAt(0, 1).Bg, Color::Hex(0x006400));
  EXPECT_EQ(screen->StyleAt(0, 1).Fg, Color::Hex(0x00BFFF));
  app.HandleKey(KeyEvent::Special(Key::kEnd));
  app.Draw();  // scrolled so the last line shows
  EXPECT_EQ(screen->Text(0, 2, 9), "notes.txt");
  list->Clear();
  EXPECT_EQ(list->ItemCount(), 0);
  EXPECT_EQ(list->GetCurrentItem(), 0);
  app.HandleKey(KeyEvent::Special(Key::kEnter));  // nothing to choose
  EXPECT_EQ(chosen, "1:[#00BFFF]books/");
}

TEST(ModalTest, CentredBoxOverThePageBelowWithButtons) {
  auto screen = std::make_shared<MemoryScreen>(80, 24);
  Application app;
  app.SetScreen(screen);
  auto pages = std::make_shared<Pages>();
  auto below = std::make_shared<List>();
  for (int i = 0; i < 24; ++i) below->AddItem(std::string(80, 'm'));
  pages->AddPage("main", below, true, true);
  auto modal = std::make_shared<Modal>();
  modal->SetText(
      "[yellow::b]Configuration Adjustments Required:[::-]\n\n- Tone clamped to 200-2000 "
      "Hz\n\n[white]Value(s) must be corrected to Save.[-]");
  modal->AddButtons({"OK"});
  modal->SetBackgroundColor(Color::Hex(0x8B0000));
  std::string done;
  modal->SetDoneFunc([&](int i, const std::string& label) {
    done = std::to_string(i) + label;
    pages->RemovePage("errorModal");
  });
  pages->AddPage("errorModal", modal, true, true);
  app.SetRoot(pages);
  app.SetFocus(pages.get());
  app.Draw();
  const Rect box = modal->frame();
  EXPECT_EQ(box.X, (80 - box.Width) / 2);
  EXPECT_EQ(box.Y, (24 - box.Height) / 2);
  EXPECT_GE(box.Width, 40);
  // The page below stays visible around the box.
  EXPECT_EQ(screen->Text(0, box.Y + 1, box.X), std::string(static_cast<size_t>(box.X), 'm'));
  EXPECT_EQ(screen->Line(0), std::string(80, 'm'));
  // The whole box above the button row, text area included, is the modal's
  // background colour.
  for (int y = box.Y + 1; y < box.bottom() - 2; ++y) {
    for (int x = box.X + 1; x < box.X + box.Width - 1; ++x) {
      ASSERT_EQ(screen->StyleAt(x, y).Bg, Color::Hex(0x8B0000)) << x << "," << y;
    }
  }
  std::string all = screen->AllText();
  EXPECT_NE(all.find("Configuration Adjustments Required:"), std::string::npos);
  EXPECT_NE(all.find("- Tone clamped to 200-2000 Hz"), std::string::npos);
  EXPECT_NE(all.find("  OK  "), std::string::npos);
  app.HandleKey(KeyEvent::Special(Key::kEnter));
  EXPECT_EQ(done, "0OK");
  EXPECT_FALSE(pages->HasPage("errorModal"));
  app.Draw();
  // The focus left with the removed page and returns into the tree.
  EXPECT_EQ(app.GetFocus(), below.get());
}

TEST(ModalTest, ArrowsMoveBetweenButtons) {
  Application app;
  app.SetScreen(std::make_shared<MemoryScreen>(60, 20));
  auto modal = std::make_shared<Modal>();
  modal->SetText("Quit?");
  modal->AddButtons({"Yes", "No"});
  std::string done;
  modal->SetDoneFunc([&](int, const std::string& label) { done = label; });
  app.SetRoot(modal);
  app.SetFocus(modal.get());
  app.HandleKey(KeyEvent::Special(Key::kRight));
  app.HandleKey(KeyEvent::Special(Key::kEnter));
  EXPECT_EQ(done, "No");
  app.HandleKey(KeyEvent::Special(Key::kTab));
  app.HandleKey(KeyEvent::Special(Key::kEnter));
  EXPECT_EQ(done, "Yes");
}

}  // namespace
}  // namespace kivo::ui
