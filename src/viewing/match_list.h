// Wild-card matching of names against a list of masks, and the splitting of
// a selector string into words.
//
// A mask word becomes an entry of a name mask (up to 8 characters) and an
// extension mask (up to 3); '?' stands for any character, a '*' turns the
// rest of its part into '?' (characters after it are lost). An empty name
// part becomes "????????", an empty extension "???"; a lone dot stands for
// "no extension":
//   "*.*" -> ???????? ???     "A*.TXT" -> A??????? TXT
//   "README" -> README ???    "*." -> ???????? (empty)
//
// A text matches an entry when its name and extension are no longer than
// the entry's masks and each mask character is '?' or the text's character
// at that place (a shorter text is padded with code 0, which only '?'
// matches). An empty list matches everything. Masks and texts are
// upper-cased first, unless the list compares exact case.
//
// Volume names are not file names: they hold up to 12 characters, dot or
// not, so a list for volume names makes both parts of its masks 12 long
// ("*.*" then matches SHAREWARE, and the word SHAREWARE matches itself).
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
  std::string name;       // up to 8 characters (12 for volume names)
  std::string extension;  // up to 3 characters (12 for volume names)

  bool operator==(const MatchEntry&) const = default;
};

// The longest name and extension masks of a list.
struct MaskLengths {
  size_t name = 8;
  size_t extension = 3;
};
inline constexpr MaskLengths kFileNameMasks{8, 3};
inline constexpr MaskLengths kVolumeNameMasks{12, 12};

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
  explicit MatchList(bool exact_case = false, MaskLengths lengths = kFileNameMasks)
      : exact_case_(exact_case), lengths_(lengths) {}

  // Adds the entry of one mask word at the end. False when there was no
  // memory for it (the list is unchanged).
  bool AddMask(std::string_view word);
  bool Match(std::string_view text) const;
  // The same for a text already split into its name and extension.
  bool MatchParts(std::string_view name, std::string_view extension) const;

  bool empty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }
  // Empties the list and sets the lengths of the masks added next.
  void Clear(MaskLengths lengths) {
    entries_.clear();
    lengths_ = lengths;
  }
  const std::vector<MatchEntry>& entries() const { return entries_; }

 private:
  std::vector<MatchEntry> entries_;
  bool exact_case_ = false;
  MaskLengths lengths_;
};

}  // namespace vorn::viewing
