/*
 * Keeps one record at a fixed length and tells registered listeners about every change. Replace
 * and ReplaceEffectBlock report the whole record as Replaced. Edit and EditName report only the
 * changed byte range, together with the editor that made the change. Tell walks the listeners in
 * the order they were added and tolerates listeners being added or removed during the walk.
 */
#include "core/record_buffer.h"

#include <algorithm>

namespace tb {

// m_size comes from the initial record, and every later Replace is fitted to it.
RecordBuffer::RecordBuffer(int mode, Bytes initial, std::size_t effectOffset, std::size_t nameLength)
    : m_mode(mode),
      m_size(initial.size()),
      m_effectOffset(effectOffset),
      m_nameLength(nameLength),
      m_record(std::move(initial)) {}

std::string RecordBuffer::Name() const {
  if (m_nameLength == 0) return std::string();
  return RecordName(m_record);
}

Bytes RecordBuffer::EffectBlock() const {
  // Needs m_effectOffset + 29 to lie inside the record: for a program, 143 + 29 = 172 fills it
  // exactly.
  const auto begin = m_record.begin() + static_cast<std::ptrdiff_t>(m_effectOffset);
  return Bytes(begin, begin + static_cast<std::ptrdiff_t>(kEffectBlockSize));
}

void RecordBuffer::Replace(const Bytes& record) {
  m_record = FitRecord(record, m_size);
  Tell({RecordChange::Kind::Replaced, 0, m_size, nullptr});
}

void RecordBuffer::ReplaceEffectBlock(std::span<const Byte> block) {
  Bytes record = m_record;
  // Copies at most 29 bytes; a shorter block leaves the rest of the old block in place. The result
  // goes through Replace, so listeners see Replaced, not Edited.
  std::copy_n(block.begin(), std::min(block.size(), kEffectBlockSize),
              record.begin() + static_cast<std::ptrdiff_t>(m_effectOffset));
  Replace(record);
}

void RecordBuffer::Edit(std::size_t offset, std::span<const Byte> bytes, const void* editor) {
  if (offset >= m_size) return;
  // Clips the edit to the record: with 172 bytes, offset 170 and 5 bytes writes only 2.
  const std::size_t n = std::min(bytes.size(), m_size - offset);
  const auto at = m_record.begin() + static_cast<std::ptrdiff_t>(offset);
  // Bytes that are already equal tell nobody.
  if (std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n), at)) return;
  std::copy_n(bytes.begin(), n, at);
  // Every listener is called; each one compares change.editor with itself to skip its own edit.
  Tell({RecordChange::Kind::Edited, offset, n, editor});
}

void RecordBuffer::EditName(std::string_view name, const void* editor) {
  if (m_nameLength == 0) return;
  const std::string fitted = FitName(name);
  Edit(0, std::span<const Byte>(reinterpret_cast<const Byte*>(fitted.data()), fitted.size()), editor);
}

int RecordBuffer::Listen(Listener listener) {
  // Ids count up from 1 for each buffer.
  const int id = m_nextId++;
  m_listeners.push_back({id, std::move(listener)});
  return id;
}

void RecordBuffer::Unlisten(int id) {
  std::erase_if(m_listeners, [id](const Entry& e) { return e.id == id; });
}

void RecordBuffer::Tell(const RecordChange& change) {
  // A listener may add or remove listeners: walk a copy of the ids.
  std::vector<int> ids;
  ids.reserve(m_listeners.size());
  for (const Entry& e : m_listeners) ids.push_back(e.id);
  for (const int id : ids) {
    const auto it = std::find_if(m_listeners.begin(), m_listeners.end(), [id](const Entry& e) { return e.id == id; });
    // Skipped when an earlier listener removed it.
    if (it == m_listeners.end()) continue;
    // A copy, so the function stays alive if it unlistens itself.
    const Listener listener = it->listener;  // may be removed while it runs
    listener(change);
  }
}

}  // namespace tb
