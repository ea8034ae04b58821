// One playlist entry: the text sent as one word and how it is timed.
// Built by the session runner and the batch export, read by the WAV renderer.
#pragma once

#include <string>

namespace kivo::morse {

struct PlayContext {
  // A word, a prefix of a word, a shuffled word or a separator.
  std::string Word;
  // Timed at the recognition speed and tone (see timing.h).
  bool IsIWR = false;
  // Set by the batch export on word-builder steps and on the extra repeat at
  // recognition speed; nothing acts on it.
  bool HideText = false;
};

}  // namespace kivo::morse
