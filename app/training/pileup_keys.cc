#include "app/training/pileup_keys.h"

namespace kivo::app {

std::optional<PileupAction> PileupActionOf(const ui::KeyEvent& event) {
  using K = PileupAction::Kind;
  using pileup::Message;
  auto send = [](Message m) { return PileupAction{K::Send, m}; };
  switch (event.Key) {
    case ui::Key::kEnter:
      return PileupAction{K::Enter};
    case ui::Key::kF1:
      return PileupAction{K::Help};
    case ui::Key::kF2:
      return PileupAction{K::Training};
    case ui::Key::kF3:
      return send(Message::Tu);
    case ui::Key::kF4:
      return send(Message::MyCall);
    case ui::Key::kF5:
      return send(Message::HisCall);
    case ui::Key::kF6:
      return send(Message::QsoB4);
    case ui::Key::kF7:
      return send(Message::Query);
    case ui::Key::kF8:
      return send(Message::Agn);
    case ui::Key::kTab:
    case ui::Key::kBacktab:
      return PileupAction{K::NextField};
    case ui::Key::kUp:
      return PileupAction{K::RitUp};
    case ui::Key::kDown:
      return PileupAction{K::RitDown};
    case ui::Key::kEscape:
      return PileupAction{K::Escape};
    default:
      break;
  }
  if (event.IsRune(U' ')) return PileupAction{K::NextField};
  return std::nullopt;
}

bool CallCharacter(char32_t c) {
  return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') ||
         c == U'/' || c == U'?';
}

bool ExchangeCharacter(char32_t c) {
  return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9');
}

}  // namespace kivo::app
