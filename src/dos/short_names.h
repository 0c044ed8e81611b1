// 8.3 names for host folders: valid names are kept as they are, every other
// name gets a stable alias. All names here are CP437 bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorn::dos {

// A name of 1-8 characters with an optional dot and 1-3 more, of letters,
// digits, the punctuation DOS allows in names (! # $ % & ' ( ) - @ ^ _ ` { } ~)
// and CP437 bytes 0x80-0xFF. Case does not matter.
bool IsValidShortName(std::string_view name);

// True when two DOS names differ at most in the case of a-z.
bool SameDosName(std::string_view a, std::string_view b);

// The DOS names of the host names of one directory, in the same order.
// A host name that converts to CP437 and is a valid 8.3 name keeps its form
// (case kept) unless a name that sorts before it already took it (names
// compare without case). Every other name gets "XXX~HHHH.EXT": up to three
// characters of its name, a tilde, four hex digits hashed from the whole host
// name, and the first three characters of its extension. The result depends
// only on the set of names, never on their order, and an alias does not move
// when other files come and go unless their hashes collide.
std::vector<std::string> AssignShortNames(const std::vector<std::string>& host_names);

}  // namespace vorn::dos
