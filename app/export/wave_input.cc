#include "app/export/wave_input.h"

#include <memory>

#include "app/export/wave_estimate.h"
#include "config/settings.h"
#include "morse/code_table.h"
#include "parser/prepare.h"

namespace kivo::app {

WaveInput PrepareWaveInput(const std::string& input_text) {
  WaveInput in;
  const std::shared_ptr<const morse::CodeTables> tables = morse::LiveCodeTables();
  in.Text = parser::PrepareForExport(input_text, config::CurrentSettings(), *tables);
  in.Words = CountWords(in.Text);
  in.Bytes = static_cast<int64_t>(in.Text.size());
  return in;
}

}  // namespace kivo::app
