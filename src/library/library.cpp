/*
 * Keeps a library as one flat byte buffer of fixed-size entries, the size chosen by kind, plus the
 * name helpers the librarian uses. Positions are entry indices, so entry i starts at i times the
 * entry size in m_data. Every change goes through Touch, which bumps the revision; edits by the
 * user also set Changed, while Replace and Clear leave the flag alone.
 */
#include "library/library.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tb {

namespace {
constexpr std::size_t kSortKeyLength = 10;

// A control byte is anything below 0x20 or DEL; both name helpers turn these into blanks.
bool IsControl(Byte b) { return b < 0x20 || b == 0x7F; }
// Only ASCII capitals are lowered; bytes from 0x80 up stay as they are.
Byte Lower(Byte b) { return (b >= 'A' && b <= 'Z') ? static_cast<Byte>(b + 32) : b; }
}  // namespace

std::size_t NameLength(LibraryKind kind) {
  return kind == LibraryKind::Effect ? kEffectDescriptionLength : kNameLength;
}

const char* LibraryTitle(LibraryKind kind) {
  switch (kind) {
    case LibraryKind::Program: return "Program Library";
    case LibraryKind::Combi: return "Combination Library";
    case LibraryKind::Effect: return "Ai2 Effect Library";
  }
  return "";
}

std::string DisplayName(std::span<const Byte> name) {
  std::string text(name.begin(), name.end());
  for (char& c : text)
    if (IsControl(static_cast<Byte>(c))) c = ' ';
  return text;
}

std::string StoredName(std::string_view text, std::size_t length) {
  std::string name(text.substr(0, std::min(text.size(), length)));
  for (char& c : name)
    if (IsControl(static_cast<Byte>(c))) c = ' ';
  // For example, "Pad\tA" at length 10 becomes "Pad A" followed by five blanks.
  name.resize(length, ' ');
  return name;
}

Library::Library(LibraryKind kind) : m_kind(kind), m_entrySize(tb::EntrySize(kind)) {}

std::span<const Byte> Library::Entry(std::size_t i) const {
  // There is no range check here; callers pass i below Count().
  return std::span<const Byte>(m_data).subspan(i * m_entrySize, m_entrySize);
}

Bytes Library::EntryBytes(std::size_t i) const {
  const auto e = Entry(i);
  return Bytes(e.begin(), e.end());
}

std::span<const Byte> Library::Name(std::size_t i) const { return Entry(i).first(NameLength(m_kind)); }

std::vector<Bytes> Library::Entries() const { return SliceRecords(m_data, m_entrySize, Count()); }

void Library::Touch(bool changed) {
  ++m_revision;
  if (changed) m_changed = true;
}

void Library::Replace(Bytes data) {
  // A trailing partial entry is dropped. For example, with 100-byte entries, 250 bytes keep 200.
  data.resize(data.size() - data.size() % m_entrySize);
  m_data = std::move(data);
  Touch(false);
}

void Library::Clear() {
  m_data.clear();
  // shrink_to_fit asks for the buffer's memory to be released, not just emptied.
  m_data.shrink_to_fit();
  Touch(false);
}

std::size_t Library::Insert(std::size_t pos, std::span<const Byte> entries) {
  // Only whole entries are inserted and leftover bytes are ignored; with fewer bytes than one
  // entry nothing changes and no Touch happens.
  const std::size_t n = entries.size() / m_entrySize;
  if (n == 0) return 0;
  pos = std::min(pos, Count());
  m_data.insert(m_data.begin() + static_cast<std::ptrdiff_t>(pos * m_entrySize), entries.begin(),
                entries.begin() + static_cast<std::ptrdiff_t>(n * m_entrySize));
  Touch(true);
  return n;
}

void Library::Remove(std::size_t first, std::size_t last) {
  if (Empty()) return;
  // The range is inclusive and may be given in either order; last is clamped to the final entry.
  if (first > last) std::swap(first, last);
  if (first >= Count()) return;
  last = std::min(last, Count() - 1);
  m_data.erase(m_data.begin() + static_cast<std::ptrdiff_t>(first * m_entrySize),
               m_data.begin() + static_cast<std::ptrdiff_t>((last + 1) * m_entrySize));
  Touch(true);
}

