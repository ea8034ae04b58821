// The page "Copy Practice": the box the user types the copy into, the key
// help and a status line. Building and showing only; the session behind it
// is copy_session.h, its keys copy_page_keys.h. UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kivo::ui {
class TextArea;
class TextView;
}  // namespace kivo::ui

namespace kivo::app {

inline constexpr char kCopyPage[] = "copy";

struct CopyPageWidgets {
  std::shared_ptr<ui::TextArea> CopyBox;
  std::shared_ptr<ui::TextView> Status;
};

// Opens the copy page (replacing an open one) with an empty copy box in
// focus.
CopyPageWidgets OpenCopyPage();

// The status line: `state` ("Playing", "Stopped", ...), the play time so far
// in m:ss, then `notice` (the history's failure notice, or "").
std::string CopyStatusText(const std::string& state, int64_t played_seconds,
                           const std::string& notice);

}  // namespace kivo::app
