// The list order of a catalog file: the sequence dialog's help lines and
// the steps of the Order command once its dialog has answered. The letters
// become the user index's key (catalog/keys.h); a letter the list does not
// know adds nothing.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "catalog/catalog_fileblock.h"

namespace vorn::viewing {

// Length of the dialog's "&Sequence" field.
constexpr int kSequenceFieldLength = 8;

// The eight help lines under the field, in this order.
inline constexpr std::array<std::string_view, 8> kSequenceHelpLines = {
    "Use \"N\" = Name", "\"C\" = Category", "\"S\" = Size",      "\"T\" = DateTime",
    "\"E\" = Extention", "\"D\" = SubDir",  "\"V\" = Volm Name", "\"A\" = Arch Name"};

// The letters the Order command starts its dialog with.
std::string_view CurrentSequence(const catalog::CatalogFileblock& fileblock);

// The Order command after its dialog: sets the letters with ChangeSequence
// (nothing happens when they equal the current ones; otherwise the user
// index is rebuilt) and then writes the settings through
// `write_configuration`, whether or not anything changed and also after a
// failed rebuild (the letters are stored either way). Returns the result of
// ChangeSequence; IsamError holds a failure.
bool ApplySequence(catalog::CatalogFileblock& fileblock, std::string_view letters,
                   const std::function<void()>& write_configuration);

}  // namespace vorn::viewing
