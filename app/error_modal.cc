#include "app/error_modal.h"

namespace kivo::app {

std::string ErrorModalText(const std::vector<std::string>& messages) {
  std::string text = "[yellow::b]Configuration Adjustments Required:[::-]\n\n";
  for (const std::string& m : messages) text += "- " + m + "\n";
  text += "\n[white]Value(s) must be corrected to Save.[-]";
  return text;
}

}  // namespace kivo::app
