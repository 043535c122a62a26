// The sixteen channels of the multi set-up as the editor holds them: the fields, their ranges and
// initial values, the parameter-change numbers the module takes them by, and the texts the multi
// window shows for them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/device_store.h"

namespace tb {

inline constexpr int kMultiChannelCount = 16;

// One channel's settings. program: 0 OFF, 1..100 program A00..A99, 101..229 GM program 1..129.
struct MultiChannel {
  int program = 101;
  int volume = 100;
  int pan = 15;
  int transpose = 0;
  int detune = 0;
  int bend = 2;
  int pSwitch = 1;
  bool operator==(const MultiChannel&) const = default;
};

// The fields in the order the set-up file and "Send All" take them.
enum class MultiField { Prg = 0, Vol, Pan, Trn, Det, Bn, P };
inline constexpr int kMultiFieldCount = 7;

inline constexpr int kMultiProgramOff = 0;
inline constexpr int kMultiLastBankAProgram = 100;
inline constexpr int kMultiLastProgram = 229;
inline constexpr int kMultiGmKit = 229;
inline constexpr int kMultiDrumChannel = 9;  // channel 10

struct MultiFieldRange {
  int min;
  int max;
};
MultiFieldRange RangeOf(MultiField field);
// The tag of a field ("Prg", "Vol", "Pan", "Trn", "Det", "Bn", "P") and back.
std::string_view FieldTag(MultiField field);
std::optional<MultiField> FieldFromTag(std::string_view tag);

// The channel's initial settings: GM program 1, channel 10 the GM kit.
MultiChannel InitMultiChannel(int channel);
std::array<MultiChannel, kMultiChannelCount> InitMultiChannels();

int FieldValue(const MultiChannel& channel, MultiField field);
// Stores the value limited to the field's range.
void SetFieldValue(MultiChannel& channel, MultiField field, int value);

// The parameter-change number of a field of channel c: 16 × field + c.
int MultiParameterNumber(MultiField field, int channel);

// The name panel text: " OFF", " A:09  NAME......" (the first 10 characters of the bank-A
// program), " G:" and the GM program's entry.
std::string ProgramPanelText(int program, const DeviceStore& store);
// A value label: the pan name for the pan, "ON" or "OFF" for the P switch (its lamp), the number
// otherwise.
std::string FieldText(MultiField field, int value);

// The field and channel (0..15) of a parameter-change number 0..111.
struct MultiParameter {
  MultiField field;
  int channel;
};
std::optional<MultiParameter> MultiParameterOf(int parameter);
// The words of a field as the undo menu and the MIDI monitor give them: "PROGRAM", "VOLUME", "PAN",
// "TRANSPOSE", "DETUNE", "BEND", "P".
std::string_view FieldWords(MultiField field);
// "CH 4 PAN" for parameter-change number 35; "" past 111.
std::string MultiParameterName(int parameter);
// What the multi window shows for a value a parameter change of the field carries: the program's
// name panel text, the pan name, "ON" or "OFF", or the number; nothing outside the field's range.
std::optional<std::string> MultiValueText(const DeviceStore& store, MultiField field, int value);

}  // namespace tb
