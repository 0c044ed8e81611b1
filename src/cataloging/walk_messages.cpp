/*
 * Turns a walk's result code into the bottom-row text, with fixed wordings for the listed DOS
 * codes.
 */
#include "cataloging/walk_messages.h"

namespace vorn::cataloging {

std::string WalkResultMessage(int code) {
  switch (code) {
    case 0: return "";
    case 1: return "Invalid function number";
    case 2: return "File not found";
    case 3: return "Path not found";
    case 4: return "Too many open files";
    case 5: return "File access denied";
    case 6: return "Invalid file handle";
    case 12: return "Invalid file access code";
    case 18: return "No matching files.";
    // Unlisted codes, such as 7, give "Error number 7".
    default: return "Error number " + std::to_string(code);
  }
}

}  // namespace vorn::cataloging
