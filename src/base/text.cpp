#include "base/text.h"

namespace vorn::base {

std::string AsciiUpper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = AsciiUpper(c);
  return result;
}

// Trimming runs for every field of every record read or written: one
// character to trim (the usual blank) is compared directly instead of being
// searched for in the set at every position.
std::string_view Trim(std::string_view text, std::string_view characters) {
  const size_t first = characters.size() == 1 ? text.find_first_not_of(characters[0])
                                              : text.find_first_not_of(characters);
  if (first == std::string_view::npos) return std::string_view();
  return TrimRight(text.substr(first), characters);
}

std::string_view TrimRight(std::string_view text, std::string_view characters) {
  const size_t last = characters.size() == 1 ? text.find_last_not_of(characters[0])
                                             : text.find_last_not_of(characters);
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string PadRight(std::string_view text, size_t length) {
  std::string result(text);
  if (result.size() < length) result.append(length - result.size(), ' ');
  return result;
}

std::string WithExtension(std::string_view path, std::string_view extension) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash))
    path = path.substr(0, dot);
  std::string result(path);
  result += '.';
  result += extension;
  return result;
}

}  // namespace vorn::base
