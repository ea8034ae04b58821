#include "app/training/sprint_drill.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "app/shell/main_screen.h"
#include "app/shell/modal_frame.h"
#include "app/training/copy_record.h"
#include "app/training/drill_pages.h"
#include "app/training/form_page.h"
#include "app/training/full_page.h"
#include "app/training/history_access.h"
#include "app/training/koch_course.h"
#include "app/training/sprint_text.h"
#include "app/training/training_page.h"
#include "base/file_io.h"
#include "base/utf8.h"
#include "base/worker.h"
#include "config/settings.h"
#include "drills/drill_forms.h"
#include "drills/drill_sound.h"
#include "drills/sprint_calls.h"
#include "drills/sprint_rules.h"
#include "history/history_store.h"
#include "morse/audio_stream.h"
#include "morse/code_table.h"
#include "morse/signal_generator.h"
#include "morse/timing.h"
#include "practice/random.h"
#include "practice/sendable.h"
#include "practice/text_request.h"
#include "ui/application.h"
#include "ui/flex.h"
#include "ui/form.h"
#include "ui/input_field.h"
#include "ui/pages.h"
#include "ui/text_view.h"

namespace kivo::app {
namespace {

using Clock = std::chrono::steady_clock;

struct SprintForm {
  ui::InputField* StartWpm = nullptr;
  ui::InputField* StepWpm = nullptr;
  ui::InputField* CallsFile = nullptr;
  ui::InputField* Seed = nullptr;
  std::shared_ptr<ui::TextView> Message;
};

// The run in progress; UI thread only.
struct SprintRun {
  drills::SprintOptions Options;
  uint64_t Seed = 0;
  std::vector<std::string> Calls;
  size_t Next = 0;  // index of the call now asked
  std::unique_ptr<drills::SprintTally> Tally;
  config::UserSettings Settings;
  std::shared_ptr<const morse::CodeTables> Tables;
  std::unique_ptr<morse::SignalGenerator> Generator;  // clean, no impairment
  bool Replayed = false;
  bool Waiting = false;  // between an answer and the next call
  // The last answer's note: it stays under the next call until that is
  // answered, so a miss can be read at leisure (the pause alone is short).
  std::string LastNote;
  std::optional<int> BestBefore;
  Clock::time_point Started;
  std::chrono::system_clock::time_point StartedWall;
  std::shared_ptr<ui::TextView> Info;
  std::shared_ptr<ui::InputField> Entry;
  std::shared_ptr<ui::TextView> Status;
  bool SoundLost = false;  // ended because a call could not sound
};

SprintForm& Form() {
  static SprintForm* form = new SprintForm();
  return *form;
}

SprintRun& Run() {
  static SprintRun* run = new SprintRun();
  return *run;
}

// Each call is heard this long after the answer to the one before.
constexpr std::chrono::milliseconds kNextCallPause{700};
uint64_t g_generation = 0;  // UI thread only: drops the pause of a run left

// False when nothing could sound (the device went away during the run).
bool Play(const std::string& call, int wpm) {
  SprintRun& r = Run();
  config::UserSettings s = r.Settings;
  s.CharacterSpeed = wpm;
  s.EffectiveSpeed = wpm;
  return morse::StartSound(
             drills::RenderDrillSound(call, morse::GetTiming(false, s), *r.Tables, *r.Generator)
                 .Blocks) != nullptr;
}

void Finish();

// Plays the call now asked; without sound the run ends there, the call
// that could not sound counting for nothing.
void PlayOrEnd() {
  SprintRun& r = Run();
  if (Play(r.Calls[r.Next], r.Tally->wpm())) return;
  r.SoundLost = true;
  Finish();
}

void ShowInfo(const std::string& note) {
  SprintRun& r = Run();
  if (r.Info) r.Info->SetText("\n" + SprintLiveText(*r.Tally, r.Next, r.Calls.size(), note));
}

void AskNext() {
  SprintRun& r = Run();
  r.Waiting = false;
  if (r.Next >= r.Calls.size()) {
    Finish();
    return;
  }
  r.Replayed = false;
  if (r.Entry) r.Entry->SetText("");
  ShowInfo(r.LastNote);
  PlayOrEnd();
}

void AfterPause() {
  const uint64_t generation = g_generation;
  worker::Start("sprint pause", [generation] {
    std::this_thread::sleep_for(kNextCallPause);
    if (ui::Application* app = MainApp()) {
      app->Post([generation] {
        if (generation == g_generation && Main().MainPages->FrontPageName() == kSprintPage) {
          AskNext();
        }
      });
    }
  });
}

void Submit() {
  SprintRun& r = Run();
  if (r.Waiting || r.Next >= r.Calls.size()) return;
  const std::string typed = r.Entry ? r.Entry->GetText() : "";
  const drills::SprintAnswer& a = r.Tally->Answer(r.Calls[r.Next], typed, r.Replayed);
  r.Waiting = true;
  r.LastNote = SprintAnswerNote(a);
  ShowInfo(r.LastNote);
  ++r.Next;
  AfterPause();
}

void Replay() {
  SprintRun& r = Run();
  if (r.Waiting || r.Replayed || r.Next >= r.Calls.size()) return;
  r.Replayed = true;
  ShowInfo("[yellow]Played again: half points[-]");
  PlayOrEnd();
}

std::string SourceName(const drills::SprintOptions& o) {
  return o.CallsFile.empty() ? "generator" : o.CallsFile;
}

void Finish() {
  SprintRun& r = Run();
  ++g_generation;
  Main().MainPages->RemovePage(kSprintPage);
  const drills::SprintTally& t = *r.Tally;
  if (!t.answers().empty()) {
    history::SessionRecord record;
    record.StartedAt = UtcText(r.StartedWall);
    record.Seconds = std::chrono::duration<double>(Clock::now() - r.Started).count();
    record.Kind = "sprint";
    record.CharacterWpm = t.start_wpm();
    record.EffectiveWpm = t.start_wpm();
    history::SprintRunRecord run;
    run.StartWpm = t.start_wpm();
    run.StepWpm = r.Options.StepWpm;
    run.Seed = static_cast<int64_t>(r.Seed);
    run.Source = SourceName(r.Options);
    run.Total = t.total();
    run.TopWpm = t.top_wpm();
    for (const drills::SprintAnswer& a : t.answers())
      run.Calls.push_back({a.Call, a.Typed, a.Wpm, a.Right, a.Replayed, a.Points});
    history::DrillRecord drill;
    drill.Sprint = std::move(run);
    (void)RecordDrillInHistory(record, drill);
  }
  OpenFullPage(kSprintResultPage, "Callsign Sprint Result",
               TextPage((r.SoundLost ? std::string("[yellow]") + drills::kDrillSoundLost + "[-]\n\n"
                                     : std::string()) +
                        SprintResultText(t, r.Seed, r.BestBefore)),
               " [#00FF00]Esc[white] back", nullptr);
  r.Info.reset();
  r.Entry.reset();
}

// The current settings in Standard timing: each call is sent at the
// sprint's own speed, its gaps too.
config::UserSettings SprintSettings() {
  config::UserSettings settings = config::CurrentSettings();
  settings.UseStandard = true;
  settings.UseFarnsworth = false;
  settings.UseWordsworth = false;
  return settings;
}

void ShowMessage(const std::string& text) { ShowFormMessage(Form().Message.get(), {text}); }

std::string Text(const ui::InputField* field) { return field ? field->GetText() : ""; }

void Begin() {
  SprintForm& f = Form();
  drills::SprintOptions options;
  std::vector<std::string> errors;
  if (!drills::ApplySprintForm({Text(f.StartWpm), Text(f.StepWpm), Text(f.CallsFile), Text(f.Seed)},
                               &options, &errors)) {
    ShowFormMessage(Form().Message.get(), errors);
    return;
  }
  if (!morse::AudioReady.load()) {
    ShowMessage(drills::kDrillNeedsSound);
    return;
  }
  const config::UserSettings settings = SprintSettings();
  auto tables = morse::LiveCodeTables();
  const practice::SendableCheck check(settings, *tables);
  std::vector<std::string> list;
  if (!options.CallsFile.empty()) {
    std::string text;
    // The file the learner named is opened as named: reading it is the job.
    if (Status s = base::ReadWholeFile(options.CallsFile, &text); !s.ok()) {
      ShowMessage("Cannot read " + options.CallsFile + ": " + s.message());
      return;
    }
    list = drills::ParseCallList(text, check);
    if (list.empty()) {
      ShowMessage(std::string(drills::kNoUsableCalls));
      return;
    }
  }
  const uint64_t seed = options.Seed.value_or(practice::SeedFromClock() % 1000000000);
  std::vector<std::string> calls;
  if (Status s = drills::SprintCalls(drills::kSprintCalls, seed, list, check, &calls); !s.ok()) {
    ShowMessage(s.message());
    return;
  }
  std::optional<int> best;
  if (history::HistoryStore* store = HistoryForReading())
    (void)store->SprintBestScore(options.StartWpm, &best);
  // The form goes once the key that started it is done with its widgets.
  MainApp()->Post([options, calls, seed, best] {
    if (!Main().MainPages->HasPage(kSprintFormPage)) return;
    Form() = SprintForm{};
    Main().MainPages->RemovePage(kSprintFormPage);
    StartSprintDrill(options, calls, seed, best);
  });
}

}  // namespace

void StartSprintDrill(const drills::SprintOptions& options, const std::vector<std::string>& calls,
                      uint64_t seed, std::optional<int> best_before) {
  {
    SprintRun& r = Run();
    r = SprintRun{};
    r.Options = options;
    r.Seed = seed;
    r.Calls = calls;
    r.Settings = SprintSettings();
    r.Tables = morse::LiveCodeTables();
    r.Generator = std::make_unique<morse::SignalGenerator>();
    r.BestBefore = best_before;
    r.Tally = std::make_unique<drills::SprintTally>(options.StartWpm, options.StepWpm);
    r.Started = Clock::now();
    r.StartedWall = std::chrono::system_clock::now();
    ++g_generation;
    auto body = std::make_shared<ui::Flex>(ui::Flex::Direction::kVertical);
    r.Info = TextPage("");
    r.Info->SetTextAlign(ui::Align::kCenter);
    r.Entry = std::make_shared<ui::InputField>();
    r.Entry->SetLabel("Call: ");
    r.Entry->SetFieldWidth(16);
    // Only what a call can hold: characters with a Morse code, and the
    // brackets of a prosign. Anything else could not be a right answer.
    r.Entry->SetAcceptFunc([tables = r.Tables](const std::string& text, char32_t) {
      for (char32_t cp : utf8::Decode(text)) {
        if (cp != U'<' && cp != U'>' && tables->CodeOf(utf8::ToUpper(cp)) == nullptr) return false;
      }
      return true;
    });
    body->AddItem(r.Info, 0, 1, false);
    body->AddItem(r.Entry, 1, 0, true);
    OpenFullPage(kSprintPage, "Callsign Sprint", body,
                 " Type the call  [#00FF00]Enter[white] send  [#00FF00]F6[white] again (half "
                 "points)  [#00FF00]Esc[white] end",
                 &r.Status);
    Main().MainApp->SetFocus(r.Entry.get());
  }
  AskNext();
}

void ShowSprintForm() {
  SprintForm& f = Form();
  f = SprintForm{};
  std::shared_ptr<ui::Form> form = NewDialogForm(1);
  auto field = [&form](const std::string& label, const std::string& text, int width) {
    return AddStartingField(*form, label, text, width, Begin);
  };
  const int wpm = static_cast<int>(config::CurrentSettings().CharacterSpeed + 0.5);
  f.StartWpm = field("Start speed (wpm, 10-250)", std::to_string(std::clamp(wpm, 10, 250)), 5);
  f.StepWpm = field("Step (wpm, 1-10)", "1", 4);
  f.CallsFile = field("Calls file (empty: generated)", "", 24);
  f.Seed = field("Seed (empty: new calls)", "", 11);
  form->AddButton("Start", [] { Begin(); });
  applyFocusStyles(*form);
  const int rows = 2 * 4;
  f.Message = NewFormNote();
  FormPage page;
  page.Name = kSprintFormPage;
  page.Title = " Callsign sprint ";
  page.Form = form;
  page.FormRows = rows;
  page.Message = f.Message;
  page.Footer = "[yellow]Enter start  Esc back[-]";
  page.Width = 60;
  page.Height = rows + 10;
  OpenFormPage(page);
}

std::optional<ui::KeyEvent> HandleSprintKey(const ui::KeyEvent& event) {
  const std::string front = Main().MainPages->FrontPageName();
  if (front == kSprintPage) {
    if (event.Key == ui::Key::kEscape) {
      Finish();
      return std::nullopt;
    }
    if (event.Key == ui::Key::kEnter) {
      Submit();
      return std::nullopt;
    }
    if (event.Key == ui::Key::kF6) {
      Replay();
      return std::nullopt;
    }
    if (Run().Waiting) return std::nullopt;
    return event;
  }
  if (event.Key == ui::Key::kEscape) {
    if (front == kSprintFormPage) Form() = SprintForm{};
    CloseTrainingSubpage(front);
    return std::nullopt;
  }
  return event;
}

}  // namespace kivo::app
