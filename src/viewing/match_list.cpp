#include "viewing/match_list.h"

#include <new>

#include "catalog/upper_case.h"

namespace vorn::viewing {

namespace {

// A '*' turns the rest of the mask into '?' up to its full length; what
// follows the '*' is lost. The mask is cut to its length.
std::string ExpandStar(std::string mask, size_t length) {
  size_t star = mask.find('*');
  if (star != std::string::npos) {
    mask.resize(star);
    if (star < length) mask.resize(length, '?');
  }
  if (mask.size() > length) mask.resize(length);
  return mask;
}

// Each character of the mask is '?' or equal to the text's character at
// that place (upper-cased when `fold`); the text may not be longer than the
// mask.
bool PartMatches(std::string_view mask, std::string_view text, bool fold) {
  if (text.size() > mask.size()) return false;
  for (size_t i = 0; i < mask.size(); ++i) {
    if (mask[i] == '?') continue;
    char c = '\0';
    if (i < text.size()) c = fold ? static_cast<char>(catalog::UpChar(static_cast<unsigned char>(text[i]))) : text[i];
    if (mask[i] != c) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> SplitWords(std::string_view text, std::string_view delimiters) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && delimiters.find(text[i]) != std::string_view::npos) ++i;
    size_t start = i;
    while (i < text.size() && delimiters.find(text[i]) == std::string_view::npos) ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

NameParts SplitFileName(std::string_view path) {
  // One backward pass: this runs for every record a search or filter reaches.
  size_t dot = std::string_view::npos;
  size_t start = path.size();
  for (; start > 0; --start) {
    char c = path[start - 1];
    if (c == '\\' || c == '/' || c == ':') break;
    if (c == '.' && dot == std::string_view::npos) dot = start - 1;
  }
  NameParts split;
  if (dot == std::string_view::npos) {
    split.name = path.substr(start);
    return split;
  }
  split.name = path.substr(start, dot - start);
  split.extension = path.substr(dot + 1);
  split.has_dot = true;
  return split;
}

bool MatchList::AddMask(std::string_view word) {
  const std::string folded = exact_case_ ? std::string(word) : catalog::Up(word);
  NameParts split = SplitFileName(folded);
  MatchEntry entry;
  entry.name = split.name.empty() ? std::string(lengths_.name, '?') : std::string(split.name);
  if (!split.has_dot) entry.extension = std::string(lengths_.extension, '?');
  else entry.extension = split.extension;  // a lone dot: no extension
  entry.name = ExpandStar(entry.name, lengths_.name);
  entry.extension = ExpandStar(entry.extension, lengths_.extension);
  try {
    entries_.push_back(std::move(entry));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool MatchList::Match(std::string_view text) const {
  if (entries_.empty()) return true;
  NameParts split = SplitFileName(text);
  return MatchParts(split.name, split.extension);
}

bool MatchList::MatchParts(std::string_view name, std::string_view extension) const {
  if (entries_.empty()) return true;
  const bool fold = !exact_case_;
  for (const MatchEntry& entry : entries_) {
    if (PartMatches(entry.name, name, fold) && PartMatches(entry.extension, extension, fold)) return true;
  }
  return false;
}

}  // namespace vorn::viewing
