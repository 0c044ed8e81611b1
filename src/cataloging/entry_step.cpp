/*
 * Turns each entry the walk finds into catalog records: a file record, or an archive record plus
 * one file record per member when the extension's archive type has Expand on. Every record goes
 * through the record writer; then the Add/Update rows are refilled from the catalog's statistics
 * and handed to the run screen.
 */
#include "cataloging/entry_step.h"

#include "base/archive_type.h"
#include "catalog/keys.h"
#include "cataloging/archives/read_archive.h"
#include "cataloging/drive_archive_source.h"
#include "base/day_number.h"

namespace vorn::cataloging {

using catalog::RecordKind;

namespace {

// Cuts or space-pads to exactly width: "UTIL" padded to 20 becomes "UTIL" followed by 16 spaces.
void Pad(std::string_view text, size_t width, std::string& out) {
  out.assign(text.substr(0, width));
  out.resize(width, ' ');
}

// Sizes are cast to 32 bits and the DOS date and time turn into a day number and seconds; archive
// name and second size are not set here.
RecordFields FieldsOf(const dos::DirEntry& entry, RecordKind kind, const EntrySettings& settings,
                      const std::string& directory) {
  RecordFields fields;
  fields.kind = kind;
  fields.name = entry.name;
  fields.category = settings.category;
  fields.size = static_cast<int32_t>(entry.size);
  fields.date = base::DosDateToDay(entry.stamp.date);
  fields.time = base::DosTimeToSeconds(entry.stamp.time);
  fields.directory = directory;
  fields.volume_name = settings.volume_name;
  return fields;
}

}  // namespace

void FillAddUpdateRows(const catalog::Catalog& catalog, std::string_view directory,
                       std::string_view archive_name, std::string_view name, AddUpdateRows& rows) {
  Pad(directory, 20, rows.directory);
  Pad(archive_name, 12, rows.archive_name);
  Pad(name, 12, rows.file_name);
  // The counts are read after the writer has run for this record.
  rows.archives = catalog.archives.statistics().record_count;
  rows.archive_files = catalog.files.statistics().member_count;
  rows.dos_files = catalog.files.statistics().record_count;
}

void EntryStep::operator()(const dos::DirEntry& entry, const std::string& directory) {
  // Type code 0 means no archive type; any other code indexes the Expand settings.
  int type = base::ArchiveCode(base::ArchiveTypeOfExtension(catalog::JustExtension(entry.name)));
  bool archive = type != 0 && settings_.expand[static_cast<size_t>(type)];
  // The archive record is written before its members are read, so its members follow it.
  Write(FieldsOf(entry, archive ? RecordKind::kArchive : RecordKind::kFile, settings_, directory),
        directory);
  if (archive) ReadMembers(entry, directory);
}

void EntryStep::Write(const RecordFields& fields, const std::string& directory) {
  writer_.Write(fields);
  FillAddUpdateRows(catalog_, directory, fields.archive_name, fields.name, rows_);
  screen_.ShowAddUpdate(rows_);
}

// An archive that cannot be opened or read delivers fewer members (none);
// its archive record stays.
void EntryStep::ReadMembers(const dos::DirEntry& archive, const std::string& directory) {
  auto source = DriveArchiveSource::Open(drives_, archives::ArchivePath(directory, archive.name));
  if (!source) return;
  // Each member gets the archive's directory and name, its compressed size as the second size, and
  // the date and time exactly as the reader delivers them.
  auto on_member = [&](const archives::MemberEntry& member) {
    RecordFields fields;
    fields.kind = RecordKind::kFile;
    fields.name = member.name;
    fields.category = settings_.category;
    fields.size = static_cast<int32_t>(member.uncompressed_size);
    fields.second_size = static_cast<int32_t>(member.compressed_size);
    fields.date = member.date;
    fields.time = member.time;
    fields.directory = directory;
    fields.archive_name = archive.name;
    fields.volume_name = settings_.volume_name;
    Write(fields, directory);
  };
  // The reader's notices go to the bottom row through the run screen.
  auto notice = [this](const std::string& line) { screen_.BottomMessage(line); };
  archives::ReadArchiveMembers(*source, archive.name, on_member, notice);
}

}  // namespace vorn::cataloging
