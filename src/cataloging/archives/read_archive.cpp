/*
 * Joins the directory and file name into a path, opens it through the caller's opener, chooses a
 * reader by the archive type taken from the file name, and hands each member entry to the
 * callback. The reader's Start runs once, then Next repeats until it returns anything other than a
 * member. One MemberEntry is reused for every member; its archive_name is cut to twelve characters
 * and set once, before the reader starts.
 */
#include "cataloging/archives/read_archive.h"

#include <iostream>

#include "cataloging/archives/arc_reader.h"
#include "cataloging/archives/dwc_reader.h"
#include "cataloging/archives/lbr_reader.h"
#include "cataloging/archives/lzh_reader.h"
#include "cataloging/archives/md_reader.h"
#include "cataloging/archives/zip_reader.h"
#include "cataloging/archives/zoo_reader.h"
#include "base/printable_text.h"

namespace vorn::archives {

void WriteNoticeToStdout(const std::string& line) {
  std::cout << base::PrintableText(line) << '\n' << std::flush;
}

std::string ArchivePath(std::string_view directory, std::string_view file_name) {
  std::string path(directory);
  // An empty directory still gets a backslash, so A.ZIP becomes \A.ZIP; a directory C: gives
  // C:A.ZIP.
  if (path.empty() || (path.back() != '\\' && path.back() != ':')) path += '\\';
  path += file_name;
  return path;
}

std::unique_ptr<ArchiveReader> MakeReader(base::ArchiveType type, ByteSource& source,
                                          const std::string& archive_name,
                                          const NoticeWriter& notice) {
  switch (type) {
    case base::ArchiveType::kArc:
    case base::ArchiveType::kPak:
      return MakeArcReader(source);
    case base::ArchiveType::kDwc:
      return MakeDwcReader(source);
    case base::ArchiveType::kLbr:
      return MakeLbrReader(source);
    case base::ArchiveType::kLzh:
    case base::ArchiveType::kLzs:
      return MakeLzhReader(source);
    case base::ArchiveType::kMd:
      return MakeMdReader(source);
    case base::ArchiveType::kZip:
      return MakeZipReader(source, archive_name, notice);
    case base::ArchiveType::kZoo:
      return MakeZooReader(source);
    case base::ArchiveType::kNone:
    case base::ArchiveType::kArj:
      break;
  }
  // Types without a reader fall out of the switch to null, which ReadArchiveMembers treats as an
  // archive with no members.
  return nullptr;
}

void ReadArchiveMembers(ByteSource& source, std::string_view file_name,
                        const MemberCallback& on_member, const NoticeWriter& notice) {
  MemberEntry entry;
  entry.archive_name = CutName(file_name);
  auto reader = MakeReader(base::ArchiveTypeOf(file_name), source, std::string(file_name), notice);
  // A reader whose Start fails, such as ZIP with no central directory found, delivers no members.
  if (!reader || !reader->Start()) return;
  // Every member takes up bytes of the archive, so no sound archive holds more
  // members than bytes; the bound is a last guard against a reader that loops.
  for (uint64_t count = 0; count <= source.Size(); ++count) {
    // End and error both stop the loop alike; members already handed over stay delivered.
    if (reader->Next(entry) != StepResult::kMember) return;
    on_member(entry);
  }
}

void ReadArchive(std::string_view directory, std::string_view file_name, const SourceOpener& open,
                 const MemberCallback& on_member, const NoticeWriter& notice) {
  std::unique_ptr<ByteSource> source = open(ArchivePath(directory, file_name));
  if (!source) return;
  ReadArchiveMembers(*source, file_name, on_member, notice);
}

}  // namespace vorn::archives
