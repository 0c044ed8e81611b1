// The records the writer builds from what the run hands in: archive base
// names and types, the directory path with and without the disk letter, and
// fields cut as storing cuts them.
#include <gtest/gtest.h>

#include <string>

#include "catalog/catalog_record.h"
#include "cataloging/record_writer.h"

namespace vorn::cataloging {
namespace {

using catalog::RecordKind;

TEST(BuildCatalogRecord, FieldsOfEachKind) {
  struct Case {
    const char* what;
    RecordKind kind;
    const char* name;
    const char* archive;  // the archive name handed in (members)
    const char* directory;
    bool add_disk_letter;
    const char* base;  // expected archive base name, type and directory
    int type;
    const char* stored_directory;
  };
  const std::string long_path = "A:\\LEVELONE\\LEVELTWO\\LEVELTHR\\LEVELFOU\\";
  const Case cases[] = {
      {"plain file", RecordKind::kFile, "README.TXT", "", "A:\\UTIL\\", true, "", 0, "A:\\UTIL\\"},
      {"no disk letter", RecordKind::kFile, "README.TXT", "", "A:\\UTIL\\", false, "", 0, "UTIL\\"},
      {"root without letter", RecordKind::kFile, "README.TXT", "", "A:\\", false, "", 0, ""},
      {"cut to 36", RecordKind::kFile, "DEEP.TXT", "", long_path.c_str(), true, "", 0,
       "A:\\LEVELONE\\LEVELTWO\\LEVELTHR\\LEVELF"},
      {"letter dropped before the cut", RecordKind::kFile, "DEEP.TXT", "", long_path.c_str(),
       false, "", 0, "LEVELONE\\LEVELTWO\\LEVELTHR\\LEVELFOU\\"},
      {"archive", RecordKind::kArchive, "DOCS.ZIP", "", "A:\\", true, "DOCS", 9, "A:\\"},
      {"archive named in lower case", RecordKind::kArchive, "docs.lzs", "", "D:\\", true, "docs",
       6, "D:\\"},
      {"member", RecordKind::kFile, "NESTED.TXT", "PACK.LZH", "A:\\UTIL\\", true, "PACK", 5,
       "A:\\UTIL\\"},
      {"volume", RecordKind::kVolume, "VORNDISK", "", "", false, "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordFields fields;
    fields.kind = c.kind;
    fields.name = c.name;
    fields.category = "CATEGORY1";  // one more than the field holds
    fields.size = 1234;
    fields.second_size = 567;
    fields.date = 140000;
    fields.time = 3600;
    fields.directory = c.directory;
    fields.archive_name = c.archive;
    fields.volume_name = "VOLUME";
    catalog::CatalogRecord r = BuildCatalogRecord(fields, c.add_disk_letter);
    EXPECT_EQ(r.active_marker, 0);
    EXPECT_EQ(r.in_use, 1);
    EXPECT_EQ(r.kind, static_cast<uint8_t>(c.kind));
    EXPECT_EQ(r.name, c.name);
    EXPECT_EQ(r.category, "CATEGORY");
    EXPECT_EQ(r.size, 1234);
    EXPECT_EQ(r.second_size, 567);
    EXPECT_EQ(r.date, 140000);
    EXPECT_EQ(r.time, 3600);
    EXPECT_EQ(r.file_count, 0);
    EXPECT_EQ(r.volume_name, "VOLUME");
    EXPECT_EQ(r.archive_name, c.base);
    EXPECT_EQ(r.archive_type, c.type);
    EXPECT_EQ(r.directory, c.stored_directory);
    EXPECT_EQ(r.reserved, 0);
    EXPECT_EQ(r.notes, std::string(1, catalog::kNotesEnd));
  }
}

}  // namespace
}  // namespace vorn::cataloging
