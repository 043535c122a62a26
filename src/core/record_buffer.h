// The owner of one record the module holds in an edit buffer: the current program, the current
// combination, the multi set-up. It holds every byte of the record, name and effect block
// included. Editors edit the record through it and follow it when it is replaced; nothing else
// keeps a copy.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"

namespace tb {

// What happened to a record buffer.
struct RecordChange {
  enum class Kind {
    Replaced,  // loaded without the user (a receive, a file, a paste, a bank entry, undo)
    Edited,    // the user changed bytes [offset, offset + size) through an editor
  };
  Kind kind = Kind::Replaced;
  std::size_t offset = 0;
  std::size_t size = 0;
  const void* editor = nullptr;  // who made an edit (it shows it already)

  bool Touches(std::size_t from, std::size_t count) const {
    return kind == Kind::Replaced || (offset < from + count && from < offset + size);
  }
};

class RecordBuffer {
 public:
  using Listener = std::function<void(const RecordChange&)>;

  // mode: the DeviceMode in which the module's edit buffer holds this record.
  RecordBuffer(int mode, Bytes initial, std::size_t effectOffset, std::size_t nameLength);
  RecordBuffer(const RecordBuffer&) = delete;
  RecordBuffer& operator=(const RecordBuffer&) = delete;

  int Mode() const { return m_mode; }
  std::size_t Size() const { return m_size; }
  const Bytes& Record() const { return m_record; }
  // The first 10 bytes (nothing for the multi set-up).
  std::string Name() const;
  Bytes EffectBlock() const;
  std::size_t EffectOffset() const { return m_effectOffset; }
  bool HasName() const { return m_nameLength > 0; }

  // The record is replaced without the user: cut or padded to its length; every listener
  // follows.
  void Replace(const Bytes& record);
  // The same with only the effect block replaced (29 bytes).
  void ReplaceEffectBlock(std::span<const Byte> block);
  // An edit: `bytes` replace the record from `offset` on (as far as the record reaches); every
  // listener but `editor` is told when something changed.
  void Edit(std::size_t offset, std::span<const Byte> bytes, const void* editor);
  void EditName(std::string_view name, const void* editor);  // fitted to 10 characters
  // Listeners are called in the order they were added. The returned number removes one again.
  int Listen(Listener listener);
  void Unlisten(int id);

  // The module's edit buffer no longer holds this record: undo restored it while the module was
  // in another mode. It gets the record when that mode is next made current.
  bool ModuleBehind() const { return m_moduleBehind; }
  void SetModuleBehind(bool behind) { m_moduleBehind = behind; }

 private:
  void Tell(const RecordChange& change);

  int m_mode;
  std::size_t m_size;
  std::size_t m_effectOffset;
  std::size_t m_nameLength;
  Bytes m_record;
  struct Entry {
    int id;
    Listener listener;
  };
  std::vector<Entry> m_listeners;
  int m_nextId = 1;
  bool m_moduleBehind = false;
};

}  // namespace tb
