// Compiled by the project from general knowledge: well-known towns of each
// country (English spellings, plain letters only, as they are keyed), common
// first names, and the radios and antennas often mentioned on the air. No
// outside list was copied.
#include "practice/qso_tables.h"

#include <array>
#include <vector>

namespace kivo::practice {
namespace {

using Names = std::vector<std::string_view>;

struct Country {
  std::string_view Key;
  std::string_view Language;
  Names Places;
};

const std::vector<Country>& Countries() {
  static const std::vector<Country> table = {
      {"USA",
       "EN",
       {"BOSTON", "DENVER", "SEATTLE", "DALLAS", "CHICAGO", "ATLANTA", "PHOENIX", "NEW YORK",
        "MIAMI", "PORTLAND", "NASHVILLE", "RENO"}},
      {"ALASKA", "EN", {"ANCHORAGE", "FAIRBANKS", "JUNEAU"}},
      {"HAWAII", "EN", {"HONOLULU", "HILO", "KONA"}},
      {"PUERTORICO", "ES", {"SAN JUAN", "PONCE", "MAYAGUEZ"}},
      {"CANADA", "EN", {"TORONTO", "OTTAWA", "MONTREAL", "CALGARY", "VANCOUVER", "HALIFAX"}},
      {"MEXICO", "ES", {"MEXICO CITY", "MONTERREY", "PUEBLA"}},
      {"ENGLAND", "EN", {"LONDON", "LEEDS", "BRISTOL", "YORK", "OXFORD", "NORWICH"}},
      {"SCOTLAND", "EN", {"GLASGOW", "EDINBURGH", "ABERDEEN"}},
      {"WALES", "EN", {"CARDIFF", "SWANSEA", "BANGOR"}},
      {"NIRELAND", "EN", {"BELFAST", "DERRY", "ARMAGH"}},
      {"IRELAND", "EN", {"DUBLIN", "CORK", "GALWAY"}},
      {"GERMANY",
       "DE",
       {"BERLIN", "HAMBURG", "MUNICH", "COLOGNE", "BREMEN", "DRESDEN", "KIEL", "BONN"}},
      {"FRANCE", "FR", {"PARIS", "LYON", "NANTES", "LILLE", "TOULOUSE", "BORDEAUX"}},
      {"ITALY", "IT", {"ROME", "MILAN", "TURIN", "NAPLES", "BOLOGNA", "GENOA"}},
      {"SPAIN", "ES", {"MADRID", "SEVILLE", "VALENCIA", "BILBAO", "ZARAGOZA"}},
      {"PORTUGAL", "PT", {"LISBON", "PORTO", "BRAGA"}},
      {"BELGIUM", "NL", {"BRUSSELS", "GHENT", "LIEGE", "BRUGES"}},
      {"NETHERLANDS", "NL", {"AMSTERDAM", "UTRECHT", "DELFT", "LEIDEN", "ZWOLLE"}},
      {"SWITZERLAND", "DE", {"ZURICH", "BERN", "BASEL", "LUCERNE"}},
      {"AUSTRIA", "DE", {"VIENNA", "GRAZ", "LINZ", "SALZBURG"}},
      {"CZECHIA", "SLAVIC", {"PRAGUE", "BRNO", "PILSEN"}},
      {"SLOVAKIA", "SLAVIC", {"BRATISLAVA", "KOSICE", "NITRA"}},
      {"POLAND", "SLAVIC", {"WARSAW", "KRAKOW", "GDANSK", "POZNAN", "LODZ"}},
      {"FINLAND", "NORDIC", {"HELSINKI", "TAMPERE", "TURKU", "OULU"}},
      {"SWEDEN", "NORDIC", {"STOCKHOLM", "GOTHENBURG", "MALMO", "UPPSALA"}},
      {"NORWAY", "NORDIC", {"OSLO", "BERGEN", "TRONDHEIM"}},
      {"DENMARK", "NORDIC", {"COPENHAGEN", "AARHUS", "ODENSE"}},
      {"SERBIA", "SLAVIC", {"BELGRADE", "NIS", "NOVI SAD"}},
      {"CROATIA", "SLAVIC", {"ZAGREB", "SPLIT", "RIJEKA"}},
      {"SLOVENIA", "SLAVIC", {"LJUBLJANA", "MARIBOR", "KRANJ"}},
      {"HUNGARY", "OTHER", {"BUDAPEST", "DEBRECEN", "SZEGED"}},
      {"ROMANIA", "OTHER", {"BUCHAREST", "CLUJ", "IASI"}},
      {"BULGARIA", "SLAVIC", {"SOFIA", "PLOVDIV", "VARNA"}},
      {"GREECE", "OTHER", {"ATHENS", "PATRAS", "VOLOS"}},
      {"RUSSIA", "SLAVIC", {"MOSCOW", "KAZAN", "OMSK", "SAMARA", "PERM"}},
      {"UKRAINE", "SLAVIC", {"KYIV", "LVIV", "ODESA", "KHARKIV"}},
      {"LATVIA", "OTHER", {"RIGA", "LIEPAJA", "JELGAVA"}},
      {"LITHUANIA", "OTHER", {"VILNIUS", "KAUNAS", "KLAIPEDA"}},
      {"ESTONIA", "OTHER", {"TALLINN", "TARTU", "PARNU"}},
      {"BELARUS", "SLAVIC", {"MINSK", "GOMEL", "BREST"}},
      {"TURKEY", "OTHER", {"ANKARA", "IZMIR", "BURSA"}},
      {"JAPAN", "JA", {"TOKYO", "OSAKA", "KYOTO", "NAGOYA", "SENDAI", "SAPPORO"}},
      {"KOREA", "OTHER", {"SEOUL", "BUSAN", "DAEGU"}},
      {"CHINA", "OTHER", {"BEIJING", "SHANGHAI", "NANJING"}},
      {"INDIA", "OTHER", {"DELHI", "MUMBAI", "PUNE", "CHENNAI"}},
      {"ISRAEL", "OTHER", {"HAIFA", "TEL AVIV", "EILAT"}},
      {"AUSTRALIA", "EN", {"SYDNEY", "PERTH", "BRISBANE", "ADELAIDE", "DARWIN", "HOBART"}},
      {"NEWZEALAND", "EN", {"AUCKLAND", "NAPIER", "NELSON", "DUNEDIN"}},
      {"BRAZIL", "PT", {"SAO PAULO", "RECIFE", "CURITIBA", "SALVADOR"}},
      {"ARGENTINA", "ES", {"BUENOS AIRES", "ROSARIO", "CORDOBA", "MENDOZA"}},
      {"CHILE", "ES", {"SANTIAGO", "TEMUCO", "ARICA"}},
      {"URUGUAY", "ES", {"MONTEVIDEO", "SALTO", "MELO"}},
      {"COLOMBIA", "ES", {"BOGOTA", "CALI", "MEDELLIN"}},
      {"SOUTHAFRICA", "EN", {"CAPE TOWN", "DURBAN", "PRETORIA"}},
  };
  return table;
}

struct Language {
  std::string_view Key;
  Names OperatorNames;
};

const std::vector<Language>& Languages() {
  static const std::vector<Language> table = {
      {"EN", {"JOHN", "BOB",   "BILL",  "TOM",  "JIM",  "MIKE", "DAVE",  "STEVE", "PAUL", "MARK",
              "GARY", "RON",   "DON",   "KEN",  "JOE",  "ED",   "AL",    "RICK",  "SUE",  "MARY",
              "ANN",  "LINDA", "KAREN", "JACK", "PETE", "DICK", "CHUCK", "FRANK", "NICK", "ROB"}},
      {"DE",
       {"HANS", "PETER", "KLAUS", "JUERGEN", "WOLFGANG", "UWE", "DIETER", "FRANK", "THOMAS",
        "MICHAEL", "STEFAN", "ANDREAS", "GERD", "HELMUT", "KARIN", "PETRA"}},
      {"FR",
       {"JEAN", "PIERRE", "MICHEL", "ALAIN", "PHILIPPE", "LUC", "ERIC", "CLAUDE", "MARIE",
        "SYLVIE"}},
      {"IT",
       {"MARIO", "LUIGI", "GIANNI", "PAOLO", "FRANCO", "MARCO", "GIUSEPPE", "ROBERTO", "ANNA",
        "LAURA"}},
      {"ES",
       {"JOSE", "JUAN", "CARLOS", "LUIS", "PEDRO", "MIGUEL", "ANTONIO", "PACO", "CARMEN", "ROSA"}},
      {"PT", {"JOAO", "PAULO", "RUI", "NUNO", "ANTONIO", "MARCOS", "ANA"}},
      {"NL", {"JAN", "PIET", "KEES", "HENK", "WIM", "JOOP", "GERT", "ANNEKE"}},
      {"NORDIC",
       {"LARS", "ERIK", "OLE", "JUHA", "MATTI", "BJORN", "SVEN", "NILS", "KARI", "INGRID"}},
      {"SLAVIC",
       {"IVAN", "PAVEL", "JAN", "PETR", "IGOR", "SERGEI", "OLEG", "TOMAS", "MAREK", "VLADO",
        "ZORAN", "OLGA"}},
      {"JA", {"TARO", "HIRO", "KEN", "TAKA", "YOSHI", "AKI", "NOBU", "MASA", "YUKI"}},
      {"OTHER", {"ALEX", "GEORGE", "NICK", "DAN", "ANDY", "TONY", "LEO", "SAM", "MAX", "VICTOR"}},
  };
  return table;
}

const Country* FindCountry(std::string_view key) {
  for (const Country& c : Countries())
    if (c.Key == key) return &c;
  return nullptr;
}

constexpr std::array<std::string_view, 24> kRigs = {
    "IC7300",  "IC7610", "IC705",    "IC7100", "FT991", "FTDX10", "FT891",    "FT817",
    "FTDX101", "TS590",  "TS890",    "TS2000", "K3",    "K4",     "KX2",      "KX3",
    "FLEX",    "QCX",    "HOMEBREW", "IC718",  "FT450", "TS480",  "ELECRAFT", "TENTEC"};

constexpr std::array<std::string_view, 18> kAntennas = {
    "DIPOLE", "INV V", "VERTICAL", "YAGI",     "3 EL YAGI",   "EFHW",
    "G5RV",   "LOOP",  "WINDOM",   "LONGWIRE", "HEXBEAM",     "DELTA LOOP",
    "QUAD",   "GP",    "MAGLOOP",  "DOUBLET",  "RANDOM WIRE", "MOXON"};

constexpr std::array<std::string_view, 16> kWeather = {
    "SUNNY",   "CLOUDY", "RAIN", "SNOW", "FOG",  "WINDY",  "CLEAR", "OVERCAST",
    "SHOWERS", "COLD",   "WARM", "HOT",  "MILD", "STORMY", "DRY",   "HUMID"};

}  // namespace

bool KnownCountry(std::string_view country) { return FindCountry(country) != nullptr; }

std::span<const std::string_view> PlacesOf(std::string_view country) {
  const Country* c = FindCountry(country);
  if (c == nullptr) c = &Countries().front();
  return c->Places;
}

std::span<const std::string_view> NamesOf(std::string_view country) {
  const Country* c = FindCountry(country);
  const std::string_view language = c == nullptr ? "EN" : c->Language;
  for (const Language& l : Languages())
    if (l.Key == language) return l.OperatorNames;
  return Languages().front().OperatorNames;
}

namespace {

struct District {
  std::string_view Country;
  char Digit;
  Names Places;
};

// The call areas whose digit names a region, and towns in each.
const std::vector<District>& Districts() {
  static const std::vector<District> table = {
      {"USA", '1', {"BOSTON", "HARTFORD"}},
      {"USA", '2', {"NEW YORK", "BUFFALO"}},
      {"USA", '3', {"PHILADELPHIA", "PITTSBURGH"}},
      {"USA", '4', {"ATLANTA", "MIAMI", "NASHVILLE"}},
      {"USA", '5', {"DALLAS", "HOUSTON"}},
      {"USA", '6', {"LOS ANGELES", "SAN DIEGO"}},
      {"USA", '7', {"SEATTLE", "PHOENIX", "PORTLAND", "RENO"}},
      {"USA", '8', {"DETROIT", "CLEVELAND"}},
      {"USA", '9', {"CHICAGO", "MILWAUKEE"}},
      {"USA", '0', {"DENVER", "OMAHA"}},
      {"CANADA", '1', {"HALIFAX"}},
      {"CANADA", '2', {"MONTREAL", "QUEBEC"}},
      {"CANADA", '3', {"TORONTO", "OTTAWA"}},
      {"CANADA", '4', {"WINNIPEG"}},
      {"CANADA", '5', {"REGINA", "SASKATOON"}},
      {"CANADA", '6', {"CALGARY", "EDMONTON"}},
      {"CANADA", '7', {"VANCOUVER", "VICTORIA"}},
      {"CANADA", '8', {"YELLOWKNIFE"}},
      {"CANADA", '9', {"FREDERICTON"}},
      {"AUSTRALIA", '1', {"CANBERRA"}},
      {"AUSTRALIA", '2', {"SYDNEY"}},
      {"AUSTRALIA", '3', {"MELBOURNE"}},
      {"AUSTRALIA", '4', {"BRISBANE"}},
      {"AUSTRALIA", '5', {"ADELAIDE"}},
      {"AUSTRALIA", '6', {"PERTH"}},
      {"AUSTRALIA", '7', {"HOBART"}},
      {"AUSTRALIA", '8', {"DARWIN"}},
      {"JAPAN", '1', {"TOKYO"}},
      {"JAPAN", '2', {"NAGOYA"}},
      {"JAPAN", '3', {"OSAKA", "KYOTO"}},
      {"JAPAN", '4', {"HIROSHIMA"}},
      {"JAPAN", '5', {"MATSUYAMA"}},
      {"JAPAN", '6', {"FUKUOKA"}},
      {"JAPAN", '7', {"SENDAI"}},
      {"JAPAN", '8', {"SAPPORO"}},
      {"JAPAN", '9', {"KANAZAWA"}},
      {"JAPAN", '0', {"NIIGATA"}},
      {"RUSSIA", '1', {"ST PETERSBURG"}},
      {"RUSSIA", '3', {"MOSCOW"}},
      {"RUSSIA", '4', {"KAZAN", "SAMARA"}},
      {"RUSSIA", '6', {"ROSTOV"}},
      {"RUSSIA", '9', {"PERM", "OMSK"}},
      {"RUSSIA", '0', {"VLADIVOSTOK"}},
  };
  return table;
}

}  // namespace

std::span<const std::string_view> PlacesIn(std::string_view country, char district) {
  for (const District& d : Districts()) {
    if (d.Country == country && d.Digit == district) return d.Places;
  }
  return {};
}

std::span<const std::string_view> Rigs() { return kRigs; }
std::span<const std::string_view> Antennas() { return kAntennas; }
std::span<const std::string_view> Weather() { return kWeather; }

}  // namespace kivo::practice
