#include "app/shell/main_screen.h"

#include <atomic>

#include "app/shell/echo.h"
#include "app/shell/size_notice.h"
#include "app/shell/status_lines.h"
#include "app/shell/theme_colors.h"
#include "config/settings.h"
#include "ui/application.h"
#include "ui/flex.h"
#include "ui/pages.h"
#include "ui/text_area.h"
#include "ui/text_view.h"
#include "ui/theme.h"

namespace kivo::app {
namespace {

constexpr ui::Color kMainBackground = ui::Color::Hex(kThemeMainBackground);
constexpr ui::Color kContrastBackground = ui::Color::Hex(kThemeContrastBackground);
constexpr ui::Color kWhite = ui::Color::Hex(0xFFFFFF);
constexpr ui::Color kSteelBlue = ui::Color::Hex(kThemeReminderBackground);

constexpr char kInputTitle[] = " [white]Text Input ";
constexpr char kInputPlaceholder[] =
    "Enter text, then Ctrl-P to Play or F1 for Help; ESC closes screens.";

std::atomic<ui::Application*> g_app{nullptr};

// The menu bar text before fitting it to the width, and the width it was
// last fitted to (the bar spans the screen).
std::string g_full_menu;
int g_menu_width = 0;

// The state the key-hint line shows.
PlayStateValue g_hint_state = StateReady;

void SetHints(PlayStateValue state, int width) {
  g_hint_state = state;
  if (Main().HintLine) Main().HintLine->SetText(HintText(state, width));
}

void SetMenu(const std::string& menu, int width) {
  g_full_menu = menu;
  g_menu_width = width;
  Main().MenuBar->SetText(FitMenuText(menu, width));
}

void SetMainTheme() {
  ui::Theme theme = ui::CurrentTheme();
  theme.Background = kMainBackground;
  theme.ContrastBackground = kContrastBackground;
  theme.PrimaryText = kWhite;
  theme.Fallbacks = MainThemeFallbacks();
  ui::SetTheme(theme);
}

// The status line: its text is fitted to the width it is drawn at
// (FitStatusText), so a long path gives way before the reason does; the
// text it holds stays whole.
class StatusView : public ui::TextView {
 public:
  void Draw(ui::Screen& screen) override {
    const std::string full = GetText();
    const std::string fitted = FitStatusText(full, InnerRect().Width);
    if (fitted == full) {
      ui::TextView::Draw(screen);
      return;
    }
    SetText(fitted);
    ui::TextView::Draw(screen);
    SetText(full);
  }
};

std::shared_ptr<ui::TextView> NewLine(ui::Align align, ui::Color background,
                                      std::shared_ptr<ui::TextView> view = nullptr) {
  if (!view) view = std::make_shared<ui::TextView>();
  view->SetDynamicColors(true);
  view->SetTextAlign(align);
  view->SetBackgroundColor(background);
  view->SetScrollable(false);
  // One-row lines are cut at the edge, never wrapped out of sight.
  view->SetWrap(false);
  return view;
}

}  // namespace

std::vector<ui::ColorFallback> MainThemeFallbacks() {
  return {
      // The dark blue of the main screen and the dialogs stays a blue that
      // white text reads on: navy in 256 colours, blue in 16 and 8.
      {kMainBackground.rgb(), 17, 4, 4},
      // The focus colour stays green, so focused fields and buttons keep
      // their mark: in 16 and 8 colours the nearest would be black, the
      // colour of every unfocused field.
      {kContrastBackground.rgb(), 22, 2, 2},
      // The reminder line: a lighter blue than the screen (cyan where only
      // one blue is left) under its black text.
      {kSteelBlue.rgb(), 67, 6, 6},
      // The help's light blue text on the dark blue.
      {0x00BFFF, 39, 14, 6},
  };
}

MainScreen& Main() {
  static MainScreen* screen = new MainScreen();
  return *screen;
}

ui::Application* MainApp() { return g_app.load(); }

bool RunOnUIThread(std::function<void()> f) {
  ui::Application* app = MainApp();
  return app != nullptr && app->PostAndWait(std::move(f));
}

void BuildMainScreen(std::shared_ptr<ui::Application> app) {
  MainScreen& m = Main();
  m = MainScreen{};
  m.MainApp = app;
  g_app.store(app.get());
  g_full_menu.clear();
  g_menu_width = 0;

  SetMainTheme();
  m.MenuBar = NewLine(ui::Align::kCenter, kMainBackground);
  // A click on a menu entry acts as its key (through the global key
  // handler, so the state rules hold).
  m.MenuBar->SetClickFunc([](int x, int y) -> std::optional<ui::Click> {
    const ui::Rect r = Main().MenuBar->rect();
    if (y != r.Y + 1) return std::nullopt;
    std::optional<ui::KeyEvent> key = MenuKeyAt(Main().MenuBar->GetText(), r.Width, x - r.X);
    if (!key) return std::nullopt;
    return ui::Click{false, *key};
  });
  m.StatusLine = NewLine(ui::Align::kLeft, kMainBackground, std::make_shared<StatusView>());
  m.InfoLine = NewLine(ui::Align::kLeft, kSteelBlue);
  m.HintLine = NewLine(ui::Align::kLeft, kMainBackground);
  m.InputArea = std::make_shared<ui::TextArea>();
  m.InputArea->SetBorder(true);
  m.InputArea->SetTitle(kInputTitle);
  m.InputArea->SetPlaceholder(kInputPlaceholder);
  m.InputArea->SetBackgroundColor(kMainBackground);
  m.InputArea->SetChangedFunc(onInputChanged);

  m.MainPages = std::make_shared<ui::Pages>();
  m.MainPages->SetBackgroundColor(kMainBackground);
  refreshUI(StateReady);

  m.MainLayout = std::make_shared<ui::Flex>(ui::Flex::Direction::kVertical);
  m.MainLayout->AddItem(m.MenuBar, 2, 0, false);
  m.MainLayout->AddItem(m.InputArea, 0, 1, true);
  m.MainLayout->AddItem(m.HintLine, 1, 0, false);
  m.MainLayout->AddItem(m.StatusLine, 1, 0, false);
  m.MainLayout->AddItem(m.InfoLine, 1, 0, false);
  m.MainPages->AddPage("main", m.MainLayout, true, true);

  updateBlueLine();
  app->SetRoot(m.MainPages);
  app->SetFocus(m.InputArea.get());
}

void InstallDrawHooks(ui::Application& app) {
  app.SetBeforeDrawFunc([](ui::Screen& screen) {
    screen.SetCursorShape(ui::CursorShape::kBlinkingBlock);
    if (Main().MenuBar && screen.Width() != g_menu_width) {
      SetMenu(g_full_menu, screen.Width());
      SetHints(g_hint_state, screen.Width());
    }
    return false;
  });
  app.SetAfterDrawFunc([](ui::Screen& screen) {
    if (State().PlayState == StatePlaying) screen.HideCursor();
    DrawSizeNotice(screen);
  });
  // While the size notice hides the screens, keys must not act on them.
  app.SetKeyGate([&app](const ui::KeyEvent& event) {
    const ui::Screen* screen = app.screen();
    if (screen == nullptr) return true;
    switch (SizeNoticeKey(event, screen->Width(), screen->Height())) {
      case NoticeKey::kPass:
        return true;
      case NoticeKey::kQuit:
        app.Stop();
        return false;
      case NoticeKey::kDrop:
        return false;
    }
    return false;
  });
}

void refreshUI(PlayStateValue state) {
  MainScreen& m = Main();
  if (!m.MenuBar) return;
  const bool has_text = !m.InputArea->GetText().empty();
  if (std::optional<std::string> status = StatusText(state)) m.StatusLine->SetText(*status);
  SetMenu(MenuText(state, has_text, WordsPlayed()), g_menu_width);
  if (StatusText(state)) SetHints(state, g_menu_width);
}

void refreshMenu(PlayStateValue state) {
  MainScreen& m = Main();
  if (!m.MenuBar) return;
  SetMenu(MenuText(state, !m.InputArea->GetText().empty(), WordsPlayed()), g_menu_width);
}

void updateBlueLine() {
  MainScreen& m = Main();
  if (m.InfoLine) m.InfoLine->SetText(BlueLineText(config::CurrentSettings()));
}

void updateVisibility() {
  MainScreen& m = Main();
  AppState& s = State();
  if (!m.InputArea) return;
  s.SuppressChange = true;
  m.InputArea->SetText(s.EchoHidden ? Asterisks(s.EchoText) : s.EchoText);
  s.SuppressChange = false;
}

std::string InputText() {
  MainScreen& m = Main();
  return m.InputArea ? m.InputArea->GetText() : std::string();
}

void SetInputText(const std::string& text) {
  MainScreen& m = Main();
  if (m.InputArea) m.InputArea->SetText(text);
}

void SetStatusLine(const std::string& text) {
  MainScreen& m = Main();
  if (m.StatusLine) m.StatusLine->SetText(text);
}

void InputInnerSize(int* width, int* height) {
  MainScreen& m = Main();
  *width = 0;
  *height = 0;
  if (!m.InputArea) return;
  const ui::Rect inner = m.InputArea->InnerRect();
  *width = inner.Width;
  *height = inner.Height;
}

void onInputChanged() {
  AppState& s = State();
  if (s.SuppressChange) return;
  if (s.PlayState == StatePaused || s.PlayState == StateStopped) s.PlayState = StateReady;
  refreshUI(s.PlayState);
}

}  // namespace kivo::app
