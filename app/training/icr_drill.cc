#include "app/training/icr_drill.h"

#include <atomic>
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
#include "app/training/icr_text.h"
#include "app/training/koch_course.h"
#include "app/training/training_page.h"
#include "base/utf8.h"
#include "base/worker.h"
#include "config/settings.h"
#include "drills/drill_forms.h"
#include "drills/drill_sound.h"
#include "drills/icr_draw.h"
#include "drills/icr_session.h"
#include "drills/icr_sets.h"
#include "history/history_store.h"
#include "morse/audio_stream.h"
#include "morse/code_table.h"
#include "morse/signal_generator.h"
#include "morse/timing.h"
#include "practice/random.h"
#include "practice/sendable.h"
#include "practice/text_request.h"
#include "ui/application.h"
#include "ui/drop_down.h"
#include "ui/flex.h"
#include "ui/form.h"
#include "ui/input_field.h"
#include "ui/pages.h"
#include "ui/text_view.h"

namespace kivo::app {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// After a right answer the next character follows this much later; a
// missed one stays on the screen this long after its second sounding.
constexpr milliseconds kNextPause{400};
constexpr milliseconds kReviewPause{900};
// The clock worker sleeps until the drill's next moment (a time-out, the end
// of a pause, the seconds left), looking again at least this often in case
// the moment was brought forward.
constexpr milliseconds kClockSlice{20};
constexpr milliseconds kScreenTick{250};

enum class Phase { kListening, kReview, kPause, kOver };

// The form's fields; owned by the form's page.
struct IcrForm {
  ui::DropDown* Set = nullptr;
  ui::InputField* Wpm = nullptr;
  ui::InputField* Limit = nullptr;
  ui::InputField* Minutes = nullptr;
  ui::InputField* Characters = nullptr;
  std::shared_ptr<ui::TextView> Message;
};

// The drill in progress; UI thread only.
struct IcrRun {
  drills::IcrOptions Options;
  std::unique_ptr<drills::IcrDrawer> Drawer;
  config::UserSettings Settings;  // timed at the drill's speed
  std::shared_ptr<const morse::CodeTables> Tables;
  std::unique_ptr<morse::SignalGenerator> Generator;  // clean, no impairment
  std::vector<drills::IcrResponse> Responses;
  Phase State = Phase::kOver;
  std::string Current;
  std::shared_ptr<morse::AudioPlayer> Player;
  int64_t EndSample = 0;
  Clock::time_point Until;  // end of a pause or a review
  Clock::time_point Started;
  std::chrono::system_clock::time_point StartedWall;
  std::string Shown;  // the character and the note of a miss
  std::shared_ptr<ui::TextView> Big;
  std::shared_ptr<ui::TextView> Live;
  bool SoundLost = false;  // ended because nothing could sound
};

IcrForm& Form() {
  static IcrForm* form = new IcrForm();
  return *form;
}

IcrRun& Run() {
  static IcrRun* run = new IcrRun();
  return *run;
}

// The clock worker of the open drill page: while `g_clock_run` holds the
// drill's number, posts a tick whenever the moment in g_wake_at (steady
// clock nanoseconds) has come. The UI thread sets both.
std::atomic<uint64_t> g_clock_run{0};
std::atomic<int64_t> g_wake_at{0};
uint64_t g_runs = 0;  // UI thread only

void Tick(uint64_t run);

void WakeAt(Clock::time_point at) { g_wake_at.store(at.time_since_epoch().count()); }

void StartClock(uint64_t run) {
  g_clock_run.store(run);
  worker::Start("drill clock", [run] {
    while (g_clock_run.load() == run) {
      const int64_t due = g_wake_at.load();
      const int64_t now = Clock::now().time_since_epoch().count();
      if (now < due) {
        // Until the moment, but no longer than a slice: the UI thread may
        // bring the moment forward meanwhile.
        std::this_thread::sleep_for(
            std::min<Clock::duration>(Clock::duration(due - now), kClockSlice));
        continue;
      }
      // Once per moment: the tick sets the next one.
      g_wake_at.store(INT64_MAX);
      if (ui::Application* app = MainApp()) app->Post([run] { Tick(run); });
    }
  });
}

void StopClock() { g_clock_run.store(0); }

std::string TimeLeft() {
  const IcrRun& r = Run();
  return drills::IcrLeftText(r.Options, r.Responses.size(), Clock::now() - r.Started);
}

void ShowState() {
  IcrRun& r = Run();
  if (r.Big) r.Big->SetText("\n\n[::b]" + r.Shown + "[::-]");
  // Laid out for the line's width: a narrow screen keeps the time left.
  if (r.Live) {
    r.Live->SetTextForWidth([responses = r.Responses, left = TimeLeft()](int width) {
      return " " + IcrLiveLine(responses, left, width - 1);
    });
  }
}

bool SessionDone() {
  const IcrRun& r = Run();
  return drills::IcrSessionOver(r.Options, r.Responses.size(), Clock::now() - r.Started);
}

// Plays the current character; the answer is awaited from now on.
void Sound() {
  IcrRun& r = Run();
  const drills::DrillSound sound = drills::RenderDrillSound(
      r.Current, morse::GetTiming(false, r.Settings), *r.Tables, *r.Generator);
  r.EndSample = sound.EndSample;
  r.Player = morse::StartSound(sound.Blocks);
}

void Finish();

void NextCharacter() {
  IcrRun& r = Run();
  if (SessionDone()) {
    Finish();
    return;
  }
  r.Current = r.Drawer->Next();
  r.Shown = "?";
  r.State = Phase::kListening;
  Sound();
  ShowState();
  WakeAt(Clock::now() + milliseconds(20));
}

// When the current character's last element left the device; empty while
// the device has not taken its sound yet.
std::optional<Clock::time_point> CharacterEnd() {
  const IcrRun& r = Run();
  if (!r.Player) return std::nullopt;
  return r.Player->SampleTime(r.EndSample);
}

void Answer(int ms, bool right, const std::string& typed) {
  IcrRun& r = Run();
  r.Drawer->Record(ms, right);
  r.Responses.push_back({r.Current, ms, right});
  if (right) {
    r.Shown = "[#00FF00]" + r.Current + "[-]";
    r.State = Phase::kPause;
    r.Until = Clock::now() + kNextPause;
  } else {
    r.Shown = "[yellow]" + r.Current + "[-]  " +
              (typed.empty() ? "[red](too slow)[-]" : "[red](you typed " + typed + ")[-]");
    r.State = Phase::kReview;
    Sound();
    r.Until = Clock::time_point::max();
  }
  ShowState();
  WakeAt(Clock::now() + milliseconds(20));
}

void Tick(uint64_t run) {
  if (run != g_clock_run.load()) return;
  IcrRun& r = Run();
  const Clock::time_point now = Clock::now();
  Clock::time_point next = now + kScreenTick;
  switch (r.State) {
    case Phase::kListening:
      if (auto end = CharacterEnd()) {
        const auto limit = milliseconds(r.Options.LimitMs);
        if (now >= *end + limit) {
          Answer(r.Options.LimitMs, false, "");
          return;
        }
        next = std::min(next, *end + limit);
      } else if (r.Player == nullptr) {
        // No sound device (gone since the drill began): nothing was heard,
        // so nothing is answered; the drill ends with what it has.
        r.SoundLost = true;
        Finish();
        return;
      } else {
        next = now + milliseconds(10);
      }
      break;
    case Phase::kReview:
      if (r.Until == Clock::time_point::max() && (!r.Player || !r.Player->IsPlaying())) {
        r.Until = now + kReviewPause;
      }
      if (now >= r.Until) {
        NextCharacter();
        return;
      }
      next = std::min(next, r.Until == Clock::time_point::max() ? now + milliseconds(20) : r.Until);
      break;
    case Phase::kPause:
      if (now >= r.Until) {
        NextCharacter();
        return;
      }
      next = std::min(next, r.Until);
      break;
    case Phase::kOver:
      return;
  }
  ShowState();
  WakeAt(next);
}

void KeyAnswer(char32_t rune, Clock::time_point pressed) {
  IcrRun& r = Run();
  if (r.State != Phase::kListening) return;
  const auto end = CharacterEnd();
  // A key before the device has taken the sound cannot be an answer to it.
  if (!end) return;
  const drills::IcrJudgement j = drills::JudgeIcrKey(utf8::ToUpper(utf8::Encode(rune)), r.Current,
                                                     pressed - *end, r.Options.LimitMs);
  Answer(j.Ms, j.Right, j.Typed);
}

history::SessionRecord Record() {
  const IcrRun& r = Run();
  history::SessionRecord record;
  record.StartedAt = UtcText(r.StartedWall);
  record.Seconds = std::chrono::duration<double>(Clock::now() - r.Started).count();
  record.Kind = "icr";
  record.CharacterWpm = r.Options.Wpm;
  record.EffectiveWpm = r.Options.Wpm;
  return record;
}

void Finish() {
  IcrRun& r = Run();
  StopClock();
  r.State = Phase::kOver;
  r.Player.reset();
  Main().MainPages->RemovePage(kIcrPage);
  if (!r.Responses.empty()) {
    history::DrillRecord drill;
    for (const drills::IcrResponse& x : r.Responses)
      drill.Responses.push_back({x.Character, x.Ms, x.Correct});
    (void)RecordDrillInHistory(Record(), drill);
  }
  // The bars are as long as the page is wide: laid out again on a resize.
  std::shared_ptr<ui::TextView> result = TextPage("");
  result->SetTextForWidth([responses = r.Responses, lost = r.SoundLost](int page_width) {
    return (lost ? std::string("[yellow]") + drills::kDrillSoundLost + "[-]\n\n" : "") +
           IcrResultText(responses, std::max(30, page_width - 2));
  });
  OpenFullPage(kIcrResultPage, "Instant Recognition Result", result, " [#00FF00]Esc[white] back",
               nullptr);
  r.Big.reset();
  r.Live.reset();
}

// The current settings with every element timed at `wpm` (Standard timing):
// what the drill sends and what it checks the characters against.
config::UserSettings DrillSettings(int wpm) {
  config::UserSettings settings = config::CurrentSettings();
  settings.CharacterSpeed = wpm;
  settings.EffectiveSpeed = wpm;
  settings.UseStandard = true;
  settings.UseFarnsworth = false;
  settings.UseWordsworth = false;
  return settings;
}

void ShowMessage(const std::string& text) { ShowFormMessage(Form().Message.get(), {text}); }

std::string Text(const ui::InputField* field) { return field ? field->GetText() : ""; }

void Begin() {
  IcrForm& f = Form();
  drills::IcrOptions options;
  options.Set = drills::kIcrSets[std::max(0, f.Set ? f.Set->CurrentIndex() : 0)];
  std::vector<std::string> errors;
  if (!drills::ApplyIcrForm({Text(f.Wpm), Text(f.Limit), Text(f.Minutes), Text(f.Characters)},
                            &options, &errors)) {
    ShowFormMessage(Form().Message.get(), errors);
    return;
  }
  if (!morse::AudioReady.load()) {
    ShowMessage(drills::kDrillNeedsSound);
    return;
  }
  const config::UserSettings settings = DrillSettings(options.Wpm);
  auto tables = morse::LiveCodeTables();
  const practice::SendableCheck check(settings, *tables);
  std::vector<std::string> characters = drills::IcrCharacters(
      options.Set, CurrentKochLesson(),
      options.Set == drills::IcrSet::kWeak ? WeakRecordsForDrills()
                                           : std::vector<practice::CharacterRecord>{},
      check);
  if (characters.empty()) {
    ShowMessage(options.Set == drills::IcrSet::kWeak
                    ? std::string(practice::kNoHistoryYet)
                    : "None of these characters can be sent with the current character set");
    return;
  }
  // The form goes once the key that started it is done with its widgets.
  MainApp()->Post([options, characters] {
    if (!Main().MainPages->HasPage(kIcrFormPage)) return;
    Form() = IcrForm{};
    Main().MainPages->RemovePage(kIcrFormPage);
    StartIcrDrill(options, characters, practice::SeedFromClock());
  });
}

}  // namespace

