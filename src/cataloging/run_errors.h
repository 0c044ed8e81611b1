// The failures of a cataloging run's record operations. A run that had one
// says so at its end ("IsamError: " and the first error number) and removes
// none of the volume's records that it did not meet.
#pragma once

#include <string>

namespace vorn::cataloging {

class RunErrors {
 public:
  // Remembers an engine error number; only the first one counts.
  void Note(int code) {
    if (first_ == 0 && code != 0) first_ = code;
  }
  bool Any() const { return first_ != 0; }
  int First() const { return first_; }

 private:
  int first_ = 0;
};

// An engine error as the message forms show it ("IsamError: 10075").
inline std::string IsamErrorText(int code) { return "IsamError: " + std::to_string(code); }

}  // namespace vorn::cataloging
