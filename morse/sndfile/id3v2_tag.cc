#include "morse/sndfile/id3v2_tag.h"

namespace kivo::morse {
namespace {

constexpr uint8_t kUtf8Encoding = 3;

bool ValidId(const std::string& id) {
  if (id.size() != 4) return false;
  for (const char c : id) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

void Append(const std::string& text, std::vector<uint8_t>* out) {
  out->insert(out->end(), text.begin(), text.end());
}

// A frame's body: the encoding byte, then the text (a comment first gets
// its language and an empty, terminated description).
std::vector<uint8_t> FrameBody(const Id3Frame& frame) {
  std::vector<uint8_t> body{kUtf8Encoding};
  if (frame.Id == "COMM") {
    Append("eng", &body);
    body.push_back(0);  // the empty description, terminated
  }
  Append(frame.Text, &body);
  return body;
}

}  // namespace

void AppendSynchsafe(uint32_t value, std::vector<uint8_t>* out) {
  for (int shift = 21; shift >= 0; shift -= 7) out->push_back(uint8_t((value >> shift) & 0x7F));
}

std::vector<uint8_t> BuildId3v24Tag(const std::vector<Id3Frame>& frames) {
  std::vector<uint8_t> content;
  for (const Id3Frame& frame : frames) {
    if (!ValidId(frame.Id) || frame.Text.empty()) continue;
    const std::vector<uint8_t> body = FrameBody(frame);
    Append(frame.Id, &content);
    AppendSynchsafe(uint32_t(body.size()), &content);
    content.push_back(0);  // status flags
    content.push_back(0);  // format flags
    content.insert(content.end(), body.begin(), body.end());
  }
  if (content.empty()) return {};
  std::vector<uint8_t> tag{'I', 'D', '3', 4, 0, 0};
  AppendSynchsafe(uint32_t(content.size()), &tag);
  tag.insert(tag.end(), content.begin(), content.end());
  return tag;
}

}  // namespace kivo::morse
