#include "app/training/progress_page.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/shell/main_screen.h"
#include "app/training/drill_pages.h"
#include "app/training/full_page.h"
#include "app/training/history_access.h"
#include "app/training/pileup_result_text.h"
#include "app/training/progress_text.h"
#include "app/training/training_page.h"
#include "base/utf8.h"
#include "base/worker.h"
#include "morse/code_table.h"
#include "ui/application.h"
#include "ui/pages.h"
#include "ui/text_view.h"

namespace kivo::app {
namespace {

constexpr int kCharacterWeeks = 12;

const std::string kKeys = " [#00FF00]c[white] all characters  [#00FF00]Esc[white] back";
const std::string kTableKeys =
    " type a character: its weeks  [#00FF00]\u2191\u2193[white] scroll  [#00FF00]Esc[white] "
    "back";

// What the page asks its worker for; an answer older than the newest
// request of its kind is dropped.
enum Request { kSummaryRequest, kTableRequest, kWeeksRequest, kRequestKinds };

// What the page shows, kept while it is open. UI thread only.
struct ProgressView {
  std::shared_ptr<ui::TextView> Body;
  std::string Path;                       // the history file; "" when there is none
  ProgressContext Context;                // the first screen is laid out for its size
  uint64_t Requests[kRequestKinds] = {};  // the newest of each kind
  bool Loaded = false;
  bool Table = false;
  std::string Summary;                       // the first screen
  std::vector<history::CharAccuracy> Chars;  // for the table
  bool CharsLoaded = false;
  std::string Weeks;  // the chosen character's line
};

ProgressView& View() {
  static ProgressView* view = new ProgressView();
  return *view;
}

// A read-only store of the worker's own; nullptr with *status for a
// history that cannot be read, and with OK for one that does not exist yet.
std::unique_ptr<history::HistoryStore> OpenReader(const std::string& path, Status* status) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return nullptr;
  auto store = std::make_unique<history::HistoryStore>();
  history::StoreOptions options;
  options.ReadOnly = true;
  *status = store->Open(path, options);
  if (!status->ok()) return nullptr;
  return store;
}

Status LoadChars(history::HistoryStore& store, const ProgressContext& context,
                 std::vector<history::CharAccuracy>* chars) {
  return store.CharAccuracyLast30Days(context.Now, chars);
}

std::vector<std::string> Sendable() {
  std::vector<char32_t> cps;
  for (const auto& [cp, code] : morse::LiveCodeTables()->MorseTable) cps.push_back(cp);
  std::sort(cps.begin(), cps.end());
  std::vector<std::string> out;
  for (char32_t cp : cps) out.push_back(utf8::Encode(cp));
  return out;
}

// Shows what was read; from the top unless `keep_scroll` (the same text
// laid out again for a new size).
void Show(bool keep_scroll = false) {
  ProgressView& v = View();
  if (!v.Body) return;
  if (!v.Loaded) return;
  if (v.Table) {
    const std::string weeks =
        v.Weeks.empty() ? " [yellow]Type a character to see its accuracy per week.[white]\n"
                        : v.Weeks;
    v.Body->SetText(weeks + "\n" + CharacterTableText(v.Chars, Sendable()));
  } else {
    // No blank row at the end, which would make a page that fits scroll.
    std::string summary = v.Summary;
    while (!summary.empty() && summary.back() == '\n') summary.pop_back();
    v.Body->SetText(summary);
  }
  if (!keep_scroll) v.Body->ScrollToBeginning();
}

bool InFront() { return Main().MainPages && Main().MainPages->FrontPageName() == kProgressPage; }

// Drops every answer still on its way (the page opens afresh or closes).
void ForgetRequests() {
  for (uint64_t& request : View().Requests) ++request;
}

// Runs `work` on a worker and hands its text to `done` on the UI thread,
// unless a newer request of the same kind was made, or the page was opened
// afresh or closed meanwhile.
void OnWorker(Request kind, std::function<std::string()> work,
              std::function<void(std::string)> done) {
  const uint64_t generation = ++View().Requests[kind];
  worker::Start("progress", [kind, generation, work = std::move(work), done = std::move(done)] {
    std::string text = work();
    Main().MainApp->Post([kind, generation, text = std::move(text), done] {
      if (generation != View().Requests[kind] || !InFront()) return;
      done(text);
    });
  });
}

std::string Failure(const Status& status) {
  return " [red]The practice history could not be read: " + status.message() + "[white]\n";
}

void ChooseCharacter(const std::string& character) {
  ProgressView& v = View();
  const std::string path = v.Path;
  const ProgressContext context = v.Context;
  OnWorker(
      kWeeksRequest,
      [path, context, character] {
        Status status;
        std::unique_ptr<history::HistoryStore> store = OpenReader(path, &status);
        if (!status.ok()) return Failure(status);
        std::vector<history::WeekAccuracy> weeks;
        if (store)
          status = store->CharAccuracyByWeek(character, context.Now, kCharacterWeeks, &weeks);
        if (!status.ok()) return Failure(status);
        if (!store) {
          for (int w = 0; w < kCharacterWeeks; ++w) weeks.push_back({"", 0, 0});
        }
        return CharacterWeeksText(character, weeks);
      },
      [](std::string text) {
        View().Weeks = std::move(text);
        Show();
      });
}

// Reads the first screen on the worker, laid out for the page's size; when
// `relayout` the text shown stays until the new one is there, and keeps its
// place.
void LoadSummary(bool relayout) {
  ProgressView& v = View();
  const std::string path = v.Path;
  const ProgressContext context = v.Context;
  OnWorker(
      kSummaryRequest,
      [path, context] {
        Status status;
        std::unique_ptr<history::HistoryStore> store = OpenReader(path, &status);
        if (!status.ok()) return Failure(status);
        if (!store) {
          // Nothing practised yet: every section as for an empty history.
          auto empty = std::make_unique<history::HistoryStore>();
          if (Status s = empty->Open(":memory:"); !s.ok()) return Failure(s);
          store = std::move(empty);
        }
        std::string text;
        for (const ProgressSection& section : ProgressSections()) {
          std::string part;
          if (Status s = section.Load(*store, context, &part); !s.ok()) return Failure(s);
          text += part;
        }
        return text;
      },
      [relayout](std::string text) {
        ProgressView& view = View();
        view.Summary = std::move(text);
        view.Loaded = true;
        // The character table in front keeps its place; the first screen
        // shows again on Esc.
        if (!view.Table) Show(relayout);
      });
}

// The page's size in the figures a section is laid out for.
void SizeContext(int width, int rows, ProgressContext* context) {
  context->Width = std::max(20, width);
  context->Rows = std::max(5, rows);
}

// The page's body: when it is drawn at another size than the first screen
// was laid out for (the terminal was resized), the first screen is read
// again for the new size, as the other pages lay out again.
class ProgressBody : public ui::TextView {
 public:
  ProgressBody() {
    SetDynamicColors(true);
    SetScrollable(true);
    SetWrap(true);
    SetScrollMarks(true);
    SetBackgroundColor(kTrainingBackground);
  }
  void Draw(ui::Screen& screen) override {
    ProgressView& v = View();
    if (v.Body.get() == this) {
      ProgressContext sized = v.Context;
      SizeContext(rect().Width, rect().Height, &sized);
      if (sized.Width != v.Context.Width || sized.Rows != v.Context.Rows) {
        v.Context = sized;
        LoadSummary(true);
      }
    }
    ui::TextView::Draw(screen);
  }
};

// The character table, its rows read on a worker the first time.
void OpenTable() {
  ProgressView& v = View();
  v.Table = true;
  SetFullPageKeys(kProgressPage, kTableKeys);
  if (v.CharsLoaded) {
    Show();
    return;
  }
  v.Body->SetText(" [yellow]Reading the practice history\u2026[white]\n");
  const std::string path = v.Path;
  const ProgressContext context = v.Context;
  auto chars = std::make_shared<std::vector<history::CharAccuracy>>();
  OnWorker(
      kTableRequest,
      [path, context, chars] {
        Status status;
        std::unique_ptr<history::HistoryStore> store = OpenReader(path, &status);
        if (store) status = LoadChars(*store, context, chars.get());
        return status.ok() ? std::string() : Failure(status);
      },
      [chars](std::string failure) {
        ProgressView& view = View();
        if (!failure.empty()) {
          view.Body->SetText(failure);
          return;
        }
        view.Chars = *chars;
        view.CharsLoaded = true;
        Show();
      });
}

}  // namespace