void Library::RemoveAt(std::vector<std::size_t> positions) {
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  while (!positions.empty() && positions.back() >= Count()) positions.pop_back();
  if (positions.empty()) return;
  std::size_t out = positions.front();
  std::size_t next = 0;
  // Compacts in one pass from the first removed position. For example, with 5 entries and
  // positions {1, 3}, entry 2 moves to 1, entry 4 moves to 2, and 3 entries remain.
  for (std::size_t i = positions.front(); i < Count(); ++i) {
    if (next < positions.size() && positions[next] == i) {
      ++next;
      continue;
    }
    if (out != i) std::memmove(At(out), At(i), m_entrySize);
    ++out;
  }
  m_data.resize(out * m_entrySize);
  Touch(true);
}

bool Library::Swap(std::size_t a, std::size_t b) {
  if (a == b || a >= Count() || b >= Count()) return false;
  std::swap_ranges(At(a), At(a) + m_entrySize, At(b));
  Touch(true);
  return true;
}

bool Library::Move(std::size_t from, std::size_t to) {
  // Entries between the two shift by one. For example, moving 1 to 3 in [0,1,2,3,4] gives
  // [0,2,3,1,4].
  if (from >= Count() || to >= Count() || from == to) return false;
  if (from < to)
    std::rotate(At(from), At(from) + m_entrySize, At(to) + m_entrySize);
  else
    std::rotate(At(to), At(from), At(from) + m_entrySize);
  Touch(true);
  return true;
}

void Library::Rename(std::size_t i, std::string_view text) {
  if (i >= Count()) return;
  const std::string name = StoredName(text, NameLength(m_kind));
  std::memcpy(At(i), name.data(), name.size());
  Touch(true);
}

void Library::Sort() {
  const std::size_t n = Count();
  if (n < 2) {
    // A single entry cannot move, but it still counts as a change.
    if (n == 1) Touch(true);
    return;
  }
  // Key: the first 10 characters in lower case, then the position in decimal; compared as text.
  struct Key {
    // Holds ten key bytes plus up to ten digits, enough for any 32-bit position.
    std::array<Byte, kSortKeyLength + 10> text;
    std::uint8_t length;
    std::uint32_t position;
  };
  std::vector<Key> keys(n);
  for (std::size_t i = 0; i < n; ++i) {
    Key& k = keys[i];
    const Byte* e = At(i);
    for (std::size_t c = 0; c < kSortKeyLength; ++c) k.text[c] = Lower(e[c]);
    // The position is compared as text, so among equal first characters position 10 comes before
    // position 2.
    const std::string digits = std::to_string(i);
    std::memcpy(k.text.data() + kSortKeyLength, digits.data(), digits.size());
    k.length = static_cast<std::uint8_t>(kSortKeyLength + digits.size());
    k.position = static_cast<std::uint32_t>(i);
  }
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    return std::lexicographical_compare(a.text.begin(), a.text.begin() + a.length, b.text.begin(),
                                        b.text.begin() + b.length);
  });
  // The entries move in place, cycle by cycle: entry i takes the one at keys[i].position.
  std::vector<bool> placed(n, false);
  Bytes held(m_entrySize);
  for (std::size_t start = 0; start < n; ++start) {
    // Follows each cycle once, with held keeping the first entry. For example, with positions
    // [2,0,1], slot 0 takes entry 2, slot 2 takes entry 1, and slot 1 takes the held entry 0.
    if (placed[start] || keys[start].position == start) continue;
    std::memcpy(held.data(), At(start), m_entrySize);
    std::size_t to = start;
    while (keys[to].position != start) {
      const std::size_t from = keys[to].position;
      std::memcpy(At(to), At(from), m_entrySize);
      placed[to] = true;
      to = from;
    }
    std::memcpy(At(to), held.data(), m_entrySize);
    placed[to] = true;
  }
  Touch(true);
}

}  // namespace tb
