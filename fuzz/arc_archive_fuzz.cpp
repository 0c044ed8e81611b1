// Feeds arbitrary bytes to the ARC archive reader: it must end without reading
// past a buffer, looping or allocating from an unchecked size.
#include <cstddef>
#include <cstdint>
#include <string>

#include "cataloging/archives/read_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vorn::archives::MemorySource source(data, size);
  vorn::archives::ReadArchiveMembers(
      source, "FUZZ.ARC", [](const vorn::archives::MemberEntry&) {}, [](const std::string&) {});
  return 0;
}
