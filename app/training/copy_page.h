// The page "Copy Practice": the box the user types the copy into, the key
// help and a status line. Building and showing only; the session behind it
// is copy_session.h, its keys copy_page_keys.h. UI thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kivo::ui {
class TextArea;
class TextView;
}  // namespace kivo::ui

namespace kivo::app {

inline constexpr char kCopyPage[] = "copy";

struct CopyPageWidgets {
  std::shared_ptr<ui::TextArea> CopyBox;  // null on a listening page
  std::shared_ptr<ui::TextView> Echo;     // a listening page's echo; null otherwise
  std::shared_ptr<ui::TextView> Status;
};

// Opens the copy page (replacing an open one) with an empty copy box in
// focus, taking at most `max_chars` characters; `cut` runs when an edit
// (a paste) went beyond and was cut.
CopyPageWidgets OpenCopyPage(size_t max_chars, std::function<void()> cut);

// How much the copy box takes for a session sending `text`: four times its
// characters and 1,000 more, enough for any honest copy, and a bound on
// the scoring's work.
size_t CopyBoxLimit(const std::string& text);

// Opens the same page for listening only: under the title, `heading` (style
// tags allowed) and the echo of what has sounded, in large spacing, instead
// of a copy box.
CopyPageWidgets OpenListenPage(const std::string& title, const std::string& heading);

// Shows `sounded` on a listening page's echo under its heading.
void ShowListenEcho(const CopyPageWidgets& page, const std::string& heading,
                    const std::string& sounded);

// The status line: `state` ("Playing", "Stopped", ...), the play time so far
// in m:ss, then `notice` (the history's failure notice, or "").
std::string CopyStatusText(const std::string& state, int64_t played_seconds,
                           const std::string& notice);

}  // namespace kivo::app
