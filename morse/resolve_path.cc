#include "morse/resolve_path.h"

#include <cstdlib>
#include <vector>

#include "config/config_dir.h"

namespace kivo::morse {
namespace {

bool StartsWithIgnoringCase(std::string_view s, std::string_view upper_prefix) {
  if (s.size() < upper_prefix.size()) return false;
  for (size_t i = 0; i < upper_prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != upper_prefix[i]) return false;
  }
  return true;
}

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

std::string EnvValue(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  return v == nullptr ? std::string() : std::string(v);
}

std::string ExpandVariables(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '$' || i + 1 >= s.size()) {
      out.push_back(s[i++]);
      continue;
    }
    if (s[i + 1] == '{') {
      size_t close = s.find('}', i + 2);
      if (close == std::string_view::npos || close == i + 2) {
        out.push_back(s[i++]);  // "${" unclosed or "${}": not a reference
        continue;
      }
      out += EnvValue(std::string(s.substr(i + 2, close - i - 2)));
      i = close + 1;
      continue;
    }
    size_t end = i + 1;
    while (end < s.size() && IsNameChar(s[end])) ++end;
    if (end == i + 1) {
      out.push_back(s[i++]);
      continue;
    }
    out += EnvValue(std::string(s.substr(i + 1, end - i - 1)));
    i = end;
  }
  return out;
}

}  // namespace

std::string CleanPath(std::string_view path) {
  const bool rooted = !path.empty() && path.front() == '/';
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i < path.size()) {
    size_t end = path.find('/', i);
    if (end == std::string_view::npos) end = path.size();
    std::string_view elem = path.substr(i, end - i);
    i = end + 1;
    if (elem.empty() || elem == ".") continue;
    if (elem == "..") {
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
      } else if (!rooted) {
        parts.push_back(elem);
      }
      continue;
    }
    parts.push_back(elem);
  }
  std::string out = rooted ? "/" : "";
  for (size_t k = 0; k < parts.size(); ++k) {
    if (k > 0) out.push_back('/');
    out += parts[k];
  }
  return out.empty() ? "." : out;
}

std::string JoinPath(std::string_view a, std::string_view b) {
  std::string joined(a);
  if (!joined.empty() && !b.empty()) joined.push_back('/');
  joined += b;
  return CleanPath(joined);
}

std::string ResolvePath(std::string_view path) {
  std::string home = config::HomeDir(nullptr);
  if (home.empty()) home = ".";

  std::string p(path);
  if (!p.empty() && p.front() == '~') {
    p = home + p.substr(1);
  } else if (StartsWithIgnoringCase(p, "$HOME")) {
    p = home + p.substr(5);
  } else if (StartsWithIgnoringCase(p, "%HOME%")) {
    p = home + p.substr(6);
  } else if (StartsWithIgnoringCase(p, "%USERPROFILE%")) {
    p = home + p.substr(13);
  }
  return CleanPath(ExpandVariables(p));
}

}  // namespace kivo::morse
