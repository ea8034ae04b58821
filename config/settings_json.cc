#include "config/settings_json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "base/utf8.h"

namespace kivo::config {
namespace {

using S = UserSettings;

const std::array<SettingsField, 33> kFields = {{
    {"Lifetime_play_seconds", &S::LifetimePlaySeconds},
    {"use_standard", &S::UseStandard},
    {"use_farnsworth", &S::UseFarnsworth},
    {"use_wordsworth", &S::UseWordsworth},
    {"character_speed", &S::CharacterSpeed},
    {"end_speed", &S::EndSpeed},
    {"effective_speed", &S::EffectiveSpeed},
    {"tone", &S::Tone},
    {"iwr_enabled", &S::IWREnabled},
    {"iwr_speed", &S::IWRSpeed},
    {"iwr_tone", &S::IWRTone},
    {"noise_static_level", &S::NoiseStaticLevel},
    {"noise_fading_level", &S::NoiseFadingLevel},
    {"noise_tone_drift_level", &S::NoiseToneDriftLevel},
    {"noise_speed_drift_level", &S::NoiseSpeedDriftLevel},
    {"noise_key_click", &S::NoiseKeyClick},
    {"UseWave", &S::UseWave},
    {"play_prosigns", &S::Playprosigns},
    {"use_extended_punctuation", &S::UseExtendedPunctuation},
    {"use_european_chars", &S::UseEuropeanChars},
    {"european_skip_list", &S::EuropeanSkipList},
    {"use_skip", &S::UseSkip},
    {"skip_list", &S::SkipList},
    {"random_order", &S::RandomOrder},
    {"random_words", &S::RandomWords},
    {"word_builder", &S::WordBuilder},
    {"word_separator", &S::WordSeparator},
    {"start_msg", &S::StartMsg},
    {"start_msg_text", &S::StartMsgText},
    {"end_msg", &S::EndMsg},
    {"end_msg_text", &S::EndMsgText},
    {"repeat_limit", &S::RepeatLimit},
    {"start_delay", &S::StartDelay},
}};

constexpr char kHex[] = "0123456789abcdef";

// ---- reading ---------------------------------------------------------------

enum class Kind { kNull, kBool, kNumber, kString, kObject, kArray };

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::kNull:
      return "null";
    case Kind::kBool:
      return "a boolean";
    case Kind::kNumber:
      return "a number";
    case Kind::kString:
      return "a string";
    case Kind::kObject:
      return "an object";
    case Kind::kArray:
      return "an array";
  }
  return "a value";
}

// One top-level member of the document, in document order. Nested values
// are only recorded by kind: no field holds an object or an array.
struct Member {
  std::string Key;
  Kind Type = Kind::kNull;
  bool Boolean = false;
  bool IsInt64 = false;   // an integer literal within the signed 64-bit range
  bool TooLarge = false;  // a number beyond the range of a 64-bit real
  int64_t Integer = 0;
  double Real = 0;
  std::string Text;  // the string value, or the literal of a number
};

