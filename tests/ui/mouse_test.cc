// The mouse: SGR reports decoded into presses and wheel turns, and what a
// click or a wheel turn does to the widget under the pointer, on the
// in-memory screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/flex.h"
#include "ui/form.h"
#include "ui/key_decoder.h"
#include "ui/list.h"
#include "ui/memory_screen.h"
#include "ui/pages.h"
#include "ui/text_area.h"
#include "ui/text_view.h"

namespace kivo::ui {
namespace {

std::string Decoded(std::string_view bytes) {
  KeyDecoder d;
  std::vector<KeyEvent> out;
  d.Feed(bytes, &out);
  d.Flush(&out);
  std::string names;
  for (const KeyEvent& e : out) names += (names.empty() ? "" : " ") + e.Name();
  return names;
}

// Presses and wheel turns become mouse events (cells counted from 0);
// releases, motion, other buttons and broken reports become nothing, and
// never text.
TEST(MouseDecodeTest, SgrReports) {
  const struct {
    const char* Bytes;
    const char* Want;
  } cases[] = {
      {"\x1b[<0;5;3M", "Click(4,2)"},
      {"\x1b[<0;5;3m", ""},
      {"\x1b[<64;1;1M", "WheelUp(0,0)"},
      {"\x1b[<65;80;24M", "WheelDown(79,23)"},
      {"\x1b[<16;2;2M", "Ctrl-Click(1,1)"},
      {"\x1b[<4;2;2M", "Shift-Click(1,1)"},
      {"\x1b[<32;5;5M", ""},  // motion with the button held
      {"\x1b[<2;5;5M", ""},   // the right button
      {"\x1b[<1;5;5M", ""},   // the middle button
      {"\x1b[<0;0;5M", ""},   // no such cell
      {"\x1b[<0;5M", ""},     // too few numbers
      {"\x1b[<0;;5Mx", "x"},  // an empty number: dropped, the next key stays
      {"\x1b[<0;300;200M", "Click(299,199)"},
      {"a\x1b[<0;1;1Mb", "a Click(0,0) b"},
  };
  for (const auto& c : cases) EXPECT_EQ(Decoded(c.Bytes), c.Want) << c.Bytes;
}

struct Dialog {
  std::shared_ptr<MemoryScreen> Screen = std::make_shared<MemoryScreen>(40, 20);
  Application App;
  std::shared_ptr<Pages> Root = std::make_shared<Pages>();
  std::shared_ptr<TextArea> Main = std::make_shared<TextArea>();
  std::shared_ptr<Flex> Frame = std::make_shared<Flex>(Flex::Direction::kHorizontal);
  std::shared_ptr<ui::Form> Form = std::make_shared<ui::Form>();
  std::shared_ptr<DropDown> Mode;
  std::shared_ptr<Checkbox> Box;
  std::string Log;

