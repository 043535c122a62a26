// A library: an ordered list of entries of one kind (programs, combinations or effect entries),
// kept back to back in one buffer, each of its exact length, and the state of its file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "library/library_file.h"

namespace tb {

// Length of the name part: 10 for programs and combinations, 80 (the description) for effects.
std::size_t NameLength(LibraryKind kind);
// "Program Library", "Combination Library", "Ai2 Effect Library".
const char* LibraryTitle(LibraryKind kind);

// A name as one line of text: control characters (below 0x20 and 0x7F) shown as blanks; other
// bytes stay as they are (one byte per character, Latin-1).
std::string DisplayName(std::span<const Byte> name);
// Typed text made into a stored name: control characters become blanks, then padded with blanks or
// cut to length.
std::string StoredName(std::string_view text, std::size_t length);

class Library {
 public:
  explicit Library(LibraryKind kind);

  LibraryKind Kind() const { return m_kind; }
  std::size_t EntrySize() const { return m_entrySize; }
  std::size_t Count() const { return m_data.size() / m_entrySize; }
  bool Empty() const { return m_data.empty(); }
  // Entry i (0-based) and its name part.
  std::span<const Byte> Entry(std::size_t i) const;
  Bytes EntryBytes(std::size_t i) const;
  std::span<const Byte> Name(std::size_t i) const;
  std::string DisplayNameAt(std::size_t i) const { return DisplayName(Name(i)); }
  // Every entry back to back: the library file's bytes.
  const Bytes& Data() const { return m_data; }
  std::vector<Bytes> Entries() const;

  // The edits. Positions are 0-based; entries are given back to back and only whole entries count.
  // Replace and Clear leave Changed alone (loading and "New" decide it); the others set it.
  void Replace(Bytes data);
  void Clear();
  // Inserts before position pos (pos at or beyond the end appends). Returns how many were inserted.
  std::size_t Insert(std::size_t pos, std::span<const Byte> entries);
  std::size_t Append(std::span<const Byte> entries) { return Insert(Count(), entries); }
  // Removes first..last inclusive (in either order, limited to the list).
  void Remove(std::size_t first, std::size_t last);
  // Removes the entries at the given positions (any order; repeats and outside positions ignored).
  void RemoveAt(std::vector<std::size_t> positions);
  // Exchanges two entries; false (and nothing changes) when either is outside or both are equal.
  bool Swap(std::size_t a, std::size_t b);
  // Takes the entry at from out and puts it at to (the position it has afterwards).
  bool Move(std::size_t from, std::size_t to);
  // The typed text as the entry's name (control characters become blanks; padded or cut).
  void Rename(std::size_t i, std::string_view text);
  // Sorts by the first 10 characters without regard to letter case; equal names keep the order of
  // their former positions compared as text ("10" before "9").
  void Sort();

  const std::string& File() const { return m_file; }
  void SetFile(std::string path) { m_file = std::move(path); }
  bool Changed() const { return m_changed; }
  void SetChanged(bool changed) { m_changed = changed; }
  // Goes up with every change of the entries, so that views can drop what they derived from them.
  std::uint64_t Revision() const { return m_revision; }

 private:
  Byte* At(std::size_t i) { return m_data.data() + i * m_entrySize; }
  void Touch(bool changed);

  LibraryKind m_kind;
  std::size_t m_entrySize;
  Bytes m_data;
  std::string m_file;
  bool m_changed = false;
  std::uint64_t m_revision = 0;
};

}  // namespace tb