// Collects the top-level members in document order (duplicates and keys
// that differ only in case are kept, so the last one in the file wins, as a
// reader going through the file would have it).
class TopLevelCollector : public nlohmann::json_sax<nlohmann::json> {
 public:
  bool null() override {
    Value(Kind::kNull);
    return true;
  }
  bool boolean(bool val) override {
    if (Value(Kind::kBool)) members_.back().Boolean = val;
    return true;
  }
  bool number_integer(number_integer_t val) override {
    if (Value(Kind::kNumber)) {
      Member& m = members_.back();
      m.IsInt64 = true;
      m.Integer = val;
      m.Real = static_cast<double>(val);
      m.Text = std::to_string(val);
    }
    return true;
  }
  bool number_unsigned(number_unsigned_t val) override {
    if (Value(Kind::kNumber)) {
      Member& m = members_.back();
      m.IsInt64 = val <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
      m.Integer = static_cast<int64_t>(val);
      m.Real = static_cast<double>(val);
      m.Text = std::to_string(val);
    }
    return true;
  }
  bool number_float(number_float_t val, const string_t& literal) override {
    if (Value(Kind::kNumber)) {
      members_.back().Real = val;
      members_.back().Text = literal;
    }
    return true;
  }
  bool string(string_t& val) override {
    if (Value(Kind::kString)) members_.back().Text = std::move(val);
    return true;
  }
  bool binary(binary_t&) override {
    Value(Kind::kString);
    return true;
  }
  bool start_object(std::size_t) override {
    Value(Kind::kObject);
    ++depth_;
    return true;
  }
  bool key(string_t& val) override {
    if (depth_ == 1) pending_key_ = std::move(val);
    return true;
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    Value(Kind::kArray);
    ++depth_;
    return true;
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool parse_error(std::size_t position, const std::string& last_token,
                   const nlohmann::detail::exception& ex) override {
    if (ex.id == kNumberOverflow) {
      overflow_ = Overflow{position, last_token, depth_, members_.size()};
    }
    error_ = ex.what();
    // Drop the library's "[json.exception.parse_error.101] " tag.
    if (!error_.empty() && error_.front() == '[') {
      size_t end = error_.find("] ");
      if (end != std::string::npos) error_.erase(0, end + 2);
    }
    return false;
  }

  // The parser's error for a number literal too large for a 64-bit real.
  // The literal is well-formed JSON, so the reader takes it for a number
  // that no field can hold, not for a malformed document.
  static constexpr int kNumberOverflow = 406;
  struct Overflow {
    size_t End = 0;       // byte offset just past the literal
    std::string Literal;  // as written in the document
    int Depth = 0;        // 0: the document itself; 1: a member of the object
    size_t Member = 0;    // the index the member would have had
  };
  const std::optional<Overflow>& overflow() const { return overflow_; }

  std::vector<Member>& members() { return members_; }
  Kind root_kind() const { return root_kind_; }
  const std::string& error() const { return error_; }

 private:
  // Records a value seen at the current depth; true when it is a member of
  // the top-level object (so the caller fills in its content).
  bool Value(Kind kind) {
    if (depth_ == 0) {
      root_kind_ = kind;
      return false;
    }
    if (depth_ != 1) return false;
    Member m;
    m.Key = std::move(pending_key_);
    m.Type = kind;
    members_.push_back(std::move(m));
    pending_key_.clear();
    return true;
  }

  int depth_ = 0;
  Kind root_kind_ = Kind::kNull;
  std::string pending_key_;
  std::vector<Member> members_;
  std::string error_;
  std::optional<Overflow> overflow_;
};

// The document with every byte that is not valid UTF-8 replaced by U+FFFD,
// so that a hand-edited file in another encoding still reads.
std::string_view ValidUTF8(std::string_view text, std::string* storage) {
  size_t i = 0;
  size_t len = 0;
  auto invalid_at = [&](size_t pos) {
    return utf8::DecodeAt(text, pos, &len) == 0xFFFD && len == 1;
  };
  while (i < text.size()) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    if (invalid_at(i)) break;
    i += len;
  }
  if (i == text.size()) return text;
  storage->assign(text.substr(0, i));
  while (i < text.size()) {
    if (invalid_at(i)) {
      utf8::Append(0xFFFD, storage);
    } else {
      storage->append(text.substr(i, len));
    }
    i += len;
  }
  return *storage;
}

// The value of the four hexadecimal digits at text[pos], or -1.
int HexQuad(std::string_view text, size_t pos) {
  if (pos + 4 > text.size()) return -1;
  int value = 0;
  for (size_t i = pos; i < pos + 4; ++i) {
    const char c = text[i];
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

// The document with every \u escape of an unpaired surrogate inside a string
// written as \ufffd. Such an escape is well-formed JSON and reads as U+FFFD,
// like a stray byte; the parser would reject the whole document for it.
std::string_view PairedSurrogates(std::string_view text, std::string* storage) {
  std::string out;
  bool changed = false;
  bool in_string = false;
  size_t copied = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') in_string = !in_string;
    if (!in_string || c != '\\') continue;
    if (i + 1 >= text.size() || text[i + 1] != 'u') {
      ++i;  // a two-character escape: its second character (maybe a quote) is passed over
      continue;
    }
    const int unit = HexQuad(text, i + 2);
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (high && i + 8 <= text.size() && text.substr(i + 6, 2) == "\\u") {
      const int next = HexQuad(text, i + 8);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        i += 11;  // a proper pair
        continue;
      }
    }
    if (high || low) {
      if (!changed) out.reserve(text.size());
      changed = true;
      out.append(text.substr(copied, i - copied)).append("\\ufffd");
      copied = i + 6;
    }
    i += unit >= 0 ? 5 : 1;
  }
  if (!changed) return text;
  out.append(text.substr(copied));
  *storage = std::move(out);
  return *storage;
}

