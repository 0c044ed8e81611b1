#include "viewing/match_list.h"

#include <new>

#include "catalog/upper_case.h"

namespace vorn::viewing {

namespace {

constexpr size_t kNameMaskLength = 8;
constexpr size_t kExtensionMaskLength = 3;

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
// that place; the text may not be longer than the mask.
bool PartMatches(std::string_view mask, std::string_view text) {
  if (text.size() > mask.size()) return false;
  for (size_t i = 0; i < mask.size(); ++i) {
    char c = i < text.size() ? text[i] : '\0';
    if (mask[i] != '?' && mask[i] != c) return false;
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

SplitName SplitFileName(std::string_view path) {
  size_t slash = path.find_last_of("\\/:");
  std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  SplitName split;
  size_t dot = file.rfind('.');
  if (dot == std::string_view::npos) {
    split.name = file;
    return split;
  }
  split.name = file.substr(0, dot);
  split.extension = file.substr(dot + 1);
  split.has_dot = true;
  return split;
}

std::string MatchList::Fold(std::string_view text) const {
  return exact_case_ ? std::string(text) : catalog::Up(text);
}

bool MatchList::AddMask(std::string_view word) {
  SplitName split = SplitFileName(Fold(word));
  MatchEntry entry;
  entry.name = split.name.empty() ? std::string(kNameMaskLength, '?') : split.name;
  if (!split.has_dot) entry.extension = std::string(kExtensionMaskLength, '?');
  else entry.extension = split.extension;  // a lone dot: no extension
  entry.name = ExpandStar(entry.name, kNameMaskLength);
  entry.extension = ExpandStar(entry.extension, kExtensionMaskLength);
  try {
    entries_.push_back(std::move(entry));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool MatchList::Match(std::string_view text) const {
  if (entries_.empty()) return true;
  SplitName split = SplitFileName(Fold(text));
  for (const MatchEntry& entry : entries_) {
    if (PartMatches(entry.name, split.name) && PartMatches(entry.extension, split.extension))
      return true;
  }
  return false;
}

}  // namespace vorn::viewing
