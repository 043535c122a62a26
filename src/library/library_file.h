// Library files: entries of one kind back to back, no header (.3pl 172, .3cl 128, .kfx 109 bytes).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/records.h"

namespace tb {

enum class LibraryKind { Program, Combi, Effect };

std::size_t EntrySize(LibraryKind kind);
const char* LibraryExtension(LibraryKind kind);  // "3pl", "3cl", "kfx"

// The entries a library file of that kind holds. Program and combination libraries also take a raw
// all-data image (its bank A). Any other length gives nothing (an empty .kfx is an empty library).
std::optional<std::vector<Bytes>> ReadLibraryEntries(LibraryKind kind, const Bytes& data);
// The file bytes of a library.
Bytes JoinLibraryEntries(const std::vector<Bytes>& entries);

// The effect entry made from a program (or combination) at bank position: the 80-character
// description "FXP: 03  NAME       SERIAL FX1:... FX2:..." followed by its effect block.
Bytes EffectEntryFromRecord(const Bytes& record, std::size_t position, bool combination);

}  // namespace tb
