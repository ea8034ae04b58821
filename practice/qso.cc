#include "practice/qso.h"

#include <span>
#include <string_view>
#include <vector>

#include "practice/call_prefixes.h"
#include "practice/callsigns.h"
#include "practice/qso_tables.h"
#include "practice/random.h"
#include "practice/text_join.h"

namespace kivo::practice {
namespace {

constexpr int kPickTries = 20;

constexpr std::string_view kReports[] = {"599", "599", "579", "589", "569", "559", "449", "5NN"};
constexpr std::string_view kGreetings[] = {"GM", "GA", "GE"};

// Collects the words of a QSO, leaving out what would not survive.
class QsoWriter {
 public:
  QsoWriter(const SendableCheck& check, PracticeRandom& random) : check_(check), random_(random) {}

  // Appends the words of `text`; each that does not fit is left out.
  void Say(std::string_view text) {
    while (!text.empty()) {
      const size_t space = text.find(' ');
      const std::string_view word = text.substr(0, space);
      if (!word.empty() && check_.Fits(word)) words_.emplace_back(word);
      text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    }
  }
  void Prosign(std::string_view name) { Say(check_.Prosign(name)); }

  // A random entry of `table` that fits whole, or empty after a few tries.
  std::string Pick(std::span<const std::string_view> table) {
    for (int i = 0; i < kPickTries; ++i) {
      const std::string_view v = table[random_.Below(table.size())];
      if (check_.Fits(v)) return std::string(v);
    }
    return "";
  }

  // A number as sent, in the first of the given forms that fits.
  std::string Number(int64_t value, bool pad3) {
    std::string plain = std::to_string(value);
    if (pad3 && plain.size() < 3) {
      const std::string padded = std::string(3 - plain.size(), '0') + plain;
      if (check_.Fits(padded)) return padded;
    }
    return check_.Fits(plain) ? plain : "";
  }

  std::string Text() const { return JoinWords(words_); }

 private:
  const SendableCheck& check_;
  PracticeRandom& random_;
  std::vector<std::string> words_;
};

struct Station {
  std::string call, name, qth, rig, antenna, weather, temperature;
};

Status MakeStation(const CallsignMaker& maker, QsoWriter& w, PracticeRandom& random, Station* out) {
  Callsign call;
  if (Status s = maker.Draw(random, &call); !s.ok()) return s;
  const auto prefixes = CallPrefixes();
  out->call = call.text;
  out->name = w.Pick(NamesOf(prefixes[call.home].country));
  out->qth = w.Pick(PlacesOf(prefixes[call.located].country));
  out->rig = w.Pick(Rigs());
  out->antenna = w.Pick(Antennas());
  out->weather = w.Pick(Weather());
  const std::string degrees = w.Number(random.Between(0, 35), false);
  out->temperature = degrees.empty() ? "" : degrees + "C";
  return Status::OK();
}

std::string report(QsoWriter& w) { return w.Pick(kReports); }

void ragchew(const Station& a, const Station& b, QsoWriter& w, PracticeRandom& random) {
  const std::string ab = b.call + " DE " + a.call;
  const std::string ba = a.call + " DE " + b.call;
  w.Say("CQ CQ CQ DE " + a.call + " " + a.call + " " + a.call + " K");

  w.Say(ba + " " + b.call);
  if (random.Chance(1, 2)) w.Prosign("AR");
  w.Say("K");

  const std::string rst_a = report(w);
  w.Say(ab + " " + w.Pick(kGreetings) + " ES TNX FER CALL");
  w.Prosign("BT");
  w.Say("UR RST " + rst_a + " " + rst_a);
  w.Prosign("BT");
  w.Say("NAME " + a.name + " " + a.name);
  w.Prosign("BT");
  w.Say("QTH " + a.qth + " " + a.qth);
  w.Prosign("BT");
  w.Say("HW CPY?");
  w.Prosign("AR");
  w.Say(ab);
  w.Prosign("KN");

  const std::string rst_b = report(w);
  w.Say(ba + " R R FB " + a.name + " TNX FER RPT");
  w.Prosign("BT");
  w.Say("UR RST " + rst_b + " " + rst_b);
  w.Prosign("BT");
  w.Say("NAME " + b.name + " " + b.name);
  w.Prosign("BT");
  w.Say("QTH " + b.qth + " " + b.qth);
  w.Prosign("BT");
  w.Say("RIG HR " + b.rig + " ES ANT " + b.antenna);
  w.Prosign("BT");
  w.Say("WX " + b.weather + " TEMP " + b.temperature);
  w.Prosign("BT");
  w.Say("HW?");
  w.Prosign("AR");
  w.Say(ba);
  w.Prosign("KN");

  w.Say(ab + " R FB " + b.name + " TNX FER INFO");
  w.Prosign("BT");
  w.Say("RIG HR " + a.rig + " ES ANT " + a.antenna);
  w.Prosign("BT");
  w.Say("WX HR " + a.weather + " TEMP " + a.temperature);
  w.Prosign("BT");
  w.Say("TNX FER NICE QSO ES HPE CUAGN");
  w.Prosign("BT");
  w.Say("73 ES GUD DX");
  w.Prosign("AR");
  w.Say(ab);
  w.Prosign("SK");

  w.Say(ba + " R TNX " + a.name + " FER QSO 73 ES GL");
  w.Prosign("SK");
  w.Say("E E");
}

Status contest(const Station& runner, const CallsignMaker& maker, QsoWriter& w,
               PracticeRandom& random) {
  int64_t serial = random.Between(1, 400);
  const int64_t contacts = random.Between(3, 5);
  w.Say("CQ TEST " + runner.call + " " + runner.call + " TEST");
  for (int64_t i = 0; i < contacts; ++i) {
    Callsign caller;
    if (Status s = maker.Draw(random, &caller); !s.ok()) return s;
    w.Say(caller.text);
    if (random.Chance(1, 4)) w.Say(caller.text);
    w.Say(caller.text + " 5NN " + w.Number(serial++, true));
    w.Say("TU 5NN " + w.Number(random.Between(1, 1500), true));
    w.Say("TU " + runner.call);
    if (i + 1 == contacts) w.Say("TEST");
  }
  return Status::OK();
}

}  // namespace

Status GenerateQso(QsoStyle style, uint64_t seed, const SendableCheck& check, std::string* out) {
  const CallsignMaker maker(check);
  if (!maker.usable())
    return Status::Error("No callsign can be sent with the current character set");
  PracticeRandom random(seed);
  if (style == QsoStyle::kAny)
    style = random.Chance(2, 3) ? QsoStyle::kRagchew : QsoStyle::kContest;
  QsoWriter w(check, random);
  Station a;
  if (Status s = MakeStation(maker, w, random, &a); !s.ok()) return s;
  if (style == QsoStyle::kRagchew) {
    Station b;
    if (Status s = MakeStation(maker, w, random, &b); !s.ok()) return s;
    ragchew(a, b, w, random);
  } else if (Status s = contest(a, maker, w, random); !s.ok()) {
    return s;
  }
  *out = w.Text();
  return Status::OK();
}

}  // namespace kivo::practice