// Case folding for key matching: ASCII letters fold to capitals, and the two
// non-ASCII letters that are case variants of ASCII ones (KELVIN SIGN and
// LATIN SMALL LETTER LONG S) fold to K and S. Every other code point is kept.
std::string FoldKey(std::string_view key) {
  std::string out;
  out.reserve(key.size());
  size_t len = 0;
  for (size_t i = 0; i < key.size(); i += len) {
    unsigned char c = static_cast<unsigned char>(key[i]);
    if (c < 0x80) {
      out.push_back((c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : static_cast<char>(c));
      len = 1;
      continue;
    }
    char32_t cp = utf8::DecodeAt(key, i, &len);
    if (cp == 0x212A) {
      out.push_back('K');
    } else if (cp == 0x017F) {
      out.push_back('S');
    } else {
      out.append(key.substr(i, len));
    }
  }
  return out;
}

const SettingsField* FindField(std::string_view key) {
  for (const SettingsField& f : kFields) {
    if (f.Key == key) return &f;
  }
  static const std::vector<std::string> folded = [] {
    std::vector<std::string> v;
    for (const SettingsField& f : kFields) v.push_back(FoldKey(f.Key));
    return v;
  }();
  std::string k = FoldKey(key);
  for (size_t i = 0; i < kFields.size(); ++i) {
    if (folded[i] == k) return &kFields[i];
  }
  return nullptr;
}

std::string Quoted(std::string_view key) {
  std::string out;
  AppendJSONString(key, &out);
  return out;
}

// Stores `m` into the field; on a type mismatch returns the reason.
std::string Assign(const SettingsField& field, const Member& m, UserSettings* s) {
  struct Visitor {
    const Member& M;
    UserSettings* S;
    std::string operator()(bool S::*p) const {
      if (M.Type != Kind::kBool)
        return std::string("must be true or false, not ") + KindName(M.Type);
      S->*p = M.Boolean;
      return "";
    }
    std::string operator()(int64_t S::*p) const {
      if (M.Type != Kind::kNumber)
        return std::string("must be a whole number, not ") + KindName(M.Type);
      if (!M.IsInt64) return "must be a whole number within the 64-bit range, not " + M.Text;
      S->*p = M.Integer;
      return "";
    }
    std::string operator()(double S::*p) const {
      if (M.Type != Kind::kNumber) return std::string("must be a number, not ") + KindName(M.Type);
      if (M.TooLarge) return "must be a number within the range of a 64-bit real, not " + M.Text;
      S->*p = M.Real;
      return "";
    }
    std::string operator()(std::string S::*p) const {
      if (M.Type != Kind::kString) return std::string("must be a string, not ") + KindName(M.Type);
      S->*p = M.Text;
      return "";
    }
  };
  return std::visit(Visitor{m, s}, field.Target);
}

}  // namespace

const std::array<SettingsField, 33>& SettingsFields() { return kFields; }

// ---- writing ---------------------------------------------------------------

void AppendJSONString(std::string_view text, std::string* out) {
  out->push_back('"');
  size_t len = 0;
  for (size_t i = 0; i < text.size(); i += len) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    len = 1;
    if (c < 0x80) {
      switch (c) {
        case '"':
          out->append("\\\"");
          break;
        case '\\':
          out->append("\\\\");
          break;
        case '\b':
          out->append("\\b");
          break;
        case '\f':
          out->append("\\f");
          break;
        case '\n':
          out->append("\\n");
          break;
        case '\r':
          out->append("\\r");
          break;
        case '\t':
          out->append("\\t");
          break;
        default:
          if (c < 0x20 || c == '<' || c == '>' || c == '&') {
            out->append("\\u00");
            out->push_back(kHex[c >> 4]);
            out->push_back(kHex[c & 0xF]);
          } else {
            out->push_back(static_cast<char>(c));
          }
      }
      continue;
    }
    char32_t cp = utf8::DecodeAt(text, i, &len);
    if (cp == 0xFFFD && len == 1) {
      out->append("\\ufffd");
    } else if (cp == 0x2028) {
      out->append("\\u2028");
    } else if (cp == 0x2029) {
      out->append("\\u2029");
    } else {
      out->append(text.substr(i, len));
    }
  }
  out->push_back('"');
}

