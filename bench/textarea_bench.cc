// The main text box with a whole book in it: one keystroke plus a redraw of
// an 80 x 24 screen, and a 100 KB bracketed paste (one change callback).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "ui/application.h"
#include "ui/key.h"
#include "ui/memory_screen.h"
#include "ui/text_area.h"

namespace {

using kivo::ui::Application;
using kivo::ui::Key;
using kivo::ui::KeyEvent;
using kivo::ui::MemoryScreen;
using kivo::ui::TextArea;

// Words of 1 to 9 letters; with line breaks every ~70 columns or, like a
// loaded file, none at all (one paragraph of the whole size).
std::string Book(size_t bytes, bool lines) {
  std::mt19937 rng(42);
  std::string text;
  text.reserve(bytes + 16);
  size_t column = 0;
  while (text.size() < bytes) {
    size_t len = 1 + rng() % 9;
    for (size_t i = 0; i < len; ++i) text.push_back(static_cast<char>('A' + rng() % 26));
    column += len + 1;
    if (lines && column > 70) {
      text.push_back('\n');
      column = 0;
    } else {
      text.push_back(' ');
    }
  }
  return text;
}

struct Box {
  std::shared_ptr<MemoryScreen> Screen = std::make_shared<MemoryScreen>(80, 24);
  Application App;
  std::shared_ptr<TextArea> Area = std::make_shared<TextArea>();
  int Changes = 0;
  Box() {
    Area->SetBorder(true);
    Area->SetChangedFunc([this] { ++Changes; });
    App.SetScreen(Screen);
    App.SetRoot(Area);
    App.SetFocus(Area.get());
  }
};

void BM_KeystrokeAndRedraw1MB(benchmark::State& state) {
  Box box;
  box.Area->SetText(Book(1 << 20, state.range(0) != 0));
  box.Area->SetCursor(box.Area->GetText().size() / 2);
  box.App.Draw();
  bool type = true;
  for (auto _ : state) {
    // Typing and deleting in turn keeps the text at its size.
    box.App.HandleKey(type ? KeyEvent::OfRune('x') : KeyEvent::Special(Key::kBackspace));
    box.App.Draw();
    type = !type;
  }
  state.SetLabel(state.range(0) ? "lines of 70 columns" : "one paragraph");
}
BENCHMARK(BM_KeystrokeAndRedraw1MB)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CursorDownAndRedraw1MB(benchmark::State& state) {
  Box box;
  box.Area->SetText(Book(1 << 20, false));
  box.App.Draw();
  for (auto _ : state) {
    box.App.HandleKey(KeyEvent::Special(Key::kDown));
    box.App.Draw();
  }
}
BENCHMARK(BM_CursorDownAndRedraw1MB)->Unit(benchmark::kMicrosecond);

void BM_Paste100KB(benchmark::State& state) {
  const std::string book = Book(1 << 20, false);
  const std::string paste = Book(100 * 1024, true);
  int changes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto box = std::make_unique<Box>();
    if (state.range(0)) {
      box->Area->SetText(book);
      box->Area->SetCursor(book.size() / 2);
    }
    box->App.Draw();
    box->Changes = 0;
    state.ResumeTiming();
    box->App.HandleKey(KeyEvent::Paste(paste));
    box->App.Draw();
    state.PauseTiming();
    changes = box->Changes;
    box.reset();
    state.ResumeTiming();
  }
  state.counters["change_callbacks"] = changes;
  state.SetLabel(state.range(0) ? "into the middle of 1 MB" : "into an empty box");
}
BENCHMARK(BM_Paste100KB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SetText1MB(benchmark::State& state) {
  const std::string book = Book(1 << 20, false);
  Box box;
  box.App.Draw();
  for (auto _ : state) {
    box.Area->SetText(book);
    box.App.Draw();
  }
}
BENCHMARK(BM_SetText1MB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
