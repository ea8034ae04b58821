// Keystroke-to-redraw latency of the main screen while a 1 MB text pasted
// into the input box is there: one typed character and one Backspace, each
// handled through the global key handler and followed by a full redraw on
// an in-memory 100 x 30 screen (the terminal's own output is not counted).
// Each iteration is two keystrokes, each with its redraw. The cursor sits at the end of the text,
// at its start (every keystroke moves the whole text) and in the middle.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/screens/global_keys.h"
#include "app/shell/app_state.h"
#include "app/shell/main_screen.h"
#include "config/settings.h"
#include "morse/iwr_manager.h"
#include "ui/application.h"
#include "ui/key_decoder.h"
#include "ui/memory_screen.h"
#include "ui/text_area.h"

namespace {

using kivo::ui::KeyEvent;

std::string Book(size_t bytes) {
  const std::string words[] = {"the ", "quick ", "brown ", "fox ", "jumps ", "over ",
                               "a ",   "lazy ",  "dog. ",  "CQ ",  "DE ",    "TEST\n"};
  std::string text;
  text.reserve(bytes + 16);
  for (size_t i = 0; text.size() < bytes; ++i) text += words[i % 12];
  text.resize(bytes);
  return text;
}

void BM_KeystrokeWithPastedMegabyte(benchmark::State& state) {
  kivo::config::UserSettings s;
  s.UseStandard = true;
  s.CharacterSpeed = 20;
  s.EffectiveSpeed = 20;
  kivo::config::ReplaceSettings(s);
  kivo::app::ResetAppState();
  auto app = std::make_shared<kivo::ui::Application>();
  auto screen = std::make_shared<kivo::ui::MemoryScreen>(100, 30);
  app->SetScreen(screen);
  kivo::app::BuildMainScreen(app);
  kivo::morse::IWRManager manager;
  kivo::app::InstallGlobalKeys(manager);
  app->HandleKey(KeyEvent::Paste(Book(1 << 20)));
  auto& area = *kivo::app::Main().InputArea;
  const size_t size = area.GetText().size();
  const size_t where = state.range(0) == 0 ? size : state.range(0) == 1 ? 0 : size / 2;
  area.SetCursor(where);
  app->Draw();
  for (auto _ : state) {
    app->HandleKey(KeyEvent::OfRune(U'x'));
    app->Draw();
    app->HandleKey(KeyEvent::Special(kivo::ui::Key::kBackspace));
    app->Draw();
  }
  state.SetItemsProcessed(state.iterations() * 2);
  state.SetLabel(state.range(0) == 0   ? "cursor at end"
                 : state.range(0) == 1 ? "cursor at start"
                                       : "cursor in middle");
}
BENCHMARK(BM_KeystrokeWithPastedMegabyte)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Pasting the megabyte itself (one paste event and the redraw).
void BM_PasteMegabyte(benchmark::State& state) {
  kivo::app::ResetAppState();
  const std::string book = Book(1 << 20);
  for (auto _ : state) {
    state.PauseTiming();
    auto app = std::make_shared<kivo::ui::Application>();
    app->SetScreen(std::make_shared<kivo::ui::MemoryScreen>(100, 30));
    kivo::app::BuildMainScreen(app);
    state.ResumeTiming();
    app->HandleKey(KeyEvent::Paste(book));
    app->Draw();
  }
}
BENCHMARK(BM_PasteMegabyte)->Unit(benchmark::kMillisecond);

// A huge paste through the key decoder as the terminal hands it over (64 KB
// reads), each read's events handled and the screen drawn as the event loop
// does, then Ctrl-Q: the time until that key is handled is how long the
// keyboard does not answer. The paste is cut at the decoder's cap and its
// rest dropped unread.
void BM_KeyAnswersAfterHugePaste(benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(0)) << 20;
  const std::string stream = "\x1b[200~" + Book(bytes) + "\x1b[201~\x11";
  for (auto _ : state) {
    state.PauseTiming();
    kivo::app::ResetAppState();
    auto app = std::make_shared<kivo::ui::Application>();
    app->SetScreen(std::make_shared<kivo::ui::MemoryScreen>(100, 30));
    kivo::app::BuildMainScreen(app);
    kivo::morse::IWRManager manager;
    kivo::app::InstallGlobalKeys(manager);
    kivo::ui::KeyDecoder decoder;
    bool quit_seen = false;
    state.ResumeTiming();
    for (size_t at = 0; at < stream.size() && !quit_seen; at += 65536) {
      std::vector<KeyEvent> events;
      decoder.Feed(std::string_view(stream).substr(at, 65536), &events,
                   kivo::ui::KeyDecoder::Clock::now());
      for (const KeyEvent& e : events) {
        if (e.IsCtrl('q')) quit_seen = true;
        app->HandleKey(e);
      }
      if (!events.empty()) app->Draw();
    }
    if (!quit_seen) state.SkipWithError("Ctrl-Q never came through");
  }
  state.SetLabel(std::to_string(state.range(0)) + " MB paste, then Ctrl-Q");
}
BENCHMARK(BM_KeyAnswersAfterHugePaste)
    ->Arg(1)
    ->Arg(3)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
