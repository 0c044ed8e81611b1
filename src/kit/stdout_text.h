// Text that the program writes to standard output ("Initialization
// complete", notices, exit texts). While a Display holds the terminal the
// text cannot go there: the display shows it on the bottom screen row and
// keeps it in a KeptStdout, whose texts are printed once the terminal has
// been given back (Display::Close).
//
// The text is CP437, like everything the program shows: printable ASCII,
// '\n', '\r' and '\t' pass unchanged, every other byte is written as the
// UTF-8 of its CP437 glyph, so no byte of a name can act as a terminal
// control sequence.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::kit {

// Writes the text to the real standard output at once.
void PrintStdoutText(std::string_view text);

// The bytes actually written to the real standard output for `text`.
std::string StdoutBytes(std::string_view text);

// Texts kept while the terminal belongs to the screen.
class KeptStdout {
 public:
  void Keep(std::string_view text) { texts_.emplace_back(text); }
  // Every text kept so far (also those printed already).
  const std::vector<std::string>& Texts() const { return texts_; }
  // Prints the texts not printed yet, in the order they were kept.
  void PrintPending();

 private:
  std::vector<std::string> texts_;
  size_t printed_ = 0;  // texts_[0, printed_) went to standard output already
};

}  // namespace vorn::kit