  Dialog() {
    Mode = Form->AddDropDown("Mode", {"Standard", "Farnsworth", "Wordsworth"}, 0,
                             [this](const std::string& o, int) { Log += "mode " + o + " "; });
    Box = Form->AddCheckbox("Box", false, [this](bool on) { Log += on ? "on " : "off "; });
    Form->AddButton("Save", [this] { Log += "save "; });
    // A centred dialog: spacers on both sides, the main page below.
    Frame->AddItem(nullptr, 0, 1, false);
    Frame->AddItem(Form, 30, 0, true);
    Frame->AddItem(nullptr, 0, 1, false);
    Root->AddPage("main", Main, true, true);
    Root->AddPage("dialog", Frame, true, true);
    App.SetScreen(Screen);
    App.SetRoot(Root);
    App.SetFocus(Frame.get());
    App.Draw();
  }
  void Click(int x, int y) {
    App.HandleKey(KeyEvent::Mouse(kMouseLeft, x, y));
    App.Draw();
  }
};

TEST(MouseClickTest, ACheckBoxAButtonAndADropDownActAsTheirKeys) {
  Dialog d;
  // Columns 5..34 hold the form: the box's mark on row 2, Save on row 4.
  ASSERT_EQ(d.Screen->Text(5, 2, 8), "Box  [ ]");
  d.Click(10, 2);
  EXPECT_TRUE(d.Box->IsChecked());
  EXPECT_TRUE(d.Box->HasFocus());
  d.Click(10, 2);
  EXPECT_FALSE(d.Box->IsChecked());
  d.Click(7, 4);
  EXPECT_EQ(d.Log, "on off save ");
  // The drop-down opens on a click; a click on an option chooses it (the
  // list opens under the field: Standard on row 1, Wordsworth on row 3).
  d.Click(11, 0);
  ASSERT_TRUE(d.Mode->IsOpen());
  d.Click(11, 3);
  EXPECT_FALSE(d.Mode->IsOpen());
  EXPECT_EQ(d.Mode->CurrentIndex(), 2);
  EXPECT_EQ(d.Log, "on off save mode Wordsworth ");
  // Open again, click away: closed, nothing chosen.
  d.Click(11, 0);
  ASSERT_TRUE(d.Mode->IsOpen());
  d.Click(30, 15);
  EXPECT_FALSE(d.Mode->IsOpen());
  EXPECT_EQ(d.Mode->CurrentIndex(), 2);
}

// Only the front page takes the mouse: a click beside the dialog reaches
// neither the dialog nor the page below it.
TEST(MouseClickTest, BesideADialogNothingHappens) {
  Dialog d;
  d.Click(1, 2);
  d.Click(38, 4);
  EXPECT_EQ(d.Log, "");
  EXPECT_FALSE(d.Main->HasFocus());
}

TEST(MouseClickTest, AListEntryIsSelectedAndChosen) {
  auto screen = std::make_shared<MemoryScreen>(20, 5);
  Application app;
  auto list = std::make_shared<List>();
  std::string chosen;
  for (const char* e : {"one", "two", "three", "four", "five", "six", "seven"}) list->AddItem(e);
  list->SetSelectedFunc(
      [&](int, const std::string& text, const std::string&, char32_t) { chosen = text; });
  app.SetScreen(screen);
  app.SetRoot(list);
  app.SetFocus(list.get());
  app.Draw();
  app.HandleKey(KeyEvent::Mouse(kMouseLeft, 3, 2));
  EXPECT_EQ(list->GetCurrentItem(), 2);
  EXPECT_EQ(chosen, "three");
  // The wheel moves through the list, three entries a turn.
  app.HandleKey(KeyEvent::Mouse(kMouseWheelDown, 3, 2));
  EXPECT_EQ(list->GetCurrentItem(), 5);
  app.HandleKey(KeyEvent::Mouse(kMouseWheelUp, 3, 2));
  EXPECT_EQ(list->GetCurrentItem(), 2);
  EXPECT_EQ(chosen, "three");
}

TEST(MouseWheelTest, ScrollsATextViewAndNeverTypesIntoATextArea) {
  auto screen = std::make_shared<MemoryScreen>(20, 3);
  Application app;
  auto view = std::make_shared<TextView>();
  view->SetText("1\n2\n3\n4\n5\n6\n7\n8");
  app.SetScreen(screen);
  app.SetRoot(view);
  app.Draw();
  app.HandleKey(KeyEvent::Mouse(kMouseWheelDown, 0, 0));
  app.Draw();
  EXPECT_EQ(screen->Text(0, 0, 1), "4");
  app.HandleKey(KeyEvent::Mouse(kMouseWheelUp, 0, 0));
  app.Draw();
  EXPECT_EQ(screen->Text(0, 0, 1), "1");

  auto area = std::make_shared<TextArea>();
  area->SetText("abc");
  app.SetRoot(area);
  app.SetFocus(area.get());
  app.Draw();
  for (char32_t b : {kMouseLeft, kMouseWheelUp, kMouseWheelDown}) {
    app.HandleKey(KeyEvent::Mouse(b, 1, 0));
  }
  EXPECT_EQ(area->GetText(), "abc");
}

// The global capture never sees a mouse event as a key.
TEST(MouseClickTest, TheGlobalCaptureSeesOnlyTheKeyAClickStandsFor) {
  Dialog d;
  std::vector<std::string> seen;
  d.App.SetInputCapture([&](const KeyEvent& e) -> std::optional<KeyEvent> {
    seen.push_back(e.Name());
    return e;
  });
  d.Click(10, 2);
  EXPECT_EQ(seen, std::vector<std::string>{"Enter"});
}

}  // namespace
}  // namespace kivo::ui
