#include "app/screens/file_browser.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/screens/file_listing.h"
#include "app/session/file_loader.h"
#include "app/shell/app_state.h"
#include "app/shell/main_screen.h"
#include "app/shell/modal_frame.h"
#include "ui/list.h"

namespace kivo::app {
namespace {

constexpr char kFilePage[] = "file";
constexpr int kWidth = 40;
constexpr int kHeight = 20;

void Fill(ui::List& list, const FolderWalk& walk) {
  list.Clear();
  for (const ListingLine& line : walk.lines()) list.AddItem(line.Text);
}

}  // namespace

void showFile() {
  auto list = std::make_shared<ui::List>();
  list->ShowSecondaryText(false);
  list->SetBackgroundColor(ui::Color::Hex(kDialogBackground));
  list->SetBorder(true);
  list->SetTitle(" Input Files (cursor & Enter) ");

  auto walk = std::make_shared<FolderWalk>(WorkingDirectory());
  Fill(*list, *walk);

  ui::List* view = list.get();
  list->SetSelectedFunc([walk, view](int index, const std::string&, const std::string&, char32_t) {
    if (index < 0) return;
    const FolderWalk::Choice choice = walk->Choose(static_cast<size_t>(index));
    switch (choice.Outcome) {
      case FolderWalk::Choice::Action::kNothing:
        return;
      case FolderWalk::Choice::Action::kRelist:
        Fill(*view, *walk);
        return;
      case FolderWalk::Choice::Action::kError:
        SetInputText(choice.Message);
        CloseDialogPage(kFilePage);
        return;
      case FolderWalk::Choice::Action::kLoad:
        State().LoadedFileName = choice.Name;
        State().LastFileDir = choice.Folder;
        LoadFileIntoInput(choice.Path);
        return;
    }
  });

  ui::Widget* focus = list.get();
  OpenDialogPage(kFilePage, createModal(list, kWidth, kHeight), focus);
}

}  // namespace kivo::app
