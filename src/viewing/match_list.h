// Wild-card matching of names against a list of masks, and the splitting of
// a selector string into words.
//
// A mask word becomes an entry of a name mask and an extension mask; '?'
// stands for any character, a '*' turns the rest of its part into '?' up to
// 8 (name) or 3 (extension) characters, and characters after it are lost.
// An empty name part becomes "????????", an empty extension "???"; a lone
// dot stands for "no extension":
//   "*.*" -> ???????? ???     "A*.TXT" -> A??????? TXT
//   "README" -> README ???    "*." -> ???????? (empty)
//
// A text matches an entry when each mask character is '?' or the text's
// character at that place (a shorter text is padded with code 0, which only
// '?' matches), and the text is no longer than the mask unless the mask
// part had a '*', which stands for all the rest. Names of files are 8.3,
// but volume names, categories and archive members' names run longer: a
// word spells such a name whole (SHAREWARE) and "*.*" takes it in.
// An empty list matches everything. Masks and texts are upper-cased first,
// unless the list compares exact case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorn::viewing {

// Delimiters of the wild card mask, the category names and the volume
// names; the imbedded and comment string masks split at ',' and ';' only,
// so their words may hold blanks.
inline constexpr std::string_view kMaskDelimiters = " ,;";
inline constexpr std::string_view kStringDelimiters = ",;";

// The words of `text`: the runs of characters between delimiters, in order.
std::vector<std::string> SplitWords(std::string_view text, std::string_view delimiters);

struct MatchEntry {
  std::string name;
  std::string extension;
  // The part had a '*': a text may run on past the mask.
  bool name_open = false;
  bool extension_open = false;

  bool operator==(const MatchEntry&) const = default;
};

// The name and extension of a name or path: the part after the last '\',
// '/' or ':' split at its last dot (the extension without its dot; a name
// without a dot has an empty extension). Views into `path`.
struct NameParts {
  std::string_view name;
  std::string_view extension;
  bool has_dot = false;
};
NameParts SplitFileName(std::string_view path);

class MatchList {
 public:
  // `exact_case` compares letters as they stand instead of upper-casing
  // masks and texts.
  explicit MatchList(bool exact_case = false) : exact_case_(exact_case) {}

  // Adds the entry of one mask word at the end. False when there was no
  // memory for it (the list is unchanged).
  bool AddMask(std::string_view word);
  bool Match(std::string_view text) const;
  // The same for a text already split into its name and extension.
  bool MatchParts(std::string_view name, std::string_view extension) const;

  bool empty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }
  const std::vector<MatchEntry>& entries() const { return entries_; }

 private:
  std::vector<MatchEntry> entries_;
  bool exact_case_ = false;
};

}  // namespace vorn::viewing
