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
  std::string Call, Name, Qth, Rig, Antenna, Weather, Temperature;
};

Status MakeStation(const CallsignMaker& maker, QsoWriter& w, PracticeRandom& random, Station* out) {
  Callsign call;
  if (Status s = maker.Draw(random, &call); !s.ok()) return s;
  const auto prefixes = CallPrefixes();
  out->Call = call.Text;
  out->Name = w.Pick(NamesOf(prefixes[call.Home].Country));
  // Where the call-area digit names a region, the town lies in it.
  const std::string_view country = prefixes[call.Located].Country;
  const auto in_district = PlacesIn(country, call.District);
  out->Qth = w.Pick(in_district.empty() ? PlacesOf(country) : in_district);
  out->Rig = w.Pick(Rigs());
  out->Antenna = w.Pick(Antennas());
  out->Weather = w.Pick(Weather());
  const std::string degrees = w.Number(random.Between(0, 35), false);
  out->Temperature = degrees.empty() ? "" : degrees + "C";
  return Status::OK();
}

std::string RstReport(QsoWriter& w) { return w.Pick(kReports); }

void Ragchew(const Station& a, const Station& b, QsoWriter& w, PracticeRandom& random) {
  const std::string ab = b.Call + " DE " + a.Call;
  const std::string ba = a.Call + " DE " + b.Call;
  w.Say("CQ CQ CQ DE " + a.Call + " " + a.Call + " " + a.Call + " K");

  w.Say(ba + " " + b.Call);
  if (random.Chance(1, 2)) w.Prosign("AR");
  w.Say("K");

  const std::string rst_a = RstReport(w);
  w.Say(ab + " " + w.Pick(kGreetings) + " ES TNX FER CALL");
  w.Prosign("BT");
  w.Say("UR RST " + rst_a + " " + rst_a);
  w.Prosign("BT");
  w.Say("NAME " + a.Name + " " + a.Name);
  w.Prosign("BT");
  w.Say("QTH " + a.Qth + " " + a.Qth);
  w.Prosign("BT");
  w.Say("HW CPY?");
  w.Prosign("AR");
  w.Say(ab);
  w.Prosign("KN");

  const std::string rst_b = RstReport(w);
  w.Say(ba + " R R FB " + a.Name + " TNX FER RPT");
  w.Prosign("BT");
  w.Say("UR RST " + rst_b + " " + rst_b);
  w.Prosign("BT");
  w.Say("NAME " + b.Name + " " + b.Name);
  w.Prosign("BT");
  w.Say("QTH " + b.Qth + " " + b.Qth);
  w.Prosign("BT");
  w.Say("RIG HR " + b.Rig + " ES ANT " + b.Antenna);
  w.Prosign("BT");
  w.Say("WX " + b.Weather + " TEMP " + b.Temperature);
  w.Prosign("BT");
  w.Say("HW?");
  w.Prosign("AR");
  w.Say(ba);
  w.Prosign("KN");

  w.Say(ab + " R FB " + b.Name + " TNX FER INFO");
  w.Prosign("BT");
  w.Say("RIG HR " + a.Rig + " ES ANT " + a.Antenna);
  w.Prosign("BT");
  w.Say("WX HR " + a.Weather + " TEMP " + a.Temperature);
  w.Prosign("BT");
  w.Say("TNX FER NICE QSO ES HPE CUAGN");
  w.Prosign("BT");
  w.Say("73 ES GUD DX");
  w.Prosign("AR");
  w.Say(ab);
  w.Prosign("SK");

  w.Say(ba + " R TNX " + a.Name + " FER QSO 73 ES GL");
  w.Prosign("SK");
  w.Say("E E");
}

Status Contest(const Station& runner, const CallsignMaker& maker, QsoWriter& w,
               PracticeRandom& random) {
  int64_t serial = random.Between(1, 400);
  const int64_t contacts = random.Between(3, 5);
  w.Say("CQ TEST " + runner.Call + " " + runner.Call + " TEST");
  for (int64_t i = 0; i < contacts; ++i) {
    Callsign caller;
    if (Status s = maker.Draw(random, &caller); !s.ok()) return s;
    w.Say(caller.Text);
    if (random.Chance(1, 4)) w.Say(caller.Text);
    w.Say(caller.Text + " 5NN " + w.Number(serial++, true));
    w.Say("TU 5NN " + w.Number(random.Between(1, 1500), true));
    w.Say("TU " + runner.Call);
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
    Ragchew(a, b, w, random);
  } else if (Status s = Contest(a, maker, w, random); !s.ok()) {
    return s;
  }
  *out = w.Text();
  return Status::OK();
}

}  // namespace kivo::practice
