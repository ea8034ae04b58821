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
  std::shared_ptr<MemoryScreen> Screen = std::make_shared<MemoryScreen>(40, 20);
  Application App;
  std::shared_ptr<ui::Form> Form = std::make_shared<ui::Form>();
  std::shared_ptr<DropDown> Mode;
  std::shared_ptr<InputField> Speed;
  std::shared_ptr<Checkbox> IWR;
  std::shared_ptr<InputField> Tone;
  std::string Pressed;

  Fixture() {
    Form->SetFieldTextColor(Color::Hex(0xFFFFFF));
    Form->SetFieldBackgroundColor(kBlack);
    Mode = Form->AddDropDown("Mode", {"Standard", "Farnsworth", "Wordsworth"}, 0, nullptr);
    Speed = Form->AddInputField("Character Speed (wpm)", "20", 6, SpeedText, nullptr);
    IWR = Form->AddCheckbox("Use IWR", false, nullptr);
    Tone = Form->AddInputField("Tone (Hz)", "", 5, nullptr, nullptr);
    Form->AddButton("Save", [this] { Pressed += "Save "; });
    Form->AddButton("Reset", [this] { Pressed += "Reset "; });
    // Focus colours on every input field, as the dialogs install them.
    for (int i = 0; i < Form->ItemCount(); ++i) {
      if (auto* field = dynamic_cast<InputField*>(Form->GetItem(i))) {
        field->SetFocusFunc([field] { field->SetFieldBackgroundColor(kGreen); });
        field->SetBlurFunc([field] { field->SetFieldBackgroundColor(kBlack); });
      }
    }
    App.SetScreen(Screen);
    App.SetRoot(Form);
    App.SetFocus(Form.get());
    App.Draw();
  }
  void Key(Key k) { App.HandleKey(KeyEvent::Special(k)); }
  void Type(std::string_view s) {
    for (char c : s) App.HandleKey(KeyEvent::OfRune(static_cast<unsigned char>(c)));
  }
};

TEST(FormTest, LaysOutLabelsFieldsAndButtonsWithPadding) {
  Fixture f;
  // Fields line up after the widest label and one blank; one empty row
  // between items, one before the buttons.
  EXPECT_EQ(f.Screen->Text(0, 0, 36), "Mode                  Standard   ▼  ");
  EXPECT_EQ(f.Screen->Text(0, 2, 28), "Character Speed (wpm) 20    ");
  EXPECT_EQ(f.Screen->Text(0, 4, 25), "Use IWR               [ ]");
  EXPECT_EQ(f.Screen->Text(0, 8, 19), "  Save      Reset  ");
  f.Form->SetItemPadding(0);
  f.App.Draw();
  EXPECT_EQ(f.Screen->Text(0, 1, 24), "Character Speed (wpm) 20");
  EXPECT_EQ(f.Screen->Text(0, 5, 8), "  Save  ");
}

TEST(FormTest, TabBacktabAndEnterMoveThroughItemsAndButtons) {
  Fixture f;
  EXPECT_EQ(f.App.GetFocus(), f.Mode.get());
  f.Key(Key::kTab);
  EXPECT_EQ(f.App.GetFocus(), f.Speed.get());
  f.Key(Key::kEnter);  // an input field leaves Enter to the form
  EXPECT_EQ(f.App.GetFocus(), f.IWR.get());
  f.Key(Key::kDown);
  f.Key(Key::kTab);
  EXPECT_EQ(f.App.GetFocus(), f.Form->GetButton(0));
  f.Key(Key::kRight);
  EXPECT_EQ(f.App.GetFocus(), f.Form->GetButton(1));
  f.Key(Key::kEnter);
  EXPECT_EQ(f.Pressed, "Reset ");
  f.Key(Key::kTab);  // round to the first item
  EXPECT_EQ(f.App.GetFocus(), f.Mode.get());
  f.Key(Key::kBacktab);
  EXPECT_EQ(f.App.GetFocus(), f.Form->GetButton(1));
  f.Key(Key::kBacktab);
  f.Key(Key::kBacktab);
  EXPECT_EQ(f.App.GetFocus(), f.Tone.get());
}

TEST(FormTest, FocusActionsColourTheFocusedFieldOnly) {
  Fixture f;
  f.Key(Key::kTab);
  f.App.Draw();
  EXPECT_EQ(f.Screen->StyleAt(22, 2).Bg, kGreen);
  EXPECT_EQ(f.Screen->StyleAt(22, 6).Bg, kBlack);
  f.Key(Key::kTab);
  f.Key(Key::kTab);
  f.App.Draw();
  EXPECT_EQ(f.Screen->StyleAt(22, 2).Bg, kBlack);
  EXPECT_EQ(f.Screen->StyleAt(22, 6).Bg, kGreen);
}

