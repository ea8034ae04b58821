#include "morse/word_synthesis.h"

#include "morse/code_elements.h"
#include "morse/tokenizer.h"

namespace kivo::morse {

void buildWordBuffer(const std::string& word, const Timing& timing, const CodeTables& tables,
                     SignalGenerator& generator, std::vector<audioBlock>& out,
                     const std::atomic<bool>* stop) {
  auto samples = [&](double seconds) { return SampleCount(seconds, generator.Rate()); };
  const std::vector<std::string> tokens = Tokenize(word);
  const double freq = static_cast<double>(timing.Tone);
  for (size_t j = 0; j < tokens.size() && !(stop && stop->load()); ++j) {
    const std::string* code = tables.TokenCode(tokens[j]);
    if (code == nullptr) continue;
    const int index = static_cast<int>(j);
    bool first = true;
    ForEachElement(
        *code,
        [&](bool dah) {
          out.push_back({generator.TonePCM(samples(dah ? timing.Dah : timing.Dit), freq,
                                           generator.Amplitude()),
                         first ? tokens[j] : std::string(), index, true});
          first = false;
        },
        [&](ElementGapKind kind) {
          const double gap =
              kind == ElementGapKind::kCharacter ? timing.CharGap : timing.ElementGap;
          out.push_back({generator.SilencePCM(samples(gap)), "", index});
        });
    if (j + 1 < tokens.size())
      out.push_back({generator.SilencePCM(samples(timing.CharGap)), "", index});
  }
}

PCMBuffer RenderText(const std::string& text, const Timing& timing, const CodeTables& tables,
                     SignalGenerator& generator) {
  PCMBuffer pcm;
  std::vector<audioBlock> blocks;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) {
      blocks.clear();
      buildWordBuffer(text.substr(start, end - start), timing, tables, generator, blocks);
      blocks.push_back(
          {generator.SilencePCM(SampleCount(timing.WordGap, generator.Rate())), " ", -1});
      for (const audioBlock& b : blocks) pcm.insert(pcm.end(), b.samples.begin(), b.samples.end());
    }
    start = end + 1;
  }
  return pcm;
}

}  // namespace kivo::morse
