#include "ui/style_tags.h"

namespace kivo::ui {
namespace {

// A tag is short; a longer bracket is text.
constexpr size_t kMaxTagLength = 64;

bool ParseColorPart(std::string_view part, StyleTag::Part* kind, Color* color) {
  if (part.empty()) {
    *kind = StyleTag::Part::kKeep;
    return true;
  }
  if (part == "-") {
    *kind = StyleTag::Part::kReset;
    return true;
  }
  std::optional<Color> c = ParseColor(part);
  if (!c) return false;
  *kind = StyleTag::Part::kSet;
  *color = *c;
  return true;
}

bool ParseAttrPart(std::string_view part, StyleTag* tag) {
  if (part.empty()) return true;
  if (part == "-") {
    tag->Attrs = StyleTag::Part::kReset;
    return true;
  }
  uint8_t bits = 0;
  for (char c : part) {
    switch (c) {
      case 'b':
        bits |= kAttrBold;
        break;
      case 'u':
        bits |= kAttrUnderline;
        break;
      case 'r':
        bits |= kAttrReverse;
        break;
      case 'l':
        bits |= kAttrBlink;
        break;
      case 'd':
        bits |= kAttrDim;
        break;
      case 'i':
        bits |= kAttrItalic;
        break;
      default:
        return false;
    }
  }
  tag->Attrs = StyleTag::Part::kSet;
  tag->AttrBits = bits;
  return true;
}

// Finds the tag starting at text[pos] == '['; on success stores the tag and
// the position just after its ']'. Only a tag's length is searched for the
// ']', so text full of lone '[' stays linear.
bool TagAt(std::string_view text, size_t pos, StyleTag* tag, size_t* end) {
  std::string_view window = text.substr(pos + 1, kMaxTagLength + 1);
  size_t close = window.find(']');
  if (close == std::string_view::npos) return false;
  std::optional<StyleTag> parsed = ParseStyleTag(window.substr(0, close));
  if (!parsed) return false;
  *tag = *parsed;
  *end = pos + 1 + close + 1;
  return true;
}

// Walks tagged text: on_text gets each piece of plain text (invalid
// brackets included), on_tag each valid tag, in order.
template <typename OnText, typename OnTag>
void Scan(std::string_view text, OnText on_text, OnTag on_tag) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t open = text.find('[', pos);
    if (open == std::string_view::npos) {
      on_text(text.substr(pos));
      return;
    }
    on_text(text.substr(pos, open - pos));
    StyleTag tag;
    size_t end = 0;
    if (TagAt(text, open, &tag, &end)) {
      on_tag(tag);
      pos = end;
    } else {
      on_text(text.substr(open, 1));
      pos = open + 1;
    }
  }
}

}  // namespace

Style StyleTag::Apply(const Style& current, const Style& base) const {
  Style s = current;
  if (Fg == Part::kSet) s.Fg = FgColor;
  if (Fg == Part::kReset) s.Fg = base.Fg;
  if (Bg == Part::kSet) s.Bg = BgColor;
  if (Bg == Part::kReset) s.Bg = base.Bg;
  if (Attrs == Part::kSet) s.Attrs = static_cast<uint8_t>(base.Attrs | AttrBits);
  if (Attrs == Part::kReset) s.Attrs = base.Attrs;
  return s;
}

std::optional<StyleTag> ParseStyleTag(std::string_view inside) {
  if (inside.empty() || inside.size() > kMaxTagLength) return std::nullopt;
  std::string_view parts[3];
  size_t count = 0;
  size_t start = 0;
  while (true) {
    size_t colon = inside.find(':', start);
    if (count == 3) return std::nullopt;
    if (colon == std::string_view::npos) {
      parts[count++] = inside.substr(start);
      break;
    }
    parts[count++] = inside.substr(start, colon - start);
    start = colon + 1;
  }
  StyleTag tag;
  if (!ParseColorPart(parts[0], &tag.Fg, &tag.FgColor)) return std::nullopt;
  if (count > 1 && !ParseColorPart(parts[1], &tag.Bg, &tag.BgColor)) return std::nullopt;
  if (count > 2 && !ParseAttrPart(parts[2], &tag)) return std::nullopt;
  // "[]" alone or "[::]" change nothing and read as text.
  if (tag.Fg == StyleTag::Part::kKeep && tag.Bg == StyleTag::Part::kKeep &&
      tag.Attrs == StyleTag::Part::kKeep) {
    return std::nullopt;
  }
  return tag;
}

std::vector<StyledRun> ParseStyledText(std::string_view text, const Style& base) {
  std::vector<StyledRun> runs;
  Style current = base;
  std::string pending;
  auto flush = [&] {
    if (pending.empty()) return;
    if (!runs.empty() && runs.back().Style == current) {
      runs.back().Text += pending;
    } else {
      runs.push_back(StyledRun{std::move(pending), current});
    }
    pending.clear();
  };
  Scan(
      text, [&](std::string_view piece) { pending.append(piece); },
      [&](const StyleTag& tag) {
        Style next = tag.Apply(current, base);
        if (next != current) {
          flush();
          current = next;
        }
      });
  flush();
  return runs;
}

std::string StripStyleTags(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  Scan(
      text, [&](std::string_view piece) { out.append(piece); }, [](const StyleTag&) {});
  return out;
}

}  // namespace kivo::ui