void StartIcrDrill(const drills::IcrOptions& options, const std::vector<std::string>& characters,
                   uint64_t seed) {
  const config::UserSettings settings = DrillSettings(options.Wpm);
  IcrRun& r = Run();
  r = IcrRun{};
  r.Options = options;
  r.Settings = settings;
  r.Tables = morse::LiveCodeTables();
  r.Generator = std::make_unique<morse::SignalGenerator>();
  r.Drawer = std::make_unique<drills::IcrDrawer>(characters, options.LimitMs, seed);
  r.Started = Clock::now();
  r.StartedWall = std::chrono::system_clock::now();
  r.Big = TextPage("");
  r.Big->SetTextAlign(ui::Align::kCenter);
  OpenFullPage(kIcrPage, "Instant Character Recognition", r.Big,
               " Type the character you hear   [#00FF00]Esc[white] end", &r.Live);
  StartClock(++g_runs);
  NextCharacter();
}

void AnswerIcrKeyAt(char32_t rune, std::chrono::steady_clock::time_point pressed) {
  KeyAnswer(rune, pressed);
}

void ShowIcrForm() {
  IcrForm& f = Form();
  f = IcrForm{};
  std::shared_ptr<ui::Form> form = NewDialogForm(1);
  std::vector<std::string> sets;
  for (drills::IcrSet set : drills::kIcrSets) sets.emplace_back(drills::IcrSetName(set));
  f.Set = form->AddDropDown("Characters", sets, 0, nullptr).get();
  auto field = [&form](const std::string& label, const std::string& text, int width) {
    return AddStartingField(*form, label, text, width, Begin);
  };
  const int wpm = static_cast<int>(config::CurrentSettings().CharacterSpeed + 0.5);
  f.Wpm = field("Speed (wpm, 10-250)", std::to_string(std::clamp(wpm, 10, 250)), 5);
  f.Limit = field("Time limit (s, 0.5-3)", "1.5", 5);
  f.Minutes = field("Minutes (1-10)", "2", 4);
  f.Characters = field("or characters (0: minutes)", "0", 5);
  form->AddButton("Start", [] { Begin(); });
  applyFocusStyles(*form);
  const int rows = 2 * 5;

  f.Message = NewFormNote();
  FormPage page;
  page.Name = kIcrFormPage;
  page.Title = " Instant character recognition ";
  page.Form = form;
  page.FormRows = rows;
  page.Message = f.Message;
  page.Footer = "[yellow]Enter start  Esc back[-]";
  page.Width = 50;
  page.Height = rows + 10;
  OpenFormPage(page);
}

std::optional<ui::KeyEvent> HandleIcrKey(const ui::KeyEvent& event) {
  const Clock::time_point pressed = Clock::now();
  const std::string front = Main().MainPages->FrontPageName();
  if (front == kIcrPage) {
    if (event.Key == ui::Key::kEscape) {
      Finish();
      return std::nullopt;
    }
    if (event.Key == ui::Key::kRune && event.Mods == ui::kModNone) KeyAnswer(event.Rune, pressed);
    return std::nullopt;
  }
  if (event.Key == ui::Key::kEscape) {
    if (front == kIcrFormPage) Form() = IcrForm{};
    CloseTrainingSubpage(front);
    return std::nullopt;
  }
  return event;
}

}  // namespace kivo::app
