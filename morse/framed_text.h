// The text of one session as text preparation frames it (parser/prepare.h
// builds it, the session runner plays it): the prepared body with the start
// message in front and the end message behind, and how many of its words
// belong to each message. Plain data; any thread.
#pragma once

#include <cstddef>
#include <string>

namespace kivo::morse {

struct FramedText {
  // The words to send, separated by single spaces.
  std::string Text;
  // The first StartWords words of Text are the start message and the last
  // EndWords words the end message, counted as they stand in Text; the two
  // never overlap and never reach into the words of the body.
  size_t StartWords = 0;
  size_t EndWords = 0;
};

}  // namespace kivo::morse
