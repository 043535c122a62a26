/*
 * Maps record offsets 10..141 onto the store's three byte arrays and reads or writes a slot's
 * shown value and edit bounds. Slot validity is checked first, so a bad slot reads as 0 or 0..0
 * bounds and a write to it is ignored. SetProgramRanges clears every bound to 0..0 and then fills
 * them from two tables of inclusive slot ranges, applying the oscillator table the same way to
 * both oscillators.
 */
#include "editors/program/program_param_store.h"

namespace tb {

namespace {

// Common slots are 0..30 under osc -1; oscillator slots 0..102 exist only for osc 0 and 1, so any
// other osc value fails.
constexpr bool ValidSlot(int osc, int slot) {
  if (osc == kCommonOsc) return slot >= 0 && slot < kCommonSlotCount;
  return (osc == 0 || osc == 1) && slot >= 0 && slot < kOscSlotCount;
}

// Gives every slot from first to last inclusive the bounds low..high; {15, 17, -99, 99} covers
// slots 15, 16 and 17.
struct RangeRow {
  int first;
  int last;
  int low;
  int high;
};

// Common slots 3..6 have no row and keep 0..0 bounds.
constexpr RangeRow kCommonRanges[] = {
    {0, 0, 0, 2},     {1, 1, 0, 1},     {2, 2, 0, 1},     {7, 7, -12, 12},  {8, 8, -50, 50},
    {9, 9, 0, 99},    {10, 10, -99, 99}, {11, 11, 0, 99}, {12, 12, -99, 99}, {13, 13, 0, 99},
    {14, 14, 0, 99},  {15, 17, -99, 99}, {18, 18, 0, 4},  {19, 19, 0, 1},    {20, 20, 0, 1},
    {21, 23, 0, 99},  {24, 24, -12, 12}, {25, 25, -99, 99}, {26, 26, 0, 99}, {27, 27, -99, 99},
    {28, 28, -12, 12}, {29, 29, -99, 99}, {30, 30, 0, 99},
};

// Oscillator slots 41 and 66..99 have no row and keep 0..0 bounds.
constexpr RangeRow kOscRanges[] = {
    {0, 0, -99, 99},  {1, 1, 0, 5},     {2, 2, 0, 1},     {3, 6, 0, 99},    {7, 7, -99, 99},
    {8, 9, 0, 99},    {10, 10, 0, 9},   {11, 11, 0, 99},  {12, 12, 0, 127}, {13, 13, -99, 99},
    {14, 16, 0, 99},  {17, 17, -99, 99}, {18, 18, 0, 99}, {19, 19, -99, 99}, {20, 20, 0, 99},
    {21, 21, -99, 99}, {22, 22, 0, 99}, {23, 23, -99, 99}, {24, 24, 0, 99}, {25, 25, -99, 99},
    {26, 26, 0, 99},  {27, 27, 0, 127}, {28, 29, -99, 99}, {30, 38, 0, 99}, {39, 40, 0, 2},
    {42, 54, 0, 2},   {55, 55, 0, 99},  {56, 56, -99, 99}, {57, 58, 0, 3},  {59, 59, 0, 14},
    {60, 60, 0, 1},   {61, 61, 0, 59},  {62, 64, 0, 99},  {65, 65, -99, 99}, {100, 100, 0, 256},
    {101, 101, -2, 1},
};

}  // namespace

// Tests from the highest block down, so offset 95 lands in osc[1] at 4 and offset 45 in osc[0] at
// 5. std::array::at throws std::out_of_range for offsets below 10 or above 141, because those give
// a wrapped negative index or one past the block.
Byte& ProgramParamStore::At(int offset) {
  if (offset >= kOscOffset[1]) return osc[1].at(static_cast<std::size_t>(offset - kOscOffset[1]));
  if (offset >= kOscOffset[0]) return osc[0].at(static_cast<std::size_t>(offset - kOscOffset[0]));
  return common.at(static_cast<std::size_t>(offset - kCommonOffset));
}

// Reuses the non-const lookup and returns the byte by value.
Byte ProgramParamStore::At(int offset) const { return const_cast<ProgramParamStore*>(this)->At(offset); }

int ProgramParamStore::Shown(int osc, int slot) const {
  if (!ValidSlot(osc, slot)) return 0;
  if (osc == kCommonOsc) return commonShown[static_cast<std::size_t>(slot)];
  return oscShown[static_cast<std::size_t>(osc)][static_cast<std::size_t>(slot)];
}

void ProgramParamStore::SetShown(int osc, int slot, int value) {
  if (!ValidSlot(osc, slot)) return;
  if (osc == kCommonOsc)
    commonShown[static_cast<std::size_t>(slot)] = value;
  else
    oscShown[static_cast<std::size_t>(osc)][static_cast<std::size_t>(slot)] = value;
}

SlotBounds ProgramParamStore::Bounds(int osc, int slot) const {
  if (!ValidSlot(osc, slot)) return {};
  if (osc == kCommonOsc) return commonBounds[static_cast<std::size_t>(slot)];
  return oscBounds[static_cast<std::size_t>(osc)][static_cast<std::size_t>(slot)];
}

void SetProgramRanges(ProgramParamStore& store) {
  store.commonBounds.fill({});
  for (auto& o : store.oscBounds) o.fill({});
  for (const RangeRow& r : kCommonRanges)
    for (int s = r.first; s <= r.last; ++s) store.commonBounds[static_cast<std::size_t>(s)] = {r.low, r.high};
  for (auto& o : store.oscBounds)
    for (const RangeRow& r : kOscRanges)
      for (int s = r.first; s <= r.last; ++s) o[static_cast<std::size_t>(s)] = {r.low, r.high};
}

}  // namespace tb
