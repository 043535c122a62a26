/*
 * Builds the initial records of each kind and supplies the helpers that the rest of the program
 * uses on raw records. The helpers fit names to 10 characters, read and write a record's name,
 * convert name bytes to UTF-8, force a record to a set length, and split a byte run into records
 * or join records back into one run. Records are plain byte vectors throughout.
 */
#include "core/records.h"

#include <algorithm>

namespace tb {

Bytes MakeInitProgram() {
  // 172 zero bytes with the name written into the first 10.
  Bytes r(kProgramRecordSize, 0);
  SetRecordName(r, "INIT PROG ");
  return r;
}

Bytes MakeInitEffects() {
  return {1, 19, 100, 100, 100, 100, 101, 1, 0, 18, 0, 31, 60, 62, 0, 255,
          253, 0, 0, 99, 10, 3, 0, 26, 0, 4, 4, 0, 0};
}

Bytes MakeInitCombi() {
  // Assembled in order: a 10-byte name, one byte of 4, the 29-byte effect block at offset 11, then
  // eight 11-byte entries. That is 10 + 1 + 29 + 88 = 128 bytes.
  Bytes r;
  r.reserve(kCombiRecordSize);
  const std::string_view name = "INIT COMBI";
  r.insert(r.end(), name.begin(), name.end());
  r.push_back(4);
  const Bytes fx = MakeInitEffects();
  r.insert(r.end(), fx.begin(), fx.end());
  const Byte instrument[11] = {0, 100, 0, 0, 5, 127, 0, 127, 1, 0, 16};
  for (int i = 0; i < 8; ++i) r.insert(r.end(), std::begin(instrument), std::end(instrument));
  return r;
}

Bytes MakeInitGlobal() {
  Bytes r(kGlobalRecordSize, 0);
  r[11] = 206;  // byte 12 counted from 1
  r[18] = 206;  // byte 19
  r[19] = 4;    // byte 20
  return r;
}

Bytes MakeInitDrumKitEntry() { return Bytes(kDrumKitEntrySize, 0); }

std::string FitName(std::string_view text) {
  // Cuts the text to 10 characters, then pads with spaces: "PIANO" becomes "PIANO" followed by
  // five spaces.
  std::string name(text.substr(0, std::min(text.size(), kNameLength)));
  name.resize(kNameLength, ' ');
  return name;
}

std::string RecordTextToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else {
      // A byte of 0x80 or above becomes two bytes: 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 =
      // 0xA9.
      out += static_cast<char>(0xC0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}

std::string RecordName(const Bytes& record) {
  const std::size_t n = std::min(record.size(), kNameLength);
  return std::string(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(n));
}

void SetRecordName(Bytes& record, std::string_view name) {
  const std::string fitted = FitName(name);
  // A record shorter than 10 is padded with spaces first; bytes after the first 10 are kept.
  if (record.size() < kNameLength) record.resize(kNameLength, ' ');
  std::copy(fitted.begin(), fitted.end(), record.begin());
}

Bytes FitRecord(const Bytes& record, std::size_t size) {
  // The min keeps the copy inside a short record; the missing bytes are then filled with zeros.
  Bytes r(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(std::min(size, record.size())));
  r.resize(size, 0);
  return r;
}

std::vector<Bytes> SliceRecords(std::span<const Byte> data, std::size_t recordSize, std::size_t count) {
  std::vector<Bytes> records;
  // A zero size returns nothing, which also avoids dividing by zero below.
  if (recordSize == 0) return records;
  // Only whole records count: 500 bytes of 172-byte records with a count of 3 give 2 records, and
  // the last 156 bytes are dropped.
  count = std::min(count, data.size() / recordSize);
  records.reserve(count);
  for (std::size_t n = 0; n < count; ++n) {
    const auto first = data.begin() + static_cast<std::ptrdiff_t>(n * recordSize);
    records.emplace_back(first, first + static_cast<std::ptrdiff_t>(recordSize));
  }
  return records;
}

Bytes JoinRecords(const std::vector<Bytes>& records) {
  std::size_t total = 0;
  for (const auto& r : records) total += r.size();
  Bytes out;
  // Reserves the total length once, so the inserts do not reallocate.
  out.reserve(total);
  for (const auto& r : records) out.insert(out.end(), r.begin(), r.end());
  return out;
}

}  // namespace tb
