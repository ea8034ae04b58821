#include "app/training/pileup_run_page.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/main_screen.h"
#include "app/training/full_page.h"
#include "app/training/pileup_history.h"
#include "app/training/pileup_keys.h"
#include "app/training/pileup_result_text.h"
#include "app/training/training_page.h"
#include "history/history_store.h"
#include "pileup/live_band.h"
#include "pileup/log_check.h"
#include "pileup/rates.h"
#include "ui/application.h"
#include "ui/flex.h"
#include "ui/form.h"
#include "ui/input_field.h"
#include "ui/pages.h"
#include "ui/text_view.h"

namespace kivo::app {
namespace {

using pileup::Message;

// The keys, in two rows that each fit 60 columns: the messages above the
// page's key line, the rest on it.
constexpr char kMessageKeys[] =
    "[yellow]Enter[-] next  [yellow]F3[-] TU  [yellow]F4[-] my call  [yellow]F5[-] his call  "
    "[yellow]F6[-] QSO B4";
constexpr char kKeysLine[] =
    "[yellow]F7[-] ?  [yellow]F8[-] AGN  [yellow]Tab[-] field  [yellow]\u2191\u2193[-] RIT  "
    "[yellow]Esc[-] stop, again: leave";
// Log lines kept for the log view; it shows the newest that fit.
constexpr size_t kLogLines = 12;
constexpr char kLogHeader[] = "  #  Time   Call          Exch";

// The log under the counters: its header and the newest QSOs that fit its
// rows, so that a short terminal still shows the last one worked.
class LogView : public ui::TextView {
 public:
  LogView() {
    SetDynamicColors(true);
    SetScrollable(false);
    SetWrap(false);
    SetBackgroundColor(kTrainingBackground);
  }
  void SetLines(std::vector<std::string> lines) { lines_ = std::move(lines); }
  void Draw(ui::Screen& screen) override {
    const size_t fit = static_cast<size_t>(std::max(0, rect().Height - 1));
    const size_t from = lines_.size() > fit ? lines_.size() - fit : 0;
    std::string text = std::string(kLogHeader) + "\n";
    for (size_t i = from; i < lines_.size(); ++i) text += lines_[i] + "\n";
    SetText(text);
    ui::TextView::Draw(screen);
  }

