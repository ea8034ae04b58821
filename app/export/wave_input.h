// The text of a book export, prepared once for the Wave dialog and for
// "kivo export": the text as the export sends it, with its word count W and
// byte length L (the inputs of the file estimate).
//
// Reads the live settings and code tables and takes the skip sets under
// their lock; the dialog calls it on the UI thread, the command line on its
// main thread.
#pragma once

#include <cstdint>
#include <string>

namespace kivo::app {

struct WaveInput {
  std::string Text;
  int64_t Words = 0;
  int64_t Bytes = 0;
};

// `input_text` prepared for the export with the live settings and tables.
WaveInput PrepareWaveInput(const std::string& input_text);

}  // namespace kivo::app