const std::vector<ProgressSection>& ProgressSections() {
  using history::HistoryStore;
  static const std::vector<ProgressSection>* sections = new std::vector<ProgressSection>{
      {"totals",
       [](HistoryStore& store, const ProgressContext& context, std::string* text) {
         history::PracticeTotals totals;
         const Status s = store.Totals(context.Now, &totals);
         if (s.ok()) *text = TotalsText(totals);
         return s;
       }},
      {"minutes per day",
       [](HistoryStore& store, const ProgressContext& context, std::string* text) {
         std::vector<history::DayMinutes> days;
         const Status s = store.MinutesPerDay(context.Now, &days);
         if (s.ok()) *text = MinutesPerDayText(days);
         return s;
       }},
      {"copy sessions",
       [](HistoryStore& store, const ProgressContext& context, std::string* text) {
         std::vector<history::CopySessionPoint> sessions;
         const Status s = store.RecentCopySessions(context.Width >= 100 ? 60 : 30, &sessions);
         if (s.ok()) *text = CopySessionsText(sessions);
         return s;
       }},
      {"worst characters",
       [](HistoryStore& store, const ProgressContext& context, std::string* text) {
         std::vector<history::CharAccuracy> chars;
         const Status s = LoadChars(store, context, &chars);
         if (s.ok()) *text = WorstCharactersText(chars, WorstCharacterCount(context.Rows)) + "\n";
         return s;
       }},
      {"speed drills",
       [](HistoryStore& store, const ProgressContext&, std::string* text) {
         *text = DrillProgressText(store);
         return Status::OK();
       }},
      {"pileup best scores",
       [](HistoryStore& store, const ProgressContext&, std::string* text) {
         std::vector<history::PileupBest> best;
         const Status s = store.PileupBestScores(&best);
         if (s.ok()) *text = PileupBestText(best);
         return s;
       }},
  };
  return *sections;
}

