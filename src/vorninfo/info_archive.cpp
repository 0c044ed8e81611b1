// vorninfo archive PATH: lists the members of one archive file as the reader
// chosen by its extension delivers them.
#include <iostream>
#include <string>

#include "cataloging/archives/byte_source.h"
#include "cataloging/archives/member_listing.h"
#include "cataloging/archives/read_archive.h"
#include "base/printable_text.h"
#include "vorninfo/commands.h"

namespace vorn::info {

// Takes the text after the last '/' as the name; when there is no '/', npos + 1 wraps to 0 and the
// whole path is used. A wrong argument count, a name with no archive type, or a path that will not
// open each gives exit code 1.
int RunArchive(const Args& args) {
  namespace archives = vorn::archives;
  if (args.size() != 1) {
    std::cerr << "usage: vorninfo archive PATH\n";
    return 1;
  }
  const std::string& path = args[0];
  std::string name = path.substr(path.find_last_of('/') + 1);
  if (base::ArchiveTypeOf(name) == base::ArchiveType::kNone) {
    std::cerr << "vorninfo: not an archive type: " << base::PrintableText(name) << "\n";
    return 1;
  }
  auto source = archives::FileSource::Open(path);
  if (!source) {
    std::cerr << "vorninfo: cannot open " << base::PrintableText(path) << "\n";
    return 1;
  }
  // Only the bare name is passed, so the reader is chosen by its extension. The source delivers
  // the bytes, and each member becomes one line on standard output.
  archives::ReadArchiveMembers(*source, name, [](const archives::MemberEntry& entry) {
    std::cout << archives::ListingLine(entry) << '\n';
  });
  std::cout << std::flush;
  return 0;
}

}  // namespace vorn::info
