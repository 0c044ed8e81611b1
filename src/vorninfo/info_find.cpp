// vorninfo find NAME [--volumes|--archives] [--case] MASK...: the records of
// the catalog NAME whose names the wild-card masks select, matched as the
// viewer's wild-card mode matches them, one record a line:
//
//   VOLUME DIRECTORY NAME SIZE DATE TIME ARCHIVE
//
// (tab-separated; ARCHIVE is the containing archive of a member, else
// empty). The file list is searched unless --volumes or --archives says
// otherwise. Like the viewer, matching ignores letter case (both sides are
// upper-cased); --case compares letters as they stand. The data file is
// read front to back and nothing is written.
#include <cstdio>
#include <iostream>
#include <string>

#include "base/printable_text.h"
#include "viewing/catalog_find.h"
#include "vorninfo/commands.h"

namespace vorn::info {

namespace {

constexpr const char* kUsage = "usage: vorninfo find NAME [--volumes|--archives] [--case] MASK...\n";

bool ParseFind(const Args& args, viewing::FindRequest& request) {
  bool named = false;
  bool kind_given = false;
  for (const std::string& arg : args) {
    if (arg == "--volumes" || arg == "--archives") {
      if (kind_given) return false;
      kind_given = true;
      request.list = arg == "--volumes" ? catalog::RecordKind::kVolume : catalog::RecordKind::kArchive;
    } else if (arg == "--case") {
      request.exact_case = true;
    } else if (arg.starts_with("--")) {
      return false;
    } else if (!named) {
      request.catalog_name = arg;
      named = true;
    } else {
      request.masks.push_back(arg);
    }
  }
  return named && !request.masks.empty();
}

}  // namespace

int RunFind(const Args& args) {
  viewing::FindRequest request;
  if (!ParseFind(args, request)) {
    std::cerr << kUsage;
    return 1;
  }
  // Lines are gathered in a large buffer and written in big pieces.
  std::string out;
  auto flush = [&out] {
    std::fwrite(out.data(), 1, out.size(), stdout);
    out.clear();
  };
  std::string error;
  bool found = viewing::FindInCatalog(request, [&](std::string_view line) {
    out.append(line);
    out += '\n';
    if (out.size() >= (1 << 16)) flush();
  }, error);
  flush();
  std::fflush(stdout);
  if (!found) {
    std::cerr << "vorninfo: " << base::PrintableText(error) << '\n';
    return 1;
  }
  return 0;
}

}  // namespace vorn::info
