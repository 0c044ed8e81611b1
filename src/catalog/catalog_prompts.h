// How the catalog talks to the user. The catalog does not know the screen:
// the program installs these hooks with its message forms. Every hook has a
// harmless default (questions answer No, messages go nowhere), which is what
// tests and the inspection tool run with.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace vorn::catalog {

class CatalogFileblock;

struct CatalogPrompts {
  // Y/N question on the bottom row ("Index file defective. Rebuild it?");
  // true for Y.
  std::function<bool(std::string_view question)> yes_no;
  // Request box with four centred lines and Yes/No buttons; true for Yes.
  std::function<bool(const std::array<std::string, 4>& lines)> request_box;
  // Message box that waits for a key.
  std::function<void(std::string_view text)> message_box;
  // Message on the bottom screen row; an empty text clears the row. Rebuild
  // progress lines come here too.
  std::function<void(std::string_view text)> bottom_message;
  // Text on the second-last screen row in attribute 7 (the rebuild's
  // "rebuilding volumes..."); an empty text clears the row.
  std::function<void(std::string_view text)> progress;
  // A fatal error: the program shows the text and ends with exit code 1.
  // When the hook returns (as the default does), the operation that called
  // it reports failure instead.
  std::function<void(std::string_view text)> fatal_error;
  // Rebuilds the files of a fileblock that is not open, as the open offers it:
  // the object's name, index definitions, key builder, progress operation and
  // add-empty-keys flag (set) are to be used. Returns true when the rebuild
  // succeeded; otherwise IsamError holds the reason. The program installs
  // the rebuild; without it the rebuild fails.
  std::function<bool(CatalogFileblock& fileblock)> rebuild_fileblock;
};

// Hooks with every empty member replaced by its harmless default.
CatalogPrompts WithDefaults(CatalogPrompts prompts);

}  // namespace vorn::catalog
