// Text that the program writes to standard output ("Initialization
// complete", notices, exit texts). While a Display is installed the
// terminal belongs to the screen, so the text is shown on the bottom
// screen row (attribute 0x07) and kept; the kept texts are printed to the
// real standard output when the display is uninstalled, after the terminal
// has been given back. With no display the text is written at once.
//
// The text is CP437, like everything the program shows: printable ASCII,
// '\n', '\r' and '\t' pass unchanged, every other byte is written as the
// UTF-8 of its CP437 glyph, so no byte of a name can act as a terminal
// control sequence.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorn::kit {

void WriteStdoutText(std::string_view text);

// The texts kept since the display was installed (readable by tests, also
// after the display is uninstalled until the next install).
const std::vector<std::string>& KeptStdoutTexts();

// Called by Display: Install starts a new list; Uninstall prints the list.
void BeginKeepingStdoutText();
void PrintKeptStdoutText();

// The bytes actually written to the real standard output for `text`.
std::string StdoutBytes(std::string_view text);

}  // namespace vorn::kit
