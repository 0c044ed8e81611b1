// The folder a fuzz target writes its files into, made once per process and
// removed however the process ends: at a normal exit, and also when it is cut
// short (a crash report, a time-out, a kill), by a small helper process that
// waits for the target's end and then removes the folder.
#pragma once

#include <string>

namespace vorn::fuzzing {

// A new folder named after `tag`, on a memory file system when there is one
// (the targets rewrite their files thousands of times a second). Aborts when
// no folder can be made.
std::string ScratchFolder(const char* tag);

}  // namespace vorn::fuzzing
