// ID3v2.4 tags for MP3 files: text in UTF-8, so a title such as "Müller 1"
// reads back as written (ID3v1 can carry only ISO-8859-1).
//
// The tag is a block of bytes placed before the first MPEG frame; decoders
// skip it by its stated size. No unsynchronisation, no extended header, no
// footer, no padding. Pure functions; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kivo::morse {

// One frame of the tag.
//  - A text frame ("TIT2" title, "TPE1" artist, "TALB" album, "TRCK" track
//    "N" or "N/TOTAL", "TDRC" date "YYYY-MM-DD", ...): Id and the UTF-8 Text.
//  - A comment ("COMM"): Id "COMM", the UTF-8 Text; written with language
//    "eng" and an empty description.
// Id is four characters A-Z or 0-9; a frame with another Id, or with an
// empty Text, is left out.
struct Id3Frame {
  std::string Id;
  std::string Text;
};

// The whole tag holding `frames` in order ("ID3", version 4.0, flags 0, the
// synchsafe size, then each frame with encoding byte 3 = UTF-8). Empty when
// no frame is written (a file without tags then gets no tag at all).
std::vector<uint8_t> BuildId3v24Tag(const std::vector<Id3Frame>& frames);

// The bytes of a 28-bit synchsafe integer (7 bits per byte, most
// significant first), as the tag's and each frame's size are written.
void AppendSynchsafe(uint32_t value, std::vector<uint8_t>* out);

}  // namespace kivo::morse