void ShowProgress() {
  ProgressView& v = View();
  // The program's own store brings an older file's schema up to date; the
  // worker then only reads.
  (void)HistoryForShowing();
  v.Path = HistoryFilePath();
  // The body: the pages' area less the title and the key line.
  const ui::Rect area = Main().MainPages->rect();
  v.Context.Now = history::UtcNow();
  SizeContext(area.Width, area.Height - 2, &v.Context);
  v.Loaded = false;
  v.Table = false;
  v.Weeks.clear();
  v.Chars.clear();
  v.CharsLoaded = false;
  ForgetRequests();
  v.Body = std::make_shared<ProgressBody>();
  v.Body->SetText(" [yellow]Reading the practice history\u2026[white]\n");
  OpenFullPage(kProgressPage, "Progress", v.Body, kKeys, nullptr);
  LoadSummary(false);
}

std::optional<ui::KeyEvent> HandleProgressKey(const ui::KeyEvent& event) {
  ProgressView& v = View();
  if (event.Key == ui::Key::kEscape) {
    if (v.Table) {
      v.Table = false;
      Show();
      SetFullPageKeys(kProgressPage, kKeys);
      return std::nullopt;
    }
    v.Body.reset();
    ForgetRequests();
    CloseTrainingSubpage(kProgressPage);
    return std::nullopt;
  }
  if (event.Key == ui::Key::kCtrl) return std::nullopt;
  if (event.Key == ui::Key::kRune && v.Loaded) {
    if (!v.Table) {
      if (event.Rune == U'c' || event.Rune == U'C') OpenTable();
      return std::nullopt;
    }
    ChooseCharacter(utf8::ToUpper(utf8::Encode(event.Rune)));
    return std::nullopt;
  }
  return event;
}

}  // namespace kivo::app
