// Form navigation and the items it holds: input fields with accept
// functions and focus colours, drop-downs, check boxes and buttons.
#include "ui/form.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "ui/application.h"
#include "ui/memory_screen.h"

namespace kivo::ui {
namespace {

const Color kGreen = Color::Hex(0x006400);
const Color kBlack = Color::Hex(0x000000);

// Accepts an empty text, a single "." or a whole decimal number.
bool SpeedText(const std::string& text, char32_t) {
  if (text.empty() || text == ".") return true;
  char* end = nullptr;
  std::strtod(text.c_str(), &end);
  return end != nullptr && *end == '\0';
}

struct Fixture {
  std::shared_ptr<MemoryScreen> screen = std::make_shared<MemoryScreen>(40, 20);
  Application app;
  std::shared_ptr<Form> form = std::make_shared<Form>();
  std::shared_ptr<DropDown> mode;
  std::shared_ptr<InputField> speed;
  std::shared_ptr<Checkbox> iwr;
  std::shared_ptr<InputField> tone;
  std::string pressed;

  Fixture() {
    form->SetFieldTextColor(Color::Hex(0xFFFFFF));
    form->SetFieldBackgroundColor(kBlack);
    mode = form->AddDropDown("Mode", {"Standard", "Farnsworth", "Wordsworth"}, 0, nullptr);
    speed = form->AddInputField("Character Speed (wpm)", "20", 6, SpeedText, nullptr);
    iwr = form->AddCheckbox("Use IWR", false, nullptr);
    tone = form->AddInputField("Tone (Hz)", "", 5, nullptr, nullptr);
    form->AddButton("Save", [this] { pressed += "Save "; });
    form->AddButton("Reset", [this] { pressed += "Reset "; });
    // Focus colours on every input field, as the dialogs install them.
    for (int i = 0; i < form->ItemCount(); ++i) {
      if (auto* field = dynamic_cast<InputField*>(form->GetItem(i))) {
        field->SetFocusFunc([field] { field->SetFieldBackgroundColor(kGreen); });
        field->SetBlurFunc([field] { field->SetFieldBackgroundColor(kBlack); });
      }
    }
    app.SetScreen(screen);
    app.SetRoot(form);
    app.SetFocus(form.get());
    app.Draw();
  }
  void Key(Key k) { app.HandleKey(KeyEvent::Special(k)); }
  void Type(std::string_view s) {
    for (char c : s) app.HandleKey(KeyEvent::Rune(static_cast<unsigned char>(c)));
  }
};

TEST(FormTest, LaysOutLabelsFieldsAndButtonsWithPadding) {
  Fixture f;
  // Fields line up after the widest label and one blank; one empty row
  // between items, one before the buttons.
  EXPECT_EQ(f.screen->Text(0, 0, 36), "Mode                  Standard   ▼  ");
  EXPECT_EQ(f.screen->Text(0, 2, 28), "Character Speed (wpm) 20    ");
  EXPECT_EQ(f.screen->Text(0, 4, 25), "Use IWR               [ ]");
  EXPECT_EQ(f.screen->Text(0, 8, 19), "  Save      Reset  ");
  f.form->SetItemPadding(0);
  f.app.Draw();
  EXPECT_EQ(f.screen->Text(0, 1, 24), "Character Speed (wpm) 20");
  EXPECT_EQ(f.screen->Text(0, 5, 8), "  Save  ");
}

TEST(FormTest, TabBacktabAndEnterMoveThroughItemsAndButtons) {
  Fixture f;
  EXPECT_EQ(f.app.GetFocus(), f.mode.get());
  f.Key(Key::kTab);
  EXPECT_EQ(f.app.GetFocus(), f.speed.get());
  f.Key(Key::kEnter);  // an input field leaves Enter to the form
  EXPECT_EQ(f.app.GetFocus(), f.iwr.get());
  f.Key(Key::kDown);
  f.Key(Key::kTab);
  EXPECT_EQ(f.app.GetFocus(), f.form->GetButton(0));
  f.Key(Key::kRight);
  EXPECT_EQ(f.app.GetFocus(), f.form->GetButton(1));
  f.Key(Key::kEnter);
  EXPECT_EQ(f.pressed, "Reset ");
  f.Key(Key::kTab);  // round to the first item
  EXPECT_EQ(f.app.GetFocus(), f.mode.get());
  f.Key(Key::kBacktab);
  EXPECT_EQ(f.app.GetFocus(), f.form->GetButton(1));
  f.Key(Key::kBacktab);
  f.Key(Key::kBacktab);
  EXPECT_EQ(f.app.GetFocus(), f.tone.get());
}

TEST(FormTest, FocusActionsColourTheFocusedFieldOnly) {
  Fixture f;
  f.Key(Key::kTab);
  f.app.Draw();
  EXPECT_EQ(f.screen->StyleAt(22, 2).bg, kGreen);
  EXPECT_EQ(f.screen->StyleAt(22, 6).bg, kBlack);
  f.Key(Key::kTab);
  f.Key(Key::kTab);
  f.app.Draw();
  EXPECT_EQ(f.screen->StyleAt(22, 2).bg, kBlack);
  EXPECT_EQ(f.screen->StyleAt(22, 6).bg, kGreen);
}

TEST(FormTest, AcceptFunctionRefusesAKeystroke) {
  Fixture f;
  f.Key(Key::kTab);
  f.Type("x");  // "20x" is not a number
  EXPECT_EQ(f.speed->GetText(), "20");
  f.Type(".5");
  EXPECT_EQ(f.speed->GetText(), "20.5");
  f.Type(".");  // a second point
  EXPECT_EQ(f.speed->GetText(), "20.5");
  f.app.HandleKey(KeyEvent::Paste("abc"));
  EXPECT_EQ(f.speed->GetText(), "20.5");
  f.Key(Key::kBackspace);
  f.Key(Key::kBackspace);
  f.Key(Key::kBackspace);
  f.Key(Key::kBackspace);
  EXPECT_EQ(f.speed->GetText(), "");
  f.Type(".");
  EXPECT_EQ(f.speed->GetText(), ".");
}

TEST(FormTest, DropDownOpensWithEnterOrSpaceAndChoosesAnOption) {
  Fixture f;
  std::string chosen;
  f.mode->SetSelectedFunc(
      [&](const std::string& text, int index) { chosen = text + "/" + std::to_string(index); });
  f.Key(Key::kEnter);
  EXPECT_TRUE(f.mode->IsOpen());
  f.app.Draw();
  EXPECT_EQ(f.screen->Text(22, 2, 10), "Farnsworth");  // the list lies over the form
  f.Key(Key::kDown);
  f.Key(Key::kDown);
  f.Key(Key::kEnter);
  EXPECT_FALSE(f.mode->IsOpen());
  EXPECT_EQ(chosen, "Wordsworth/2");
  EXPECT_EQ(f.mode->CurrentIndex(), 2);
  EXPECT_EQ(f.app.GetFocus(), f.mode.get());  // choosing does not move on
  f.app.HandleKey(KeyEvent::Rune(' '));
  f.Key(Key::kUp);
  f.app.HandleKey(KeyEvent::Rune(' '));
  EXPECT_EQ(f.mode->CurrentText(), "Farnsworth");
  f.mode->SetCurrentOption(7);
  EXPECT_EQ(f.mode->CurrentIndex(), -1);
}

TEST(FormTest, CheckboxTogglesWithEnterAndSpace) {
  Fixture f;
  std::vector<bool> changes;
  f.iwr->SetChangedFunc([&](bool on) { changes.push_back(on); });
  f.app.SetFocus(f.iwr.get());
  f.Key(Key::kEnter);
  f.app.Draw();
  EXPECT_EQ(f.screen->Text(22, 4, 3), "[X]");
  f.app.HandleKey(KeyEvent::Rune(' '));
  EXPECT_FALSE(f.iwr->IsChecked());
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_EQ(f.app.GetFocus(), f.iwr.get());
}

TEST(FormTest, InputFieldShowsPlaceholderInItsColourAndEditsByCharacters) {
  Fixture f;
  f.tone->SetPlaceholder(" e.g. 600");
  f.tone->SetPlaceholderTextColor(Color::Hex(0xFFFF00));
  f.tone->SetFieldWidth(12);
  f.app.Draw();
  EXPECT_EQ(f.screen->Text(22, 6, 9), " e.g. 600");
  EXPECT_EQ(f.screen->StyleAt(23, 6).fg, Color::Hex(0xFFFF00));
  f.app.SetFocus(f.tone.get());
  f.Type("a");
  f.app.HandleKey(KeyEvent::Rune(U'Ĉ'));
  f.Type("b");
  f.Key(Key::kLeft);
  f.Key(Key::kBackspace);
  EXPECT_EQ(f.tone->GetText(), "ab");
}

TEST(FormTest, InputFieldScrollsWideCharactersAndKeepsMarksOnTheirCharacter) {
  Fixture f;
  f.tone->SetFieldWidth(4);
  f.app.SetFocus(f.tone.get());
  f.tone->SetText("日本語日本語");  // 12 columns, the cursor at the end
  f.app.Draw();
  // The field shows columns 9..12: 本 is cut at the left edge and leaves a
  // blank; the last 語 stands just before the cursor.
  EXPECT_EQ(f.screen->Text(22, 6, 4), " 語 ");
  EXPECT_EQ(f.screen->cursor_x(), 25);
  // A shorter text scrolls back into view. e and a combining acute accent
  // take one column.
  f.tone->SetText("ae\u0301");
  f.app.Draw();
  EXPECT_EQ(f.screen->Text(22, 6, 3), "ae\u0301 ");
  EXPECT_EQ(f.screen->cursor_x(), 24);
  f.Key(Key::kLeft);  // before the e, never between the e and its accent
  EXPECT_EQ(f.tone->cursor(), 1u);
  f.Key(Key::kDelete);
  EXPECT_EQ(f.tone->GetText(), "a");
  f.tone->SetText("ae\u0301");
  f.Key(Key::kBackspace);
  EXPECT_EQ(f.tone->GetText(), "a");
}

}  // namespace
}  // namespace kivo::ui
