#include "app/session/session_tap.h"

#include <utility>

namespace kivo::app {
namespace {

SessionTap& Tap() {
  static SessionTap tap;
  return tap;
}

}  // namespace

void SetSessionTap(SessionTap tap) { Tap() = std::move(tap); }

bool ReportSounded(const std::string& token, int index) {
  return Tap().Sounded ? Tap().Sounded(token, index) : false;
}

bool ReportCut(const std::string& token, int index) {
  return Tap().Cut ? Tap().Cut(token, index) : false;
}

void ReportSessionEnded() {
  if (Tap().SessionEnded) Tap().SessionEnded();
}

}  // namespace kivo::app
