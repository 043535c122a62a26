// The drag-and-drop payloads records travel in between the program's own windows (banks, libraries,
// the breeding window): records of one kind back to back, each of its exact length.
#pragma once

namespace tb {

inline constexpr char kProgramRecordsMime[] = "application/x-tonebench-programs";  // 172 bytes each
inline constexpr char kCombiRecordsMime[] = "application/x-tonebench-combinations";  // 128 bytes each
inline constexpr char kEffectEntriesMime[] = "application/x-tonebench-effects";      // 109 bytes each

}  // namespace tb