 private:
  std::vector<std::string> lines_;
};

// The run on the screen; UI thread only. The raw pointers are owned by the
// page, which lives as long as the run.
struct Run {
  std::unique_ptr<pileup::LiveBand> Band;
  pileup::RunConfig Config;
  std::string StartedAt;
  std::string ExchangeSentTo;
  int Rit = 0;
  bool EscArmed = false;
  ui::InputField* Call = nullptr;
  ui::InputField* Exchange = nullptr;
  std::shared_ptr<ui::TextView> Counters;
  std::shared_ptr<LogView> Log;
  std::shared_ptr<ui::TextView> Status;
};

Run& Current() {
  static Run* run = new Run();
  return *run;
}

std::string Rate(double per_hour) {
  char text[16];
  std::snprintf(text, sizeof text, "%.0f", per_hour);
  return text;
}

void Refresh() {
  Run& r = Current();
  if (!r.Band) return;
  const pileup::LiveBand::View v = r.Band->view();
  std::vector<pileup::Ticks> times;
  for (const pileup::LoggedQso& q : v.Log) times.push_back(q.Time);
  // Two rows, each within 60 columns: the log's figures, then the clock
  // and the band.
  std::string counters = "QSOs [yellow]" + std::to_string(v.Log.size()) + "[white]   Rate " +
                         Rate(pileup::LastTenRate(times, v.Elapsed)) + "/h (last 10)  " +
                         Rate(pileup::RunRate(static_cast<int>(v.Log.size()), v.Elapsed)) +
                         "/h (run)\nTime " + RunClock(v.Elapsed);
  if (r.Config.Mode == pileup::RunMode::Competition) {
    const pileup::Ticks total = r.Config.Minutes * 60 * pileup::kTicksPerSecond;
    counters += "   Left " + RunClock(std::max<pileup::Ticks>(0, total - v.Elapsed));
  }
  if (r.Config.Mode == pileup::RunMode::PileUp)
    counters += "   Pile-up [yellow]" + std::to_string(v.PileupSize) + "[white]";
  char rit[24];
  std::snprintf(rit, sizeof rit, "   RIT %+d Hz", v.Rit);
  counters += rit;
  if (v.Sending) counters += "   [#00FF00]TX[white]";
  r.Counters->SetText(counters);

  std::vector<std::string> log;
  const size_t from = v.Log.size() > kLogLines ? v.Log.size() - kLogLines : 0;
  for (size_t i = from; i < v.Log.size(); ++i) {
    char line[96];
    std::snprintf(line, sizeof line, "%3zu  %-5s  %-12s  %s", i + 1,
                  RunClock(v.Log[i].Time).c_str(), v.Log[i].Call.c_str(),
                  v.Log[i].Exchange.c_str());
    log.push_back(line);
  }
  r.Log->SetLines(std::move(log));
  if (v.Over) LeavePileupRun();
}

void SetStatus(const std::string& text) {
  if (Current().Status) Current().Status->SetText(text);
}

pileup::Fields FieldsNow() {
  const Run& r = Current();
  return pileup::Fields{r.Call->GetText(), r.Exchange->GetText()};
}

void Focus(ui::InputField* field) { Main().MainApp->SetFocus(field); }

void Send(Message m) {
  Run& r = Current();
  const pileup::Fields f = FieldsNow();
  if (m == Message::HisCall && f.Call.empty()) return;
  r.Band->Send(m, f);
  if (m == Message::Exchange) {
    r.ExchangeSentTo = f.Call;
    Focus(r.Exchange);
  } else if (m == Message::TuLog || m == Message::Cq || m == Message::QsoB4) {
    r.ExchangeSentTo.clear();
  }
  if (m == Message::TuLog || m == Message::QsoB4) {
    r.Call->SetText("");
    r.Exchange->SetText("");
    Focus(r.Call);
  }
}

// Upper-cases what was typed into a field.
void UpperCase(ui::InputField* field) {
  field->SetChangedFunc([field](const std::string& text) {
    std::string upper = text;
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (upper != text) field->SetText(upper);
  });
}

std::shared_ptr<ui::TextView> View() {
  auto view = std::make_shared<ui::TextView>();
  view->SetDynamicColors(true);
  view->SetScrollable(false);
  view->SetBackgroundColor(kTrainingBackground);
  return view;
}

}  // namespace

bool PileupRunning() { return Current().Band != nullptr; }

Status StartPileupRun(const pileup::RunConfig& config) {
  Run& r = Current();
  r = Run{};
  r.Config = pileup::ClampedConfig(config);
  r.StartedAt = history::UtcNow();
  ui::Application* app = MainApp();
  r.Band = std::make_unique<pileup::LiveBand>(r.Config, [app] { app->Post([] { Refresh(); }); });
  if (Status s = r.Band->Start(); !s.ok()) {
    r = Run{};
    return s;
  }

  auto fields = std::make_shared<ui::Form>();
  fields->SetBackgroundColor(kTrainingBackground);
  r.Call = fields
               ->AddInputField(
                   "Call", "", 14, [](const std::string&, char32_t c) { return CallCharacter(c); },
                   nullptr)
               .get();
  r.Exchange = fields
                   ->AddInputField(
                       "Exchange", "", 10,
                       [](const std::string&, char32_t c) { return ExchangeCharacter(c); }, nullptr)
                   .get();
  UpperCase(r.Call);
  UpperCase(r.Exchange);
  r.Counters = View();
  r.Log = std::make_shared<LogView>();
  std::shared_ptr<ui::TextView> message_keys = View();
  message_keys->SetText(kMessageKeys);
  auto body = std::make_shared<ui::Flex>(ui::Flex::Direction::kVertical);
  body->SetBackgroundColor(kTrainingBackground);
  body->AddItem(r.Counters, 2, 0, false);
  body->AddItem(r.Log, 0, 1, false);
  body->AddItem(fields, 3, 0, true);
  body->AddItem(message_keys, 1, 0, false);
  const std::string title = " Pileup: " + r.Config.MyCall + " - " +
                            std::string(pileup::RunModeName(r.Config.Mode)) + " - " +
                            std::to_string(r.Config.Wpm) + " wpm ";
  OpenFullPage(kPileupRunPage, title, body, kKeysLine, &r.Status);
  Focus(r.Call);
  Refresh();
  return Status::OK();
}

void LeavePileupRun() {
  Run& r = Current();
  if (!r.Band) return;
  const pileup::Ticks elapsed = r.Band->view().Elapsed;
  const std::vector<pileup::LoggedQso> log = r.Band->Stop();
  const pileup::RunConfig config = r.Config;
  const std::string started = r.StartedAt;
  r = Run{};
  const pileup::ScoreReport report = pileup::CheckLog(log);
  RecordPileupRun(config, started, elapsed, report);
  Main().MainPages->RemovePage(kPileupRunPage);
  OpenFullPage(kPileupResultPage, "Pileup Result",
               TextPage(PileupResultText(config, report, elapsed)),
               "[yellow]Esc[-] back to Training", nullptr);
}

std::optional<ui::KeyEvent> HandlePileupRunKey(const ui::KeyEvent& event) {
  Run& r = Current();
  if (!r.Band) return event;
  // Back from the help (or any screen that took the focus), typing goes to
  // the Call field again.
  if (!r.Call->HasFocus() && !r.Exchange->HasFocus()) Focus(r.Call);
  const std::optional<PileupAction> action = PileupActionOf(event);
  if (!action) {
    r.EscArmed = false;
    return event;
  }
  using K = PileupAction::Kind;
  if (action->What != K::Escape && r.EscArmed) {
    r.EscArmed = false;
    SetStatus("");
  }
  switch (action->What) {
    case K::Enter:
      Send(pileup::NextEnterMessage(FieldsNow(), r.ExchangeSentTo));
      return std::nullopt;
    case K::Send:
      Send(action->Msg);
      return std::nullopt;
    case K::NextField:
      Focus(r.Call->HasFocus() ? r.Exchange : r.Call);
      return std::nullopt;
    case K::RitUp:
    case K::RitDown:
      r.Rit = std::clamp(r.Rit + (action->What == K::RitUp ? kRitStep : -kRitStep), -1000, 1000);
      r.Band->SetRit(r.Rit);
      return std::nullopt;
    case K::Escape:
      if (r.Band->view().Sending) {
        r.Band->StopSending();
      } else if (r.EscArmed) {
        LeavePileupRun();
      } else {
        r.EscArmed = true;
        SetStatus(" [yellow]Press Esc again to end the run");
      }
      return std::nullopt;
    case K::Help:
      return event;
    case K::Training:
      LeavePileupRun();
      CloseTrainingSubpage(kPileupResultPage);
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<ui::KeyEvent> HandlePileupResultKey(const ui::KeyEvent& event) {
  if (event.Key == ui::Key::kEscape || event.Key == ui::Key::kF2) {
    CloseTrainingSubpage(kPileupResultPage);
    return std::nullopt;
  }
  return event;
}

}  // namespace kivo::app
