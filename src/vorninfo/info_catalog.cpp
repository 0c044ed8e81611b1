// vorninfo catalog NAME: the catalog of that base name as it lies on the
// disk, read without opening anything for writing (a catalog left in use is
// reported, never rebuilt).
//
//   catalog    NAME
//   state      KIND  clean | in-use
//   statistics KIND  FIELD VALUE          (one line per counter)
//   record     KIND  NUMBER NAME DIRECTORY ARCHIVE VOLUME CATEGORY SIZE
//                    SECOND-SIZE DATE TIME NOTES-LENGTH
//   keys       KIND  INDEX COUNT
//
// KIND is volume, archive or file; record lines come per fileblock in
// record-number order; texts are shown through code page 437, so no byte
// of a name can break a line or a field. NAME (a host path) and the error
// messages, which hold paths, are made printable (\xNN) for the same reason.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "base/archive_type.h"
#include "base/byte_reader.h"
#include "base/cp437.h"
#include "base/day_number.h"
#include "catalog/catalog.h"
#include "catalog/catalog_file_reader.h"
#include "catalog/catalog_record.h"
#include "catalog/statistics_record.h"
#include "base/cp437.h"
#include "base/printable_text.h"
#include "vorninfo/commands.h"

namespace vorn::info {

namespace {

using catalog::RecordKind;

constexpr RecordKind kKinds[] = {RecordKind::kVolume, RecordKind::kArchive, RecordKind::kFile};

const char* KindWord(RecordKind kind) {
  switch (kind) {
    case RecordKind::kVolume: return "volume";
    case RecordKind::kArchive: return "archive";
    case RecordKind::kFile: return "file";
  }
  return "?";
}

std::string RecordKindWord(uint8_t kind) {
  if (kind <= 2) return KindWord(static_cast<RecordKind>(kind));
  return std::to_string(kind);
}

std::string Text(const std::string& cp437) { return base::Cp437ToUtf8(cp437); }

bool IsStatisticsRecord(const catalog::StoredRecord& record) {
  return record.number == catalog::kStatisticsRecordNumber &&
         record.bytes.size() == catalog::kStatisticsLength && record.bytes[4] == 0;
}

void PrintStatistics(std::ostream& out, RecordKind kind, const catalog::DataFileContents& data) {
  const char* word = KindWord(kind);
  for (const catalog::StoredRecord& record : data.records) {
    if (!IsStatisticsRecord(record)) continue;
    catalog::StatisticsRecord s = catalog::DecodeStatistics(record.bytes);
    std::string letters = base::ByteReader(record.bytes).LengthPrefixed(62, 8);
    const std::pair<const char*, std::string> fields[] = {
        {"records", std::to_string(s.record_count)},
        {"found", std::to_string(s.found_count)},
        {"members", std::to_string(s.member_count)},
        {"size", std::to_string(s.size_total)},
        {"compressed", std::to_string(s.compressed_total)},
        {"uncompressed", std::to_string(s.uncompressed_total)},
        {"version", Text(s.version)},
        {"sequence", Text(letters)}};
    for (const auto& [field, value] : fields)
      out << "statistics\t" << word << '\t' << field << '\t' << value << '\n';
    return;
  }
  out << "statistics\t" << word << "\tmissing\n";
}

void PrintRecords(std::ostream& out, const catalog::DataFileContents& data) {
  for (const catalog::StoredRecord& stored : data.records) {
    if (IsStatisticsRecord(stored)) continue;
    catalog::CatalogRecord r = catalog::DecodeRecord(stored.bytes);
    std::string archive;
    if (!r.archive_name.empty()) archive = base::ArchiveFileName(r.archive_name, r.archive_type);
    out << "record\t" << RecordKindWord(r.kind) << '\t' << stored.number << '\t' << Text(r.name)
        << '\t' << Text(r.directory) << '\t' << Text(archive) << '\t' << Text(r.volume_name) << '\t'
        << Text(r.category) << '\t' << r.size << '\t' << r.second_size << '\t'
        << base::IsoDateText(r.date) << '\t' << base::ClockText(r.time) << '\t' << r.notes.size()
        << '\n';
  }
}

}  // namespace

int RunCatalog(const Args& args) {
  if (args.size() != 1) {
    std::cerr << "usage: vorninfo catalog NAME\n";
    return 1;
  }
  const std::string& name = args[0];
  catalog::DataFileContents data[3];
  std::vector<int32_t> keys[3];
  for (int i = 0; i < 3; ++i) {
    std::string error;
    std::string data_path = catalog::CatalogFileName(name, catalog::DataExtension(kKinds[i]));
    std::string index_path = catalog::CatalogFileName(name, catalog::IndexExtension(kKinds[i]));
    if (!catalog::ReadDataFile(data_path, data[i], error) ||
        !catalog::ReadIndexKeyCounts(index_path, data[i].header.index_count, keys[i], error)) {
      std::cerr << "vorninfo: " << base::PrintableText(error) << '\n';
      return 1;
    }
  }
  std::ostringstream out;
  out << "catalog\t" << base::PrintableText(name) << '\n';
  for (int i = 0; i < 3; ++i)
    out << "state\t" << KindWord(kKinds[i]) << '\t' << (data[i].header.in_use ? "in-use" : "clean") << '\n';
  for (int i = 0; i < 3; ++i) PrintStatistics(out, kKinds[i], data[i]);
  for (int i = 0; i < 3; ++i) PrintRecords(out, data[i]);
  for (int i = 0; i < 3; ++i)
    for (size_t k = 0; k < keys[i].size(); ++k)
      out << "keys\t" << KindWord(kKinds[i]) << '\t' << k + 1 << '\t' << keys[i][k] << '\n';
  std::cout << out.str();
  // What is left is shown; the loss is reported.
  int status = 0;
  for (int i = 0; i < 3; ++i) {
    if (!data[i].cut_short) continue;
    std::string data_path = catalog::CatalogFileName(name, catalog::DataExtension(kKinds[i]));
    std::cerr << "vorninfo: " << base::PrintableText(catalog::CutShortMessage(data_path)) << '\n';
    status = 1;
  }
  return status;
}

}  // namespace vorn::info
