// Where a view scrolls, it shows so: a form taller than its area and a
// list longer than its rows put marks at the right of their edge rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/list.h"
#include "ui/memory_screen.h"
#include "ui/text_view.h"

namespace kivo::ui {
namespace {

TEST(ScrollMarksTest, AFormTallerThanItsAreaMarksWhatIsHidden) {
  auto screen = std::make_shared<MemoryScreen>(30, 6);
  Application app;
  auto form = std::make_shared<Form>();
  for (const char* label : {"One", "Two", "Three", "Four"})
    form->AddCheckbox(label, false, nullptr);
  form->AddButton("Save", nullptr);
  app.SetScreen(screen);
  app.SetRoot(form);
  app.SetFocus(form.get());
  app.Draw();
  // Nine rows in six: the button row is hidden, and the mark says so.
  EXPECT_EQ(screen->AllText().find("Save"), std::string::npos);
  EXPECT_EQ(screen->Text(22, 5, 8), " \u25BC more ") << screen->Line(5);
  EXPECT_EQ(screen->Line(0).find("\u25B2"), std::string::npos);
  // Tab to the button: it shows, and the mark turns to the top.
  for (int i = 0; i < 4; ++i) app.HandleKey(KeyEvent::Special(Key::kTab));
  app.Draw();
  EXPECT_NE(screen->AllText().find("Save"), std::string::npos);
  EXPECT_NE(screen->Line(0).find("\u25B2"), std::string::npos) << screen->Line(0);
  EXPECT_EQ(screen->AllText().find("more"), std::string::npos);
}

// A form without buttons ends at its last field: the padding under it is
// no row to scroll to, so fields that fit their area have no mark.
TEST(ScrollMarksTest, AFormWithoutButtonsThatFitsHasNoMark) {
  auto screen = std::make_shared<MemoryScreen>(30, 3);
  Application app;
  auto form = std::make_shared<Form>();
  form->AddInputField("Call", "", 10, nullptr, nullptr);
  form->AddInputField("Exchange", "", 10, nullptr, nullptr);
  app.SetScreen(screen);
  app.SetRoot(form);
  app.SetFocus(form.get());
  app.Draw();
  EXPECT_NE(screen->Line(2).find("Exchange"), std::string::npos) << screen->Line(2);
  EXPECT_EQ(screen->AllText().find("\u25BC"), std::string::npos) << screen->AllText();
  app.HandleKey(KeyEvent::Special(Key::kTab));
  app.Draw();
  EXPECT_EQ(screen->AllText().find("\u25B2"), std::string::npos) << screen->AllText();
  // One row fewer: now the last field is hidden, and marked.
  screen->Resize(30, 2);
  app.HandleKey(KeyEvent::Special(Key::kBacktab));
  app.Draw();
  EXPECT_NE(screen->AllText().find("\u25BC"), std::string::npos) << screen->AllText();
}

TEST(ScrollMarksTest, AListLongerThanItsRowsMarksBothEnds) {
  auto screen = std::make_shared<MemoryScreen>(10, 4);
  Application app;
  auto list = std::make_shared<List>();
  for (int i = 0; i < 10; ++i) list->AddItem("item " + std::to_string(i));
  app.SetScreen(screen);
  app.SetRoot(list);
  app.SetFocus(list.get());
  app.Draw();
  EXPECT_EQ(screen->Text(9, 3, 1), "\u25BC");
  EXPECT_NE(screen->Text(9, 0, 1), "\u25B2");
  list->SetCurrentItem(5);
  app.Draw();
  EXPECT_EQ(screen->Text(9, 0, 1), "\u25B2");
  EXPECT_EQ(screen->Text(9, 3, 1), "\u25BC");
  list->SetCurrentItem(9);
  app.Draw();
  EXPECT_NE(screen->Text(9, 3, 1), "\u25BC");
  // A list that fits has no marks.
  auto short_list = std::make_shared<List>();
  short_list->AddItem("a");
  app.SetRoot(short_list);
  app.Draw();
  EXPECT_EQ(screen->AllText().find("\u25BC"), std::string::npos);
}

// A text view marks the rows beyond its view: on its frame, or, asked to
// without a frame (a full page), in its last column.
TEST(ScrollMarksTest, ATextViewMarksOnItsFrameOrItsLastColumn) {
  auto screen = std::make_shared<MemoryScreen>(12, 5);
  Application app;
  auto view = std::make_shared<TextView>();
  view->SetText("1\n2\n3\n4\n5\n6\n7\n8");
  view->SetBorder(true);
  app.SetScreen(screen);
  app.SetRoot(view);
  app.Draw();
  EXPECT_NE(screen->Line(4).find("\u25BC more"), std::string::npos) << screen->Line(4);
  view->SetBorder(false);
  app.Draw();
  EXPECT_EQ(screen->AllText().find("\u25BC"), std::string::npos);  // not unless asked
  view->SetScrollMarks(true);
  app.Draw();
  EXPECT_EQ(screen->Text(11, 4, 1), "\u25BC");
  view->ScrollToEnd();
  app.Draw();
  EXPECT_EQ(screen->Text(11, 0, 1), "\u25B2");
  EXPECT_NE(screen->Text(11, 4, 1), "\u25BC");
}

}  // namespace
}  // namespace kivo::ui
