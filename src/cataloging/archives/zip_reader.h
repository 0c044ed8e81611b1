// Reader of ZIP archives.
#pragma once

#include <memory>
#include <string>

#include "cataloging/archives/archive_reader.h"
#include "cataloging/archives/byte_source.h"

namespace vorn::archives {

// `notice` receives "Failed to find central ZIP directory for " + archive name
// when the archive has no central directory.
std::unique_ptr<ArchiveReader> MakeZipReader(ByteSource& source, const std::string& archive_name,
                                             const NoticeWriter& notice);

}  // namespace vorn::archives