Status AppendJSONNumber(double value, std::string* out) {
  if (std::isnan(value)) return Status::Error("NaN is not a JSON number");
  if (std::isinf(value)) {
    return Status::Error(std::string(value > 0 ? "+Inf" : "-Inf") + " is not a JSON number");
  }
  // The shortest digits that read back as `value`, and their exponent:
  // value = 0.d1d2...dn * 10^(point) with `point` digits before the dot.
  char buf[64];
  auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string_view sci(buf, static_cast<size_t>(result.ptr - buf));
  const bool negative = !sci.empty() && sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  const size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e)) {
    if (c != '.') digits.push_back(c);
  }
  int exp10 = 0;
  std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exp10);
  const double magnitude = std::fabs(value);
  const bool exponent = magnitude != 0 && (magnitude < 1e-6 || magnitude >= 1e21);
  if (negative) out->push_back('-');  // -0 included
  if (exponent) {
    out->push_back(digits[0]);
    if (digits.size() > 1) out->append(".").append(digits, 1);
    out->append(exp10 < 0 ? "e-" : "e+").append(std::to_string(exp10 < 0 ? -exp10 : exp10));
    return Status::OK();
  }
  const int point = exp10 + 1;  // digits before the decimal point
  if (point <= 0) {
    out->append("0.").append(static_cast<size_t>(-point), '0').append(digits);
  } else if (static_cast<size_t>(point) >= digits.size()) {
    out->append(digits).append(static_cast<size_t>(point) - digits.size(), '0');
  } else {
    out->append(digits, 0, static_cast<size_t>(point))
        .append(".")
        .append(digits, static_cast<size_t>(point));
  }
  return Status::OK();
}

Status SerializeSettings(const UserSettings& settings, std::string* out) {
  std::string text = "{\n";
  for (size_t i = 0; i < kFields.size(); ++i) {
    const SettingsField& f = kFields[i];
    text.append("  ");
    AppendJSONString(f.Key, &text);
    text.append(": ");
    Status st;
    std::visit(
        [&](auto member) {
          using T = std::remove_cvref_t<decltype(settings.*member)>;
          const T& v = settings.*member;
          if constexpr (std::is_same_v<T, bool>) {
            text.append(v ? "true" : "false");
          } else if constexpr (std::is_same_v<T, int64_t>) {
            text.append(std::to_string(v));
          } else if constexpr (std::is_same_v<T, double>) {
            st = AppendJSONNumber(v, &text);
          } else {
            AppendJSONString(v, &text);
          }
        },
        f.Target);
    if (!st.ok()) return Status::Error("cannot write " + Quoted(f.Key) + ": " + st.message());
    text.append(i + 1 < kFields.size() ? ",\n" : "\n");
  }
  text.push_back('}');
  *out = std::move(text);
  return Status::OK();
}

// ---- decoding --------------------------------------------------------------

Status DecodeSettings(std::string_view document, UserSettings* settings) {
  std::string storage;
  std::string paired;
  std::string_view valid = PairedSurrogates(ValidUTF8(document, &storage), &paired);
  // A number too large for a real stops the parser although the document is
  // well formed. It is read again with that literal blanked out to a null of
  // the same length, and the member it belonged to is then marked as holding
  // a number out of range: a type error for that key alone.
  std::string blanked;
  std::vector<TopLevelCollector::Overflow> overflows;
  TopLevelCollector collector;
  while (!nlohmann::json::sax_parse(valid, &collector)) {
    const auto& overflow = collector.overflow();
    const size_t size = overflow ? overflow->Literal.size() : 0;
    if (!overflow || size < 4 || overflow->End < size ||
        valid.substr(overflow->End - size, size) != overflow->Literal) {
      return Status::Error("not valid JSON: " + collector.error());
    }
    if (blanked.empty()) blanked.assign(valid);
    blanked.replace(overflow->End - size, size, "null" + std::string(size - 4, ' '));
    valid = blanked;
    overflows.push_back(*overflow);
    collector = TopLevelCollector();
  }
  for (const TopLevelCollector::Overflow& o : overflows) {
    if (o.Depth == 0) return Status::Error("the settings must be a JSON object, not a number");
    if (o.Depth != 1 || o.Member >= collector.members().size()) continue;
    Member& m = collector.members()[o.Member];
    m.Type = Kind::kNumber;
    m.TooLarge = true;
    m.Text = o.Literal;
  }
  if (collector.root_kind() != Kind::kObject) {
    if (collector.root_kind() == Kind::kNull) return Status::OK();
    return Status::Error(std::string("the settings must be a JSON object, not ") +
                         KindName(collector.root_kind()));
  }
  std::string errors;
  for (const Member& m : collector.members()) {
    const SettingsField* field = FindField(m.Key);
    if (field == nullptr || m.Type == Kind::kNull) continue;
    std::string why = Assign(*field, m, settings);
    if (why.empty()) continue;
    if (!errors.empty()) errors.append("; ");
    errors.append("value of " + Quoted(m.Key) + " " + why);
  }
  if (!errors.empty()) return Status::Error(errors);
  return Status::OK();
}

}  // namespace kivo::config
