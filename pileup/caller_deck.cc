#include "pileup/caller_deck.h"

#include <algorithm>
#include <cmath>

#include "config/settings.h"
#include "morse/code_table.h"
#include "pileup/receiver.h"
#include "practice/callsigns.h"
#include "practice/sendable.h"

namespace kivo::pileup {
namespace {

// The seed of the caller sequence: the run's seed and every condition that
// shapes the callers, so a competition is the same for the same choices.
uint64_t DeckSeed(const RunConfig& c) {
  uint64_t h = c.Seed * 0x9E3779B97F4A7C15ull;
  for (uint64_t v : {uint64_t(c.Mode), uint64_t(c.Wpm), uint64_t(c.BandwidthHz),
                     uint64_t(c.Activity), uint64_t(c.Lids), uint64_t(c.Minutes)})
    h = (h ^ v) * 0x100000001B3ull + 0x632BE59BD9B4E019ull;
  return h;
}

}  // namespace

// The full character set the calls are drawn with: no skip list, no repeat
// limit, so the user's own settings never shape the callers.
struct CallerDeck::Maker {
  config::UserSettings settings;
  morse::CodeTables tables;
  practice::SendableCheck check;
  practice::CallsignMaker calls;
  Maker()
      : settings(FullSet()),
        tables(morse::BuildCodeTables(false, false, false, false, "", "")),
        check(settings, tables),
        calls(check) {}
  static config::UserSettings FullSet() {
    config::UserSettings s;
    s.UseStandard = true;
    s.UseFarnsworth = s.UseWordsworth = false;
    s.UseSkip = false;
    s.RepeatLimit = 0;
    return s;
  }
};

CallerDeck::CallerDeck(const RunConfig& config)
    : config_(ClampedConfig(config)), random_(DeckSeed(config_)), maker_(new Maker) {}

CallerDeck::~CallerDeck() = default;

const CallerProfile& CallerDeck::At(size_t i) {
  while (drawn_.size() <= i) {
    CallerProfile p;
    practice::Callsign call;
    if (!maker_->calls.Draw(random_, &call).ok()) call.Text = "DL1ABC";
    p.Call = call.Text;
    // Callers stay inside the receiver's pass band, a tenth of its width in
    // from either edge, so the filter's edge never swallows one; the band
    // lies geometrically around your pitch (wider above it than below), and
    // near a low pitch its lower edge can reach a hum no ear reads: nobody
    // calls below kLowestCallerPitchHz.
    const PassBand band = ReceiverPassBand(config_.PitchHz, config_.BandwidthHz);
    const double margin = config_.BandwidthHz / 10.0;
    const double lowest = std::max(band.LowerHz + margin, double{kLowestCallerPitchHz});
    p.PitchOffsetHz = static_cast<int>(
        random_.Between(static_cast<int64_t>(std::ceil(lowest)) - config_.PitchHz,
                        static_cast<int64_t>(std::floor(band.UpperHz - margin)) - config_.PitchHz));
    p.Wpm = std::max(8.0, config_.Wpm + static_cast<double>(random_.Between(-4, 4)));
    p.SlowWpm = std::max(8.0, std::round(p.Wpm * 0.75));
    p.StrengthDb = static_cast<int>(random_.Between(-30, 0));
    p.Patience = static_cast<int>(random_.Between(4, 7));
    p.QrsAfter = static_cast<int>(random_.Between(2, 3));
    const uint64_t lid_roll = random_.Below(100);
    if (config_.Lids && lid_roll < 20)
      p.Lid = lid_roll < 7 ? LidKind::CallTwice
                           : (lid_roll < 14 ? LidKind::EarlyExchange : LidKind::WrongSerial);
    p.Serial = static_cast<int>(random_.Between(1, 600));
    p.Dupe = random_.Below(100) < 5;
    p.FadePeriodS = 4.0 + static_cast<double>(random_.Below(120)) / 10.0;
    p.NoiseSeed = random_.Below(UINT64_MAX);
    drawn_.push_back(std::move(p));
  }
  return drawn_[i];
}

}  // namespace kivo::pileup
