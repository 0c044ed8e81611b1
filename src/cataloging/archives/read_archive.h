// The common frame around the archive readers: picks the reader by the
// archive's extension, runs it and hands each member entry to a callback in
// archive order. Nothing is returned: a damaged archive simply delivers fewer
// members.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/archive_type.h"
#include "cataloging/archives/archive_reader.h"
#include "cataloging/archives/byte_source.h"
#include "cataloging/archives/member_entry.h"

namespace vorn::archives {

using MemberCallback = std::function<void(const MemberEntry&)>;
// Opens an archive read-only by its full path; null when it cannot be opened.
using SourceOpener = std::function<std::unique_ptr<ByteSource>(const std::string& path)>;

// Writes a notice line and a line end to standard output (names made
// printable). The program routes notices elsewhere while its full screen is up.
void WriteNoticeToStdout(const std::string& line);

// The directory path followed by the file name, with a backslash between them
// unless the directory ends in a backslash or a colon.
std::string ArchivePath(std::string_view directory, std::string_view file_name);

// The reader for `type`; null for a type without a reader (none, ARJ).
std::unique_ptr<ArchiveReader> MakeReader(base::ArchiveType type, ByteSource& source,
                                          const std::string& archive_name,
                                          const NoticeWriter& notice);

// Reads the archive held in `source`, whose file name (no path) is `file_name`.
void ReadArchiveMembers(ByteSource& source, std::string_view file_name,
                        const MemberCallback& on_member,
                        const NoticeWriter& notice = WriteNoticeToStdout);

// Opens directory + file name with `open` and reads it; the source is closed
// at the end. An archive that cannot be opened delivers no members.
void ReadArchive(std::string_view directory, std::string_view file_name, const SourceOpener& open,
                 const MemberCallback& on_member, const NoticeWriter& notice = WriteNoticeToStdout);

}  // namespace vorn::archives
