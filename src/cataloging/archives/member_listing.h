// One member entry as a line of plain text for scripts: name, uncompressed
// size, compressed size, date (YYYY-MM-DD, or "-" for no valid date) and time
// (hh:mm:ss), separated by tabs. The name is made printable.
#pragma once

#include <string>

#include "cataloging/archives/member_entry.h"

namespace vorn::archives {

std::string ListingLine(const MemberEntry& entry);

}  // namespace vorn::archives
