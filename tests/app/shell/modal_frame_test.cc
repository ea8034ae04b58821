#include "app/shell/modal_frame.h"

#include <gtest/gtest.h>

#include <memory>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/memory_screen.h"
#include "ui/text_view.h"

namespace kivo::app {
namespace {

const ui::Color kGreen = ui::Color::Hex(0x006400);
const ui::Color kBlack = ui::Color::Hex(0x000000);

class ModalFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen_ = std::make_shared<ui::MemoryScreen>(80, 24);
    app_.SetScreen(screen_);
  }
  std::shared_ptr<ui::MemoryScreen> screen_;
  ui::Application app_;
};

TEST_F(ModalFrameTest, ContentIsCentredAtItsFixedSizeAndTheRestShowsThrough) {
  struct Case {
    int ScreenW, ScreenH, W, H;
    ui::Rect Content;  // x, y, width, height from 0
  };
  const Case cases[] = {
      {80, 24, 38, 22, {21, 1, 38, 22}},  // the statistics window: columns 22-59, rows 2-23
      {80, 24, 38, 23, {21, 0, 38, 23}},  // an odd row left over goes below
      {80, 24, 75, 24, {2, 0, 75, 24}},   // and an odd column to the right
      {81, 25, 40, 20, {20, 2, 40, 20}},
  };
  for (const Case& c : cases) {
    screen_->Resize(c.ScreenW, c.ScreenH);
    // Something below the frame, as the main screen would be.
    auto below = std::make_shared<ui::TextView>();
    below->SetText(std::string(c.ScreenW * c.ScreenH, 'm'));
    auto content = std::make_shared<ui::TextView>();
    content->SetBackgroundColor(ui::Color::Hex(0x1B2B44));
    std::shared_ptr<ui::Widget> frame = createModal(content, c.W, c.H);
    below->SetRect({0, 0, c.ScreenW, c.ScreenH});
    below->Draw(*screen_);
    frame->SetRect({0, 0, c.ScreenW, c.ScreenH});
    frame->Draw(*screen_);
    EXPECT_EQ(content->rect().X, c.Content.X) << c.W << "x" << c.H;
    EXPECT_EQ(content->rect().Y, c.Content.Y) << c.W << "x" << c.H;
    EXPECT_EQ(content->rect().Width, c.Content.Width) << c.W << "x" << c.H;
    EXPECT_EQ(content->rect().Height, c.Content.Height) << c.W << "x" << c.H;
    if (c.Content.X > 0) {
      EXPECT_EQ(screen_->Text(c.Content.X - 1, c.Content.Y, 1), "m");
    }
    EXPECT_EQ(screen_->Text(c.Content.X + c.W, c.Content.Y, 1), "m");
    EXPECT_EQ(screen_->Text(c.Content.X, c.Content.Y, 1), " ");
  }
}

TEST_F(ModalFrameTest, FocusReachesTheContent) {
  auto content = std::make_shared<ui::TextView>();
  std::shared_ptr<ui::Widget> frame = createModal(content, 38, 22);
  app_.SetRoot(frame);
  app_.SetFocus(frame.get());
  EXPECT_EQ(app_.GetFocus(), content.get());
}

TEST_F(ModalFrameTest, FocusStylesColourEveryItemAndReplaceEarlierActions) {
  auto form = std::make_shared<ui::Form>();
  form->SetFieldTextColor(ui::Color::Hex(0xFFFFFF));
  form->SetFieldBackgroundColor(kBlack);
  auto* drop = form->AddDropDown("Mode", {"A", "B"}, 0, nullptr).get();
  auto* first = form->AddInputField("First", "", 6, nullptr, nullptr).get();
  auto* box = form->AddCheckbox("Box", false, nullptr).get();
  auto* second = form->AddInputField("Second", "", 6, nullptr, nullptr).get();
  bool earlier_ran = false;
  first->SetFocusFunc([&earlier_ran] { earlier_ran = true; });
  first->SetFieldTextColor(ui::Color::Hex(0xFFFF00));  // the dialog's own text colour
  applyFocusStyles(*form);
  app_.SetRoot(form);

  app_.SetFocus(first);
  EXPECT_FALSE(earlier_ran);
  EXPECT_EQ(first->field_style().Bg, kGreen);
  EXPECT_EQ(first->field_style().Fg, ui::Color::Hex(0xFFFF00));
  app_.SetFocus(box);
  EXPECT_EQ(first->field_style().Bg, kBlack);
  EXPECT_EQ(first->field_style().Fg, ui::Color::Hex(0xFFFF00));
  EXPECT_EQ(box->field_style().Bg, kGreen);
  app_.SetFocus(second);
  EXPECT_EQ(box->field_style().Bg, kBlack);
  EXPECT_EQ(second->field_style().Bg, kGreen);
  app_.SetFocus(drop);
  EXPECT_EQ(second->field_style().Bg, kBlack);
  EXPECT_EQ(drop->field_style().Bg, kGreen);
}

// A drop-down and a check box show their focus where it is drawn: the whole
// field turns dark green, and back to black when the focus moves on.
TEST_F(ModalFrameTest, FocusedDropDownAndCheckBoxAreMarkedOnScreen) {
  auto screen = std::make_shared<ui::MemoryScreen>(30, 4);
  app_.SetScreen(screen);
  auto form = std::make_shared<ui::Form>();
  form->SetFieldBackgroundColor(kBlack);
  form->SetItemPadding(0);
  auto* drop = form->AddDropDown("Mode", {"A", "B"}, 0, nullptr).get();
  auto* box = form->AddCheckbox("Box", false, nullptr).get();
  auto* save = form->AddButton("Save", nullptr).get();
  bool drop_focused = false;
  drop->SetFocusFunc([&drop_focused] { drop_focused = true; });
  applyFocusStyles(*form);
  app_.SetRoot(form);
  app_.Draw();
  const ui::Style button_unfocused = screen->StyleAt(save->rect().X + 1, save->rect().Y);
  app_.SetFocus(save);
  app_.Draw();
  // A focused button turns round its colours.
  EXPECT_NE(screen->StyleAt(save->rect().X + 1, save->rect().Y), button_unfocused);
  app_.SetFocus(drop);
  EXPECT_FALSE(drop_focused);  // replaced
  app_.Draw();
  // "Mode " then the field "A ▼" from column 5; "Box  " then "[ ]".
  for (int x = 5; x < 8; ++x) EXPECT_EQ(screen->StyleAt(x, 0).Bg, kGreen) << x;
  for (int x = 5; x < 8; ++x) EXPECT_EQ(screen->StyleAt(x, 1).Bg, kBlack) << x;
  app_.SetFocus(box);
  app_.Draw();
  EXPECT_EQ(screen->Text(5, 1, 3), "[ ]");
  for (int x = 5; x < 8; ++x) EXPECT_EQ(screen->StyleAt(x, 0).Bg, kBlack) << x;
  for (int x = 5; x < 8; ++x) EXPECT_EQ(screen->StyleAt(x, 1).Bg, kGreen) << x;
}

}  // namespace
}  // namespace kivo::app
