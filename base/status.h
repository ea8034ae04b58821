// A small error value used across KIVO: either OK or an error with a message.
// Operations that can fail return a Status instead of throwing.
#pragma once

#include <string>
#include <utility>

namespace kivo {

class Status {
 public:
  Status() = default;
  static Status OK() { return Status(); }
  static Status Error(std::string message) { return Status(std::move(message)); }

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  // The error's text; empty for OK.
  const std::string& message() const { return message_; }

 private:
  explicit Status(std::string message) : failed_(true), message_(std::move(message)) {}
  bool failed_ = false;
  std::string message_;
};

}  // namespace kivo
