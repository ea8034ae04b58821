// The error window (page "errorModal") that lists what blocks a dialog's
// Save.
//
// UI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kivo::app {

// The window's text: a bold yellow heading, one "- " line per message and
// the white closing line.
std::string ErrorModalText(const std::vector<std::string>& messages);

// Shows the toolkit's centred message box with the text and one "OK" button,
// framed in dark red, over whatever is open, and focuses it. Returns at
// once; OK removes the page and then runs onClose (when set). Esc removes
// the page without running onClose (the global keys).
void showErrorModal(const std::vector<std::string>& messages, std::function<void()> on_close);

}  // namespace kivo::app
