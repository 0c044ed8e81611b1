/*
 * Builds one member's listing line. Sizes are written as decimals, and the name, date and time go
 * through the shared printable and text helpers.
 */
#include "cataloging/archives/member_listing.h"

#include "base/day_number.h"
#include "base/printable_text.h"

namespace vorn::archives {

std::string ListingLine(const MemberEntry& entry) {
  return base::PrintableText(entry.name) + '\t' + std::to_string(entry.uncompressed_size) + '\t' +
         std::to_string(entry.compressed_size) + '\t' + base::IsoDateText(entry.date) + '\t' +
         base::ClockText(entry.time);
}

}  // namespace vorn::archives
