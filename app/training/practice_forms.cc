#include "app/training/practice_forms.h"

#include <memory>
#include <vector>

#include "app/shell/main_screen.h"
#include "app/shell/modal_frame.h"
#include "app/training/copy_session.h"
#include "app/training/drill_pages.h"
#include "app/training/form_page.h"
#include "app/training/history_access.h"
#include "app/training/koch_course.h"
#include "app/training/training_page.h"
#include "config/settings.h"
#include "history/history_store.h"
#include "practice/koch.h"
#include "practice/practice_form.h"
#include "practice/weak_chars.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/flex.h"
#include "ui/form.h"
#include "ui/input_field.h"
#include "ui/pages.h"
#include "ui/text_view.h"

namespace kivo::app {
namespace {

using practice::TextKind;

// The open form; UI thread only. The raw pointers are owned by the form,
// which lives as long as its page.
struct OpenForm {
  TextKind Kind = TextKind::kKoch;
  morse::IWRManager* Manager = nullptr;
  ui::InputField* Lesson = nullptr;
  ui::InputField* Minutes = nullptr;
  ui::InputField* Groups = nullptr;
  ui::InputField* Count = nullptr;
  std::shared_ptr<ui::TextView> Message;
  std::shared_ptr<ui::TextView> Characters;  // Koch: the lesson's characters
};

OpenForm& Form() {
  static OpenForm* form = new OpenForm();
  return *form;
}

std::vector<practice::CharacterRecord> WeakRecords() { return WeakRecordsForDrills(); }

// The Koch form's line of characters for the lesson typed so far (empty
// while it is not a lesson number).
void ShowLessonCharacters(const std::string& typed) {
  if (!Form().Characters) return;
  practice::TextRequest probe;
  std::vector<std::string> errors;
  const bool valid =
      practice::ApplyPracticeForm(TextKind::kKoch, {typed, "5", "5", ""}, &probe, &errors);
  Form().Characters->SetText(valid ? "[white]" + KochCharactersLine(probe.Lesson) + "[-]" : "");
}

void ShowMessage(const std::string& text) { ShowFormMessage(Form().Message.get(), {text}); }

std::string Title(TextKind kind) { return " " + std::string(practice::KindOf(kind).Title) + " "; }

std::string Text(const ui::InputField* field) { return field ? field->GetText() : ""; }

void Start() {
  OpenForm& f = Form();
  practice::PracticeFormFields fields{Text(f.Lesson), Text(f.Minutes), Text(f.Groups),
                                      Text(f.Count)};
  practice::TextRequest request;
  request.Kind = f.Kind;
  std::vector<std::string> errors;
  if (!practice::ApplyPracticeForm(f.Kind, fields, &request, &errors)) {
    ShowFormMessage(Form().Message.get(), errors);
    return;
  }
  request.Settings = config::CurrentSettings();
  request.Seed = practice::SeedFromClock();
  if (practice::KindOf(f.Kind).Takes(practice::kUsesHistory)) request.History = WeakRecords();
  std::string text;
  if (Status s = practice::GenerateText(request, &text); !s.ok()) {
    ShowMessage(s.message());
    return;
  }
  morse::IWRManager* manager = f.Manager;
  CopyExercise exercise;
  exercise.Kind = std::string(practice::TextKindName(request.Kind));
  exercise.KochLesson = f.Kind == TextKind::kKoch ? request.Lesson : 0;
  exercise.NewText = [request](std::string* out) mutable {
    request.Seed = practice::SeedFromClock();
    return practice::GenerateText(request, out);
  };
  if (f.Kind == TextKind::kKoch) {
    exercise.NextLesson = [](morse::IWRManager& m) { ShowPracticeForm(TextKind::kKoch, m); };
  }
  // The form goes once the key that started it is done with its widgets.
  MainApp()->Post([manager, text, exercise] {
    if (!Main().MainPages->HasPage(kPracticeFormPage)) return;
    Form() = OpenForm{};
    Main().MainPages->RemovePage(kPracticeFormPage);
    StartCopyPractice(*manager, text, exercise);
  });
}

// The Koch form's `i`: the new character of the lesson typed (or the
// current one) sounded with its letter shown, then the two newest side by
// side; listening only, back to the training page after.
void Introduce() {
  OpenForm& f = Form();
  practice::TextRequest probe;
  std::vector<std::string> errors;
  int lesson = CurrentKochLesson();
  if (practice::ApplyPracticeForm(TextKind::kKoch, {Text(f.Lesson), "5", "5", ""}, &probe,
                                  &errors)) {
    lesson = probe.Lesson;
  }
  morse::IWRManager* manager = f.Manager;
  CopyExercise exercise;
  exercise.Kind = "koch";
  exercise.ListenOnly = true;
  exercise.ListenTitle = "Introduce " + std::string(1, practice::KochCharacters(lesson).back());
  exercise.ListenHeading = KochIntroductionHeading(lesson);
  const std::string text = KochIntroductionText(lesson);
  MainApp()->Post([manager, text, exercise] {
    if (!Main().MainPages->HasPage(kPracticeFormPage)) return;
    Form() = OpenForm{};
    Main().MainPages->RemovePage(kPracticeFormPage);
    StartCopyPractice(*manager, text, exercise);
  });
}

}  // namespace

std::string PracticeEntryLabel(TextKind kind) {
  std::string label = Title(kind);
  label = label.substr(1, label.size() - 2);
  if (kind != TextKind::kKoch) return label;
  const int lesson = CurrentKochLesson();
  std::optional<int> best;
  if (history::HistoryStore* store = HistoryForShowing()) (void)store->KochBestScore(lesson, &best);
  label += "  [gray](lesson " + std::to_string(lesson);
  label += best ? ", best " + std::to_string(*best) + "%)" : ", not practised yet)";
  return label + "[white]";
}

void ShowPracticeForm(TextKind kind, morse::IWRManager& manager) {
  OpenForm& f = Form();
  f = OpenForm{};
  f.Kind = kind;
  f.Manager = &manager;
  std::shared_ptr<ui::Form> form = NewDialogForm(1);
  int rows = 0;
  auto field = [&form, &rows](const std::string& label, const std::string& text, int width) {
    rows += 2;
    return AddStartingField(*form, label, text, width, Start);
  };
  const practice::PracticeKind& k = practice::KindOf(kind);
  if (k.Takes(practice::kTakesLesson)) {
    f.Lesson = field("Lesson (1-40)", std::to_string(CurrentKochLesson()), 4);
    f.Lesson->SetChangedFunc(ShowLessonCharacters);
  }
  if (k.Takes(practice::kTakesMinutes)) {
    f.Minutes = field("Minutes (0.5-60)", "5", 6);
    f.Groups = field("Group length (5 or random)", "5", 7);
  }
  if (k.Takes(practice::kTakesCount))
    f.Count = field("Count (1-500)", std::to_string(k.DefaultCount), 5);
  form->AddButton("Start", [] { Start(); });
  applyFocusStyles(*form);
  f.Message = NewFormNote();
  const int characters_rows = kind == TextKind::kKoch ? 3 : 0;
  if (kind == TextKind::kKoch) {
    f.Characters = NewFormNote();
    ShowLessonCharacters(Text(f.Lesson));
  }
  if (practice::KindOf(kind).Takes(practice::kUsesHistory)) {
    practice::TextRequest probe;
    probe.Kind = kind;
    probe.Settings = config::CurrentSettings();
    probe.History = WeakRecords();
    std::string text;
    if (Status s = practice::GenerateText(probe, &text);
        !s.ok() &&
        (s.message() == practice::kNoHistoryYet || s.message() == practice::kTooFewSends)) {
      ShowMessage(s.message());
    } else if (s.ok()) {
      f.Message->SetText("[gray]" + std::string(practice::kWeakChosenBy) + "[-]");
    }
  }
  FormPage page;
  page.Name = kPracticeFormPage;
  page.Title = Title(kind);
  page.Form = form;
  page.FormRows = rows;
  page.Note = f.Characters;
  page.NoteRows = characters_rows;
  page.Message = f.Message;
  page.Footer = kind == TextKind::kKoch ? "[yellow]Enter start  i introduce  Esc back[-]"
                                        : "[yellow]Enter start  Esc back[-]";
  page.Width = 46;
  page.Height = rows + 10 + characters_rows;
  OpenFormPage(page);
}

std::optional<ui::KeyEvent> HandlePracticeFormKey(const ui::KeyEvent& event) {
  if (event.IsRune(U'i') && Form().Kind == TextKind::kKoch && Form().Manager != nullptr) {
    Introduce();
    return std::nullopt;
  }
  if (event.Key == ui::Key::kEscape) {
    Form() = OpenForm{};
    Main().MainPages->RemovePage(kPracticeFormPage);
    ReturnToTrainingPage();
    return std::nullopt;
  }
  return event;
}

}  // namespace kivo::app