TEST(FormTest, AcceptFunctionRefusesAKeystroke) {
  Fixture f;
  f.Key(Key::kTab);
  f.Type("x");  // "20x" is not a number
  EXPECT_EQ(f.Speed->GetText(), "20");
  f.Type(".5");
  EXPECT_EQ(f.Speed->GetText(), "20.5");
  f.Type(".");  // a second point
  EXPECT_EQ(f.Speed->GetText(), "20.5");
  f.App.HandleKey(KeyEvent::Paste("abc"));
  EXPECT_EQ(f.Speed->GetText(), "20.5");
  f.Key(Key::kBackspace);
  f.Key(Key::kBackspace);
  f.Key(Key::kBackspace);
  f.Key(Key::kBackspace);
  EXPECT_EQ(f.Speed->GetText(), "");
  f.Type(".");
  EXPECT_EQ(f.Speed->GetText(), ".");
}

TEST(FormTest, DropDownOpensWithEnterOrSpaceAndChoosesAnOption) {
  Fixture f;
  std::string chosen;
  f.Mode->SetSelectedFunc(
      [&](const std::string& text, int index) { chosen = text + "/" + std::to_string(index); });
  f.Key(Key::kEnter);
  EXPECT_TRUE(f.Mode->IsOpen());
  f.App.Draw();
  EXPECT_EQ(f.Screen->Text(22, 2, 10), "Farnsworth");  // the list lies over the form
  f.Key(Key::kDown);
  f.Key(Key::kDown);
  f.Key(Key::kEnter);
  EXPECT_FALSE(f.Mode->IsOpen());
  EXPECT_EQ(chosen, "Wordsworth/2");
  EXPECT_EQ(f.Mode->CurrentIndex(), 2);
  EXPECT_EQ(f.App.GetFocus(), f.Mode.get());  // choosing does not move on
  f.App.HandleKey(KeyEvent::OfRune(' '));
  f.Key(Key::kUp);
  f.App.HandleKey(KeyEvent::OfRune(' '));
  EXPECT_EQ(f.Mode->CurrentText(), "Farnsworth");
  f.Mode->SetCurrentOption(7);
  EXPECT_EQ(f.Mode->CurrentIndex(), -1);
}

TEST(FormTest, CheckboxTogglesWithEnterAndSpace) {
  Fixture f;
  std::vector<bool> changes;
  f.IWR->SetChangedFunc([&](bool on) { changes.push_back(on); });
  f.App.SetFocus(f.IWR.get());
  f.Key(Key::kEnter);
  f.App.Draw();
  EXPECT_EQ(f.Screen->Text(22, 4, 3), "[X]");
  f.App.HandleKey(KeyEvent::OfRune(' '));
  EXPECT_FALSE(f.IWR->IsChecked());
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_EQ(f.App.GetFocus(), f.IWR.get());
}

TEST(FormTest, InputFieldShowsPlaceholderInItsColourAndEditsByCharacters) {
  Fixture f;
  f.Tone->SetPlaceholder(" e.g. 600");
  f.Tone->SetPlaceholderTextColor(Color::Hex(0xFFFF00));
  f.Tone->SetFieldWidth(12);
  f.App.Draw();
  EXPECT_EQ(f.Screen->Text(22, 6, 9), " e.g. 600");
  EXPECT_EQ(f.Screen->StyleAt(23, 6).Fg, Color::Hex(0xFFFF00));
  f.App.SetFocus(f.Tone.get());
  f.Type("a");
  f.App.HandleKey(KeyEvent::OfRune(U'Ĉ'));
  f.Type("b");
  f.Key(Key::kLeft);
  f.Key(Key::kBackspace);
  EXPECT_EQ(f.Tone->GetText(), "ab");
}

TEST(FormTest, InputFieldScrollsWideCharactersAndKeepsMarksOnTheirCharacter) {
  Fixture f;
  f.Tone->SetFieldWidth(4);
  f.App.SetFocus(f.Tone.get());
  f.Tone->SetText("日本語日本語");  // 12 columns, the cursor at the end
  f.App.Draw();
  // The field shows columns 9..12: 本 is cut at the left edge and leaves a
  // blank; the last 語 stands just before the cursor.
  EXPECT_EQ(f.Screen->Text(22, 6, 4), " 語 ");
  EXPECT_EQ(f.Screen->cursor_x(), 25);
  // A shorter text scrolls back into view. e and a combining acute accent
  // take one column.
  f.Tone->SetText("ae\u0301");
  f.App.Draw();
  EXPECT_EQ(f.Screen->Text(22, 6, 3), "ae\u0301 ");
  EXPECT_EQ(f.Screen->cursor_x(), 24);
  f.Key(Key::kLeft);  // before the e, never between the e and its accent
  EXPECT_EQ(f.Tone->cursor(), 1u);
  f.Key(Key::kDelete);
  EXPECT_EQ(f.Tone->GetText(), "a");
  f.Tone->SetText("ae\u0301");
  f.Key(Key::kBackspace);
  EXPECT_EQ(f.Tone->GetText(), "a");
}

}  // namespace
}  // namespace kivo::ui
