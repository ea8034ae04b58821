// The keys of the pileup run page, as contest loggers have them: what each
// key does, apart from the screen. Pure; any thread.
#pragma once

#include <optional>

#include "pileup/messages.h"
#include "ui/key.h"

namespace kivo::app {

struct PileupAction {
  enum class Kind {
    Enter,      // the next message of the QSO (messages.h: NextEnterMessage)
    Send,       // `Msg`
    NextField,  // Tab, Backtab or Space: the other field
    RitUp,
    RitDown,
    Escape,    // stops your sending; a second Esc leaves
    Help,      // F1
    Training,  // F2: leaves the run for the Training page
  };
  Kind What = Kind::Enter;
  pileup::Message Msg = pileup::Message::Cq;
};

// The action of `event`, or nothing for a key that goes to the focused field.
std::optional<PileupAction> PileupActionOf(const ui::KeyEvent& event);

// The step of one Up or Down press, in Hz.
inline constexpr int kRitStep = 50;

// Whether `c` may be typed into the Call field (after upper-casing) and the
// Exchange field.
bool CallCharacter(char32_t c);
bool ExchangeCharacter(char32_t c);

}  // namespace kivo::app
