// Where every program parameter sits in a 172-byte program record, how its byte is read, and which
// parameter-change number and editor slot it uses.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/records.h"

namespace tb {

// Record layout.
inline constexpr int kCommonOffset = 10;        // common block: offsets 10..39
inline constexpr int kCommonSize = 30;
inline constexpr std::array<int, 2> kOscOffset = {40, 91};  // oscillator blocks: 51 bytes each
inline constexpr int kOscBlockSize = 51;
inline constexpr int kOsc2ParameterShift = 65;  // oscillator 2's parameter = oscillator 1's + 65
inline constexpr int kUnusedOffset = 142;       // written as 0
inline constexpr int kWaveshapeFirst = 42;      // oscillator block offsets 42..46: written as 0
inline constexpr int kWaveshapeLast = 46;
inline constexpr int kProgramParameterCount = 151;  // parameter-change numbers 0..150

// Common block offsets the editor treats specially.
inline constexpr int kOffsetOscMode = 10;
inline constexpr int kOffsetAssignHold = 11;
inline constexpr std::array<int, 2> kOffsetMultisound = {12, 15};
inline constexpr std::array<int, 2> kOffsetBank = {13, 16};
inline constexpr std::array<int, 2> kOffsetOctave = {14, 17};
inline constexpr int kOffsetCutoffMgWave = 29;
// Oscillator block offsets.
inline constexpr int kOscPitchMgWave = 1;
inline constexpr int kOscLevel = 25;
inline constexpr int kOscKbdTrackMode = 49;
inline constexpr int kOscPan = 50;

// A bank byte from this value up selects the multisounds of the PCM card.
inline constexpr int kCardBank = 16;
inline constexpr int kOscModeDouble = 1;
inline constexpr int kOscModeDrums = 2;

// Editor slots.
inline constexpr int kCommonSlotCount = 31;    // common slots 0..30
inline constexpr int kOscSlotCount = 103;      // oscillator slots 0..102
inline constexpr int kSlotMultisound = 100;
inline constexpr int kSlotOctave = 101;
inline constexpr int kCommonOsc = -1;          // the oscillator argument of a common slot

// How one sub-field of a byte is read.
enum class Field : std::uint8_t {
  Unsigned,    // the stored byte
  Signed,      // stored byte, or stored byte - 256 at or above the threshold
  Key,         // unsigned, shown through KeyNames
  Octave,      // signed, threshold 2, shown through OctaveNames at value + 2
  Pan,         // unsigned (bytes above 15 are cut to 15), shown through PanNames
  OscMode,     // the whole byte, shown through OscModeNames
  Assign,      // bit 0
  Hold,        // byte div 2, an LED
  Wave,        // bits 0-2, shown clamped to 4
  MgOsc,       // bits 5-6
  KeySync,     // bit 7, an LED
  KbdTrackVdf, // bits 0-1
  KbdTrackVda, // bits 4-5
  SwPolA, SwPolD, SwPolS, SwPolR,  // switch bit n and polarity bit n + 4 of segment n
  Multisound,  // multisound byte with its bank byte (the field sits on the bank byte)
};

// One parameter: the byte it lives in, how it is read, its parameter-change number and its slot.
struct ParamField {
  int offset;     // record offset of the byte
  Field field;
  int parameter;  // parameter-change number
  int osc;        // -1 common slot, 0 / 1 oscillator slot
  int slot;
  int threshold;  // Signed / Octave: the first stored byte read as negative
};

// How a decoded byte is set.
enum class ByteKind : std::uint8_t {
  NotDecoded,  // name, waveshaping bytes, byte 142, effect block
  Whole,       // one field, the common rule
  Pan,         // one field, cut to 15 before it is stored
  OscMode,
  Packed,      // several fields, each sent when it changed
  Multisound,  // only stored; shown and sent by the bank setter
  Bank,        // the multisound setter
};

struct ByteInfo {
  ByteKind kind = ByteKind::NotDecoded;
  int osc = kCommonOsc;  // the oscillator the byte belongs to (multisound, bank, octave, blocks)
  int firstField = 0;    // index into ProgramFields()
  int fieldCount = 0;
};

// Every parameter of both oscillators and the common block, in record order and sub-field order.
std::span<const ParamField> ProgramFields();
// What kind of byte a record offset (0..171) holds; offsets outside give NotDecoded.
const ByteInfo& ProgramByteInfo(int offset);
// The field of a parameter-change number 0..150 (nullptr for others).
const ParamField* FieldOfParameter(int parameter);
// The record offset SetProgramParameter edits for a numeric slot, or -1 where the slot is edited
// another way (quick menus, buttons, the picker) or does not exist.
int NumericSlotOffset(int osc, int slot);

// The byte read as a shown value; for Multisound give the multisound byte.
int ShownValueOf(const ParamField& f, Byte stored);
// The raw sub-field value (unclamped), used to tell whether a packed sub-field changed.
int RawValueOf(const ParamField& f, Byte stored);
// The segment state 0 off, 1 "+", 2 "-" of a switch-and-polarity field.
int SegmentState(Field f, Byte stored);
bool IsSegment(Field f);
bool IsLed(Field f);

// The order in which DecodeProgram calls the setters (record offsets).
std::span<const int> DecodeOrder();

// The value a parameter change carries for a shown value: a switch-and-polarity segment sends 0
// (off), 1 ("+") or -1 ("-"); the other fields their shown value (the multisound's value is the
// editor's, from its bank byte). And back: the shown value of a carried value, nothing for a
// segment value other than 0, 1 and -1 and for the multisound.
int SentValueOf(const ParamField& f, int shown);
std::optional<int> ShownValueOfSent(const ParamField& f, int sent);

// The byte a signed shown value is stored as (value + 256 when negative).
inline Byte StoredByteOf(int value) { return static_cast<Byte>(value < 0 ? value + 256 : value); }

}  // namespace tb
