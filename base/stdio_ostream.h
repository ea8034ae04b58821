// An std::ostream over a C stdio stream (stdout for the command line), so
// that text can be streamed out as it is produced instead of gathered in
// memory first. A failed write (a full disk, a closed pipe) sets the
// stream's badbit and every later write fails too; flush() reports
// fflush()'s outcome the same way. The FILE* is borrowed, never closed.
// One thread at a time.
#pragma once

#include <cstdio>
#include <ostream>
#include <streambuf>

namespace kivo::base {

class StdioBuf : public std::streambuf {
 public:
  explicit StdioBuf(std::FILE* file) : file_(file) {}

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* data, std::streamsize size) override;
  int sync() override;

 private:
  std::FILE* file_;
};

class StdioOstream : public std::ostream {
 public:
  explicit StdioOstream(std::FILE* file) : std::ostream(nullptr), buf_(file) { rdbuf(&buf_); }

 private:
  StdioBuf buf_;
};

}  // namespace kivo::base
