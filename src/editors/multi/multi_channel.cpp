/*
 * Describes the multi set-up's seven channel fields through tables indexed by the MultiField
 * value. It converts between a field with a channel and the module's parameter-change number (16
 * per field, 0..111 in all), and builds the texts shown for values. Setting a field limits the
 * value, while MultiValueText refuses out-of-range values instead.
 */
#include "editors/multi/multi_channel.h"

#include <algorithm>

#include "core/value_tables.h"

namespace tb {

namespace {
constexpr std::array<std::string_view, kMultiFieldCount> kTags = {"Prg", "Vol", "Pan", "Trn", "Det", "Bn", "P"};
// Pan runs 0..15 and P is a 0/1 switch; the program range covers OFF, bank A and GM.
constexpr std::array<MultiFieldRange, kMultiFieldCount> kRanges = {
    {{0, kMultiLastProgram}, {0, 127}, {0, 15}, {-24, 24}, {-50, 50}, {-12, 12}, {0, 1}}};
constexpr int kParametersPerField = 16;
constexpr std::array<std::string_view, kMultiFieldCount> kWords = {"PROGRAM", "VOLUME", "PAN", "TRANSPOSE",
                                                                   "DETUNE",  "BEND",   "P"};

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
}  // namespace

MultiFieldRange RangeOf(MultiField field) { return kRanges.at(static_cast<std::size_t>(field)); }

std::string_view FieldTag(MultiField field) { return kTags.at(static_cast<std::size_t>(field)); }

std::optional<MultiField> FieldFromTag(std::string_view tag) {
  for (std::size_t i = 0; i < kTags.size(); ++i)
    if (kTags[i] == tag) return static_cast<MultiField>(i);
  return std::nullopt;
}

MultiChannel InitMultiChannel(int channel) {
  MultiChannel c;
  // Channel index 9 gets program 229; every other channel keeps the default 101.
  if (channel == kMultiDrumChannel) c.program = kMultiGmKit;
  return c;
}

std::array<MultiChannel, kMultiChannelCount> InitMultiChannels() {
  std::array<MultiChannel, kMultiChannelCount> all;
  for (int c = 0; c < kMultiChannelCount; ++c) all[static_cast<std::size_t>(c)] = InitMultiChannel(c);
  return all;
}

int FieldValue(const MultiChannel& ch, MultiField field) {
  switch (field) {
    case MultiField::Prg: return ch.program;
    case MultiField::Vol: return ch.volume;
    case MultiField::Pan: return ch.pan;
    case MultiField::Trn: return ch.transpose;
    case MultiField::Det: return ch.detune;
    case MultiField::Bn: return ch.bend;
    case MultiField::P: return ch.pSwitch;
  }
  // Reached only by a value outside the named fields.
  return 0;
}

void SetFieldValue(MultiChannel& ch, MultiField field, int value) {
  const MultiFieldRange r = RangeOf(field);
  // Volume 200 is stored as 127, and transpose -30 as -24.
  value = std::clamp(value, r.min, r.max);
  switch (field) {
    case MultiField::Prg: ch.program = value; break;
    case MultiField::Vol: ch.volume = value; break;
    case MultiField::Pan: ch.pan = value; break;
    case MultiField::Trn: ch.transpose = value; break;
    case MultiField::Det: ch.detune = value; break;
    case MultiField::Bn: ch.bend = value; break;
    case MultiField::P: ch.pSwitch = value; break;
  }
}

int MultiParameterNumber(MultiField field, int channel) {
  // Pan (2) of channel 3 gives 16 × 2 + 3 = 35; neither argument is checked.
  return kParametersPerField * static_cast<int>(field) + channel;
}

std::string ProgramPanelText(int program, const DeviceStore& store) {
  // Zero and any negative program read as OFF.
  if (program <= kMultiProgramOff) return " OFF";
  if (program <= kMultiLastBankAProgram) {
    const std::size_t slot = static_cast<std::size_t>(program - 1);
    // Program 10 shows " A:09  " followed by the name in slot 9 when the store holds that many
    // bank-A programs; otherwise no name follows.
    const std::string name = slot < store.ProgramCount(kBankA) ? RecordName(store.ProgramAt(kBankA, slot)) : "";
    return " A:" + TwoDigits(program - 1) + "  " + name;
  }
  // Programs above 100 map to GM table entries: 101 is entry 0, and anything above 229 is taken as
  // 229, entry 128.
  return " G:" + TableText(GmProgramNames(), std::min(program, kMultiLastProgram) - 101);
}

std::string FieldText(MultiField field, int value) {
  if (field == MultiField::Pan) return TableText(PanNames(), std::clamp(value, 0, 15));
  // Any nonzero value counts as ON.
  if (field == MultiField::P) return value != 0 ? "ON" : "OFF";
  return std::to_string(value);
}

std::optional<MultiParameter> MultiParameterOf(int parameter) {
  if (parameter < 0 || parameter >= kParametersPerField * kMultiFieldCount) return std::nullopt;
  // 35 gives field 35 / 16 = 2 (Pan) and channel 35 % 16 = 3.
  return MultiParameter{static_cast<MultiField>(parameter / kParametersPerField), parameter % kParametersPerField};
}

std::string_view FieldWords(MultiField field) { return kWords.at(static_cast<std::size_t>(field)); }

std::string MultiParameterName(int parameter) {
  const auto p = MultiParameterOf(parameter);
  if (!p) return "";
  // Channels are shown counting from 1, so number 35 names channel 3 as "CH 4".
  return "CH " + std::to_string(p->channel + 1) + " " + std::string(FieldWords(p->field));
}

std::optional<std::string> MultiValueText(const DeviceStore& store, MultiField field, int value) {
  const MultiFieldRange r = RangeOf(field);
  // Volume 128 gives nothing, where SetFieldValue would have stored 127.
  if (value < r.min || value > r.max) return std::nullopt;
  if (field == MultiField::Prg) return ProgramPanelText(value, store);
  return FieldText(field, value);
}

}  // namespace tb
