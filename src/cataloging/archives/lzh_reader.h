// Reader of LZH and LZS archives.
#pragma once

#include <memory>

#include "cataloging/archives/archive_reader.h"
#include "cataloging/archives/byte_source.h"

namespace vorn::archives {

std::unique_ptr<ArchiveReader> MakeLzhReader(ByteSource& source);

}  // namespace vorn::archives
