#include "app/training/copy_practice.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <mutex>
#include <thread>

#include "app/session/playback.h"
#include "app/session/session_tap.h"
#include "app/shell/app_state.h"
#include "app/shell/echo.h"
#include "app/shell/main_screen.h"
#include "app/shell/status_lines.h"
#include "app/training/history_access.h"
#include "app/training/practice_forms.h"
#include "app/training/progress_text.h"
#include "app/training/result_text.h"
#include "base/utf8.h"
#include "base/worker.h"
#include "config/settings.h"
#include "morse/code_table.h"
#include "training/copy_score.h"
#include "ui/application.h"
#include "ui/flex.h"
#include "ui/list.h"
#include "ui/pages.h"
#include "ui/text_area.h"
#include "ui/text_view.h"

namespace kivo::app {
namespace {

constexpr ui::Color kBackground = ui::Color::Hex(0x1B2B44);

// The copy session in progress (or just ended); UI thread only.
struct CopySession {
  bool PageOpen = false;
  bool OwnsSession = false;  // the runner of a copy session has not returned yet
  bool Started = false;
  bool Recorded = false;
  bool UserStopped = false;   // Ctrl-S ended it, not the end of the text
  bool ScorePending = false;  // Enter came while the stopped runner was returning
  std::string Kind;
  int KochLesson = 0;      // a Koch session's lesson, else 0
  std::string Sounded;     // what the echo would have shown, in full
  std::string SavedInput;  // the input box text, given back when leaving
  std::shared_ptr<ui::TextArea> CopyBox;
  std::shared_ptr<ui::TextView> Status;
};

CopySession& Copy() {
  static CopySession* session = new CopySession();
  return *session;
}

std::shared_ptr<ui::List> g_training_list;

std::shared_ptr<ui::TextView> Line(const std::string& text, ui::Align align) {
  auto view = std::make_shared<ui::TextView>();
  view->SetDynamicColors(true);
  view->SetTextAlign(align);
  view->SetBackgroundColor(kBackground);
  view->SetScrollable(false);
  view->SetText(text);
  return view;
}

// A page over the whole screen: a title line, the body, a key-help line and
// (when `status` is not null) a status line under it.
void OpenFullPage(const std::string& name, const std::string& title,
                  std::shared_ptr<ui::Widget> body, const std::string& keys,
                  std::shared_ptr<ui::TextView>* status) {
  auto layout = std::make_shared<ui::Flex>(ui::Flex::Direction::kVertical);
  layout->AddItem(Line("[#00FF00::b]" + title + "[white::-]", ui::Align::kCenter), 1, 0, false);
  layout->AddItem(body, 0, 1, true);
  layout->AddItem(Line(keys, ui::Align::kLeft), 1, 0, false);
  if (status != nullptr) {
    *status = Line("", ui::Align::kLeft);
    layout->AddItem(*status, 1, 0, false);
  }
  MainScreen& m = Main();
  m.MainPages->RemovePage(name);
  m.MainPages->AddPage(name, layout, true, true);
  m.MainApp->SetFocus(body.get());
}

void ClosePage(const std::string& name) {
  Main().MainPages->RemovePage(name);
  ReturnToTrainingPage();
}

std::shared_ptr<ui::TextView> TextPage(const std::string& text) {
  auto view = std::make_shared<ui::TextView>();
  view->SetDynamicColors(true);
  view->SetScrollable(true);
  view->SetWrap(true);
  view->SetBackgroundColor(kBackground);
  view->SetText(text);
  return view;
}

bool StartPending() {
  AppState& s = State();
  std::lock_guard<std::mutex> lock(s.PlayLock);
  return s.StartPending;
}

// The session has ended (or was stopped), its runner has returned (so
// everything sounded has been reported) and nothing more will start.
bool SessionOver() {
  const PlayStateValue state = State().PlayState;
  return Copy().Started && !Copy().OwnsSession && (state == StateReady || state == StateStopped) &&
         !StartPending();
}

std::chrono::nanoseconds PlayedSoFar() {
  const AppState& s = State();
  if (s.LockedPlayTime.count() > 0) return s.LockedPlayTime;
  if (s.SessionStart == Clock::time_point{}) return {};
  return ActivePlayTime(Now(), s.SessionStart, s.PausedTotal, s.PlayState == StatePaused,
                        s.PauseStart);
}

std::string Elapsed() {
  const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(PlayedSoFar()).count();
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%d:%02d", static_cast<int>(seconds / 60),
                static_cast<int>(seconds % 60));
  return buffer;
}

void RefreshCopyStatus() {
  CopySession& c = Copy();
  if (!c.PageOpen || !c.Status) return;
  std::string state;
  if (StartPending()) {
    state = "Preparing to Play...";
  } else if (!c.Started) {
    state = "Not started";
  } else if (SessionOver()) {
    state = c.UserStopped ? "Stopped" : "Complete";
  } else {
    switch (State().PlayState) {
      case StatePlaying:
        state = "Playing";
        break;
      case StatePaused:
        state = "Paused";
        break;
      case StateStopped:
        state = "Stopped";
        break;
      case StateReady:
        state = "Complete";
        break;
    }
  }
  c.Status->SetText(" [#00FF00]" + state + "  " + Elapsed() + HistoryNotice());
}

std::string UtcText(std::chrono::system_clock::time_point t) {
  const std::time_t time = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  gmtime_r(&time, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buffer;
}

// The record of the session that just ended, without copy columns.
history::SessionRecord EndedSession(const std::string& kind) {
  const AppState& s = State();
  auto started = std::chrono::system_clock::now();
  if (s.SessionStart != Clock::time_point{}) {
    started -=
        std::chrono::duration_cast<std::chrono::system_clock::duration>(Now() - s.SessionStart);
  }
  const config::UserSettings settings = config::CurrentSettings();
  const bool spaced = settings.UseFarnsworth || settings.UseWordsworth;
  history::SessionRecord r;
  r.StartedAt = UtcText(started);
  r.Seconds = std::chrono::duration<double>(PlayedSoFar()).count();
  r.Kind = kind;
  r.CharacterWpm = settings.CharacterSpeed;
  r.EffectiveWpm = spaced ? settings.EffectiveSpeed : settings.CharacterSpeed;
  return r;
}

void RestoreInput() {
  AppState& s = State();
  s.EchoText.clear();
  SetInputText(Copy().SavedInput);
  refreshUI(s.PlayState);
}

// The last result shown, so accepting the next lesson can show the page
// again with the line that says so.
training::CopyScore g_last_score;

void ShowResult(const training::CopyScore& score, const std::string& koch_line) {
  g_last_score = score;
  const int width = std::max(20, Main().MainPages->rect().Width - 2);
  std::string text = ResultText(score, width);
  if (!koch_line.empty()) text = koch_line + "\n\n" + text;
  std::string keys = " [#00FF00]Esc[white] back";
  if (NextKochLessonOffered()) keys = " [#00FF00]n[white] next lesson " + keys;
  OpenFullPage(kCopyResultPage, "Copy Result", TextPage(text), keys, nullptr);
}

void ScoreCopy() {
  CopySession& c = Copy();
  const auto tables = morse::LiveCodeTables();
  const training::CopyScore score =
      training::ScoreCopy(c.Sounded, c.CopyBox->GetText(), training::BuildProsignAliases(*tables));
  history::SessionRecord record = EndedSession(c.Kind);
  history::CopyResult result{
      score.CharsSent, score.CharErrors, score.WordsSent, score.WordsCorrect, {}, {}};
  for (const training::CharCount& ch : score.PerChar) {
    result.Chars.push_back({ch.Character, ch.Sent, ch.Correct});
  }
  for (const training::Confusion& x : score.Confusions) {
    result.Confusions.push_back({x.Sent, x.Copied, x.Count});
  }
  record.Copy = std::move(result);
  c.Recorded = true;
  c.PageOpen = false;
  Main().MainPages->RemovePage(kCopyPage);
  RestoreInput();
  (void)RecordInHistory(record);
  if (c.KochLesson == 0) ForgetKochOffer();
  ShowResult(score, c.KochLesson > 0 ? KochResultLine(c.KochLesson, score.CharPercent) : "");
}

// A countdown that was stopped may still show one more second in the input
// box after the text was given back; once the countdown worker is done
// (StartPending off), the text is given back again if the countdown is all
// the box holds.
void RestoreAfterCountdown() {
  worker::Start("countdown hand-back", [] {
    while (StartPending()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    RunOnUIThread([] {
      if (InputText().starts_with(CountdownText(0).substr(0, 17))) RestoreInput();
    });
  });
}

void LeaveCopy() {
  CopySession& c = Copy();
  const PlayStateValue state = State().PlayState;
  const bool counting_down = StartPending();
  if (state == StatePlaying || state == StatePaused || counting_down) stopAudio();
  const bool record = c.Started && !c.Recorded && State().SessionStart != Clock::time_point{};
  const history::SessionRecord unscored = EndedSession(c.Kind);
  c.Recorded = true;
  // A session stopped during its countdown never ran: no runner will return.
  if (State().SessionStart == Clock::time_point{}) c.OwnsSession = false;
  c.PageOpen = false;
  ClosePage(kCopyPage);
  RestoreInput();
  if (counting_down) RestoreAfterCountdown();
  if (record) (void)RecordInHistory(unscored);
}

void ShowProgress() {
  ProgressData data;
  if (history::HistoryStore* store = HistoryForReading()) {
    const std::string now = history::UtcNow();
    (void)store->CharAccuracyLast30Days(now, &data.Chars);
    (void)store->RecentCopySessions(30, &data.Sessions);
    (void)store->MinutesPerDay(now, &data.Days);
    (void)store->Totals(now, &data.Totals);
  }
  std::vector<char32_t> cps;
  for (const auto& [cp, code] : morse::LiveCodeTables()->MorseTable) cps.push_back(cp);
  std::sort(cps.begin(), cps.end());
  std::vector<std::string> sendable;
  for (char32_t cp : cps) sendable.push_back(utf8::Encode(cp));
  OpenFullPage(kProgressPage, "Progress", TextPage(ProgressText(data, sendable)),
               " [#00FF00]Esc[white] back", nullptr);
}

bool InputHasText() { return !InputText().empty(); }

void Choose(const TrainingEntry& entry, morse::IWRManager& manager) {
  if (entry.Available && !entry.Available()) return;
  entry.Open(manager);
}

}  // namespace

std::vector<TrainingEntry> TrainingEntries() {
  auto always = [] { return true; };
  auto form = [](practice::TextKind kind) {
    return [kind](morse::IWRManager& m) { ShowPracticeForm(kind, m); };
  };
  using practice::TextKind;
  return {
      {U'c', "Copy the input text", InputHasText,
       [](morse::IWRManager& m) { StartCopyPractice(m, InputText(), "copy"); }},
      {U'k', PracticeEntryLabel(TextKind::kKoch), always, form(TextKind::kKoch)},
      {U'w', PracticeEntryLabel(TextKind::kWeak), always, form(TextKind::kWeak)},
      {U's', PracticeEntryLabel(TextKind::kCallsigns), always, form(TextKind::kCallsigns)},
      {U'q', PracticeEntryLabel(TextKind::kQso), always, form(TextKind::kQso)},
      {U'o', PracticeEntryLabel(TextKind::kWords), always, form(TextKind::kWords)},
      {U'a', PracticeEntryLabel(TextKind::kAbbreviations), always, form(TextKind::kAbbreviations)},
      {U'p', "Progress", always, [](morse::IWRManager&) { ShowProgress(); }},
  };
}

void showTraining() {
  auto list = std::make_shared<ui::List>();
  list->SetBackgroundColor(kBackground);
  list->SetMainTextColor(ui::Color::Hex(0xFFFFFF));
  list->SetSelectedBackgroundColor(ui::Color::Hex(0x006400));
  for (const TrainingEntry& e : TrainingEntries()) {
    std::string label = " [#00FF00]" + utf8::Encode(e.Key) + "[white]  " + e.Label;
    if (e.Available && !e.Available()) label += " [gray](needs text in the input box)[white]";
    list->AddItem(label, "", e.Key);
  }
  g_training_list = list;
  OpenFullPage(kTrainingPage, "Training", list,
               " [#00FF00]\u2191\u2193[white] choose  [#00FF00]Enter[white] open  "
               "[#00FF00]Esc[white] back",
               nullptr);
}

void ReturnToTrainingPage() {
  MainScreen& m = Main();
  if (m.MainPages->HasPage(kTrainingPage) && g_training_list) {
    const int current = g_training_list->GetCurrentItem();
    showTraining();
    if (current >= 0) g_training_list->SetCurrentItem(current);
  } else {
    m.MainApp->SetFocus(m.InputArea.get());
  }
}

void StartCopyPractice(morse::IWRManager& manager, const std::string& text, const std::string& kind,
                       int koch_lesson) {
  CopySession& c = Copy();
  const std::string saved = InputText();
  c = CopySession{};
  c.Kind = kind;
  c.KochLesson = koch_lesson;
  c.SavedInput = saved;
  c.CopyBox = std::make_shared<ui::TextArea>();
  c.CopyBox->SetBorder(true);
  c.CopyBox->SetTitle(" [white]Your Copy ");
  c.CopyBox->SetPlaceholder("Type what you hear.");
  c.CopyBox->SetBackgroundColor(kBackground);
  c.PageOpen = true;
  OpenFullPage(kCopyPage, "Copy Practice", c.CopyBox,
               " [#00FF00]Ctrl-P[white] pause/resume  [#00FF00]Ctrl-S[white] stop  "
               "[#00FF00]Enter[white] score (after the end)  [#00FF00]Esc[white] leave",
               &c.Status);
  if (text != saved) {
    State().SuppressChange = true;
    SetInputText(text);
    State().SuppressChange = false;
  }
  c.OwnsSession = true;
  handlePlayPause(manager);
  c.Started = State().PlayState == StatePlaying || StartPending();
  if (!c.Started) c.OwnsSession = false;
  RefreshCopyStatus();
}

std::optional<std::string> FinishedCopyText() {
  if (!Copy().PageOpen || !SessionOver()) return std::nullopt;
  return Copy().Sounded;
}

bool TrainingInFront() {
  const std::string front = Main().MainPages ? Main().MainPages->FrontPageName() : "";
  return front == kTrainingPage || front == kCopyPage || front == kCopyResultPage ||
         front == kProgressPage || front == kPracticeFormPage;
}

std::optional<ui::KeyEvent> HandleTrainingKey(const ui::KeyEvent& event,
                                              morse::IWRManager& manager) {
  MainScreen& m = Main();
  const std::string front = m.MainPages->FrontPageName();
  if (event.IsCtrl('q')) {
    m.MainApp->Stop();
    return std::nullopt;
  }
  if (front == kPracticeFormPage) return HandlePracticeFormKey(event);
  if (front == kCopyPage) {
    const PlayStateValue state = State().PlayState;
    if (event.Key == ui::Key::kEscape) {
      LeaveCopy();
      return std::nullopt;
    }
    if (event.IsCtrl('p') || event.IsCtrl('r')) {
      if (state == StatePlaying || state == StatePaused) handlePlayPause(manager);
      RefreshCopyStatus();
      return std::nullopt;
    }
    if (event.IsCtrl('s')) {
      if (state == StatePlaying || state == StatePaused || StartPending()) {
        Copy().UserStopped = true;
        stopAudio();
      }
      RefreshCopyStatus();
      return std::nullopt;
    }
    if (event.Key == ui::Key::kEnter && SessionOver()) {
      ScoreCopy();
      return std::nullopt;
    }
    if (event.Key == ui::Key::kEnter && Copy().Started && Copy().OwnsSession &&
        (state == StateReady || state == StateStopped) && !StartPending()) {
      // Stopped, but the runner has not returned yet: score when it has.
      Copy().ScorePending = true;
      return std::nullopt;
    }
    if (event.Key == ui::Key::kCtrl) return std::nullopt;
    return event;
  }
  if (front == kTrainingPage) {
    if (event.Key == ui::Key::kEscape) {
      g_training_list.reset();
      ClosePage(kTrainingPage);
      return std::nullopt;
    }
    const std::vector<TrainingEntry> entries = TrainingEntries();
    if (event.Key == ui::Key::kEnter && g_training_list) {
      const int current = g_training_list->GetCurrentItem();
      if (current >= 0 && current < static_cast<int>(entries.size())) {
        Choose(entries[static_cast<size_t>(current)], manager);
      }
      return std::nullopt;
    }
    if (event.Key == ui::Key::kRune) {
      for (const TrainingEntry& e : entries) {
        if (e.Key == event.Rune) Choose(e, manager);
      }
      return std::nullopt;
    }
    if (event.Key == ui::Key::kCtrl) return std::nullopt;
    return event;
  }
  // The result and progress pages.
  if (front == kCopyResultPage && event.IsRune(U'n') && NextKochLessonOffered()) {
    const std::string accepted = AcceptNextKochLesson();
    ShowResult(g_last_score, accepted);
    return std::nullopt;
  }
  if (event.Key == ui::Key::kEscape) {
    if (front == kCopyResultPage) ForgetKochOffer();
    ClosePage(front);
    return std::nullopt;
  }
  if (event.Key == ui::Key::kCtrl) return std::nullopt;
  return event;
}

bool TapSounded(const std::string& token, int index) {
  CopySession& c = Copy();
  if (!c.OwnsSession) return false;
  AppendEcho(&c.Sounded, token, index, 0, 0);
  RefreshCopyStatus();
  return true;
}

void TapSessionEnded() {
  CopySession& c = Copy();
  if (c.OwnsSession) {
    c.OwnsSession = false;
    if (c.PageOpen && c.ScorePending) {
      ScoreCopy();
    } else if (c.PageOpen) {
      RefreshCopyStatus();
    } else {
      RestoreInput();
    }
    return;
  }
  (void)RecordInHistory(EndedSession("play"));
}

}  // namespace kivo::app
