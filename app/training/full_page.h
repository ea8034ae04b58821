// The frame every training page uses: a page over the whole screen with a
// green title line, its body, a key-help line and, when asked, a status line
// under it. UI thread only.
#pragma once

#include <memory>
#include <string>

#include "ui/color.h"
#include "ui/text_view.h"
#include "ui/widget.h"

namespace kivo::app {

// The background of every training page.
inline constexpr ui::Color kTrainingBackground = ui::Color::Hex(0x1B2B44);

// Replaces the page `name` (if any) with a new full page and focuses `body`.
// `keys` is the key-help line (style tags allowed). When `status` is not null
// a status line is added under the help line and returned through it.
void OpenFullPage(const std::string& name, const std::string& title,
                  std::shared_ptr<ui::Widget> body, const std::string& keys,
                  std::shared_ptr<ui::TextView>* status);

// Replaces the key-help line of the open full page `name`.
void SetFullPageKeys(const std::string& name, const std::string& keys);

// A scrolling, wrapping text body with style tags and scroll marks, for
// result and progress pages.
std::shared_ptr<ui::TextView> TextPage(const std::string& text);

}  // namespace kivo::app
