/*
 * Simulates the module's side of the MIDI exchange. Receive sorts each complete message into a
 * channel message, a universal device inquiry or the module's own system-exclusive message, and
 * returns the answers to send. State is one all-data memory image, the program and combination
 * edit buffers, the mode, the banks kept beside memory, the multi parts and the card names.
 * Requests are answered by framing a packed slice of memory. Dumps are unpacked into an edit
 * buffer or a memory area. Parameter changes are routed by mode to the program, combination,
 * effect or multi tables.
 */
#include "sim/virtual_module.h"

#include <algorithm>

#include "sim/module_codec.h"
#include "sim/module_combi_params.h"
#include "sim/module_drum_edits.h"
#include "sim/module_program_params.h"

namespace tb {

using sim::Frame;
using sim::Short;
using sim::Unpack7;

namespace {

// Function bytes of the module's message set.
enum : Byte {
  // Requests use 0x06..0x1F; the module's answers, dumps and changes use 0x21 and up, and several
  // dump functions are accepted both as answers and as incoming loads.
  kReqMulti = 0x06, kReqDrums = 0x0D, kReqGlobal = 0x0E, kReqAll = 0x0F, kReqProgram = 0x10,
  kWriteProgram = 0x11, kReqCardMultisounds = 0x16, kReqCombi = 0x19, kWriteCombi = 0x1A,
  kReqProgramBank = 0x1C, kReqCombiBank = 0x1D, kReqCardDrums = 0x1F,
  kWriteDone = 0x21, kWriteFailed = 0x22, kLoadDone = 0x23, kFormatError = 0x26,
  kProgram = 0x40, kParameter = 0x41, kCardMultisounds = 0x45, kCardDrums = 0x47, kCombi = 0x49,
  kProgramBank = 0x4C, kCombiBank = 0x4D, kMode = 0x4E, kAll = 0x50, kGlobal = 0x51, kDrums = 0x52,
  kDrumParameter = 0x53, kMulti = 0x55,
};

constexpr std::size_t kPrograms = 100;
// A full dump is F0 42 3n 30 50 00, the packed bytes and F7, so 6 + 35303 + 1 = 35310.
constexpr std::size_t kAllPacked = 35303;
constexpr std::size_t kAllDump = 35310;
// The fixed 00 byte that follows the function in the memory-area dumps.
constexpr Byte kZero[1] = {0};
constexpr int kMultiMode = 4;

// Two 7-bit bytes form a 14-bit two's-complement value. Examples: 7F 7F gives 0x3FFF, which is -1;
// 00 20 gives 4096; 00 40 gives -8192.
int Value14(Byte low, Byte high) {
  const int v = (low & 0x7F) | ((high & 0x7F) << 7);
  return v >= 0x2000 ? v - 0x4000 : v;
}

}  // namespace

// The memory starts zeroed, then the init global record, 100 init combinations and programs, and
// the init effect record at the multi offset are written over it.
VirtualModule::VirtualModule(int globalChannel)
    : m_channel(globalChannel & 0x0F),
      m_memory(kAllDataImageSize, 0),
      m_programEdit(MakeInitProgram()),
      m_combiEdit(MakeInitCombi()) {
  const Bytes global = MakeInitGlobal();
  std::copy(global.begin(), global.end(), m_memory.begin() + kAllDataGlobalOffset);
  const Bytes combi = MakeInitCombi();
  const Bytes program = MakeInitProgram();
  for (std::size_t i = 0; i < kPrograms; ++i) {
    std::copy(combi.begin(), combi.end(), m_memory.begin() + static_cast<std::ptrdiff_t>(kAllDataCombiOffset + i * kCombiRecordSize));
    std::copy(program.begin(), program.end(),
              m_memory.begin() + static_cast<std::ptrdiff_t>(kAllDataProgramOffset + i * kProgramRecordSize));
  }
  const Bytes multi = MakeInitEffects();
  std::copy(multi.begin(), multi.end(), m_memory.begin() + kAllDataMultiOffset);
}

std::span<Byte> VirtualModule::Area(std::size_t offset, std::size_t size) {
  return std::span<Byte>(m_memory).subspan(offset, size);
}
std::span<const Byte> VirtualModule::Area(std::size_t offset, std::size_t size) const {
  return std::span<const Byte>(m_memory).subspan(offset, size);
}

// Accepts the raw image of exact size, or a 35310-byte all-data dump on any channel nibble. Any
// other input returns false and leaves memory unchanged.
bool VirtualModule::LoadMemory(std::span<const Byte> data) {
  if (data.size() == kAllDataImageSize) {
    std::copy(data.begin(), data.end(), m_memory.begin());
    return true;
  }
  if (data.size() == kAllDump && data[0] == 0xF0 && data[1] == 0x42 && (data[2] & 0xF0) == 0x30 && data[3] == 0x30 &&
      data[4] == kAll && data.back() == 0xF7) {
    // The packed data begins after the five header bytes and the fixed byte; the value of the
    // fixed byte itself is not checked.
    m_memory = Unpack7(data.subspan(6, kAllPacked), kAllDataImageSize);
    return true;
  }
  return false;
}

// Uses the same framing as the answer to an all-data request.
Bytes VirtualModule::MemoryDump() const { return Dump(kAll, true, 0, kAllDataImageSize); }

Bytes VirtualModule::ProgramAt(std::size_t slot) const {
  const auto a = Area(kAllDataProgramOffset + slot * kProgramRecordSize, kProgramRecordSize);
  return Bytes(a.begin(), a.end());
}

Bytes VirtualModule::CombiAt(std::size_t slot) const {
  const auto a = Area(kAllDataCombiOffset + slot * kCombiRecordSize, kCombiRecordSize);
  return Bytes(a.begin(), a.end());
}

void VirtualModule::SetCard(std::vector<std::string> multisoundNames, std::vector<std::string> drumSoundNames) {
  m_cardMultisounds = std::move(multisoundNames);
  m_cardDrums = std::move(drumSoundNames);
}

// Packs the memory slice and frames it, putting the single 00 before the data when fixedZero is
// set.
Bytes VirtualModule::Dump(Byte function, bool fixedZero, std::size_t offset, std::size_t size) const {
  return Frame(m_channel, function, fixedZero ? std::span<const Byte>(kZero) : std::span<const Byte>(),
               Area(offset, size));
}

Bytes VirtualModule::Answer(Byte function) const { return Short(m_channel, function); }

// Sends at most 127 names, each cut or padded with spaces to 10 bytes, with fixed bytes 00 and the
// count. Example: 3 names give fixed {0, 3} and 30 data bytes.
Bytes VirtualModule::CardNames(Byte function, const std::vector<std::string>& names) const {
  const std::size_t count = std::min<std::size_t>(names.size(), 127);
  Bytes data;
  for (std::size_t i = 0; i < count; ++i) {
    std::string name = names[i].substr(0, std::min<std::size_t>(10, names[i].size()));
    name.resize(10, ' ');
    data.insert(data.end(), name.begin(), name.end());
  }
  const Byte fixed[2] = {0, static_cast<Byte>(count)};
  return Frame(m_channel, function, fixed, data);
}

// Empty input gets no answer. Anything not starting with F0 goes to the channel handler.
// System-exclusive shorter than 6 bytes or not ending in F7 is counted as ignored.
std::vector<Bytes> VirtualModule::Receive(std::span<const Byte> m) {
  if (m.empty()) return {};
  if (m[0] != 0xF0) return ReceiveChannelMessage(m);
  if (m.size() < 6 || m.back() != 0xF7) {
    ++m_ignored;
    return {};
  }
  // Universal device inquiry, to this module's channel or to all (7F).
  if (m.size() == 6 && m[1] == 0x7E && (m[2] == 0x7F || m[2] == m_channel) && m[3] == 0x06 && m[4] == 0x01) {
    // The reply has ten header bytes, then kVersion, then F7, and goes out on this module's
    // channel even when the inquiry was sent to all (7F).
    ++m_taken;
    Bytes reply{0xF0, 0x7E, static_cast<Byte>(m_channel), 0x06, 0x02, 0x42, 0x2B, 0x00, 0x02, 0x00};
    reply.insert(reply.end(), std::begin(kVersion), std::end(kVersion));
    reply.push_back(0xF7);
    return {reply};
  }
  // Only messages carrying 42, 3n for this module's channel and 30 reach the module's own handler;
  // everything else is counted as ignored.
  if (m[1] != 0x42 || m[2] != 0x30 + m_channel || m[3] != 0x30) {
    ++m_ignored;
    return {};
  }
  auto answers = ReceiveModuleMessage(m);
  return answers;
}

std::vector<Bytes> VirtualModule::ReceiveChannelMessage(std::span<const Byte> m) {
  // Bank select on the global channel chooses the bank of the next program change.
  if (m.size() == 3 && m[0] == 0xB0 + m_channel && m_banks.ControlChange(m[1], m[2])) {
    // The bank selection is kept for the next program change and gets no answer.
    ++m_taken;
    return {};
  }
  // A program change on the global channel selects a program (or combination) of the selected bank
  // into the edit buffer; a bank or slot the module does not have changes nothing.
  if (m.size() == 2 && m[0] == 0xC0 + m_channel && m[1] < 0x80) {
    // Modes 0 and 1 load a combination; every other mode, multi included, loads into the program
    // buffer.
    const bool combi = m_mode == 0 || m_mode == 1;
    const int bank = m_banks.Selected();
    std::optional<Bytes> record;
    // The memory bank holds slots 0..99, so program numbers 100..127 are ignored there.
    if (bank == sim::ModuleBanks::kMemory) {
      if (m[1] < kPrograms) record = combi ? CombiAt(m[1]) : ProgramAt(m[1]);
    } else {
      // The other banks answer through m_banks; an empty result counts the message as ignored.
      record = combi ? m_banks.Combi(bank, m[1]) : m_banks.Program(bank, m[1]);
    }
    if (record) {
      ++m_taken;
      (combi ? m_combiEdit : m_programEdit) = std::move(*record);
      return {};
    }
  }
  ++m_ignored;
  return {};
}

// Tries the request table first, then the dump table, then the remaining functions. Every
// recognised function counts as taken, even when its length is wrong.
std::vector<Bytes> VirtualModule::ReceiveModuleMessage(std::span<const Byte> m) {
  const Byte function = m[4];
  const std::size_t length = m.size();
  // The requests: 6 bytes for the edit buffers, 7 (with a 00) for the rest.
  struct RequestRow {
    Byte request, answer;
    bool fixedZero;
    std::size_t offset, size;
  };
  static constexpr RequestRow kRequests[] = {
      {kReqMulti, kMulti, true, kAllDataMultiOffset, kMultiRecordSize},
      {kReqDrums, kDrums, true, kAllDataDrumOffset, kDrumKitRecordSize},
      {kReqGlobal, kGlobal, true, kAllDataGlobalOffset, kGlobalRecordSize},
      {kReqAll, kAll, true, 0, kAllDataImageSize},
      {kReqProgramBank, kProgramBank, true, kAllDataProgramOffset, kPrograms * kProgramRecordSize},
      {kReqCombiBank, kCombiBank, true, kAllDataCombiOffset, kPrograms * kCombiRecordSize},
  };
  // Example: a global request F0 42 3n 30 0E 00 F7 is 7 bytes long. Any other length gets a format
  // error instead of the dump.
  for (const auto& row : kRequests) {
    if (function != row.request) continue;
    ++m_taken;
    if (length != 7) return {Answer(kFormatError)};
    return {Dump(row.answer, row.fixedZero, row.offset, row.size)};
  }

  // The dumps it takes: function, fixed 00 after it, packed length, where the data goes.
  struct DumpRow {
    Byte function;
    bool fixedZero;
    std::size_t packed;
    Bytes* editBuffer;  // or the memory area below
    std::size_t offset, size;
  };
  const DumpRow dumps[] = {
      {kProgram, false, 197, &m_programEdit, 0, kProgramRecordSize},
      {kCombi, false, 147, &m_combiEdit, 0, kCombiRecordSize},
      {kProgramBank, true, 19658, nullptr, kAllDataProgramOffset, kPrograms * kProgramRecordSize},
      {kCombiBank, true, 14629, nullptr, kAllDataCombiOffset, kPrograms * kCombiRecordSize},
      {kAll, true, kAllPacked, nullptr, 0, kAllDataImageSize},
      {kGlobal, true, 24, nullptr, kAllDataGlobalOffset, kGlobalRecordSize},
      {kDrums, true, 960, nullptr, kAllDataDrumOffset, kDrumKitRecordSize},
      {kMulti, true, 34, nullptr, kAllDataMultiOffset, kMultiRecordSize},
  };
  // The expected length is header + packed + 1. Example: a program dump is 5 + 197 + 1 = 203
  // bytes. A non-zero fixed byte also gets a format error.
  for (const auto& row : dumps) {
    if (function != row.function) continue;
    ++m_taken;
    const std::size_t header = row.fixedZero ? 6 : 5;
    if (length != header + row.packed + 1 || (row.fixedZero && m[5] != 0)) return {Answer(kFormatError)};
    // Unpack7 returns exactly size bytes, so the copy below fills the area exactly.
    const Bytes data = Unpack7(m.subspan(header, row.packed), row.size);
    if (row.editBuffer)
      *row.editBuffer = data;
    else
      std::copy(data.begin(), data.end(), Area(row.offset, row.size).begin());
    return {Answer(kLoadDone)};
  }

  switch (function) {
    case kReqProgram:
    case kReqCombi:
      ++m_taken;
      // Edit-buffer requests have no fixed byte, and their answers carry none either.
      if (length != 6) return {Answer(kFormatError)};
      return {function == kReqProgram ? Frame(m_channel, kProgram, {}, m_programEdit)
                                      : Frame(m_channel, kCombi, {}, m_combiEdit)};
    case kWriteProgram:
    case kWriteCombi: {
      ++m_taken;
      if (length != 8) return {Answer(kFormatError)};
      const Byte bank = m[5];
      const Byte slot = m[6];
      // Slots 100 and up fail in every bank before any buffer is written.
      if (slot >= kPrograms) return {Answer(kWriteFailed)};
      // Bank 0 is the memory; banks 2 and 3 are kept beside it; the General MIDI bank cannot be
      // written.
      if (bank == sim::ModuleBanks::kMemory) {
        if (function == kWriteProgram)
          std::copy(m_programEdit.begin(), m_programEdit.end(), Area(kAllDataProgramOffset + slot * kProgramRecordSize, kProgramRecordSize).begin());
        else
          std::copy(m_combiEdit.begin(), m_combiEdit.end(), Area(kAllDataCombiOffset + slot * kCombiRecordSize, kCombiRecordSize).begin());
        return {Answer(kWriteDone)};
      }
      // Banks other than memory are handled by m_banks, whose result chooses between the done and
      // failed answers.
      const bool written = function == kWriteProgram ? m_banks.WriteProgram(bank, slot, m_programEdit)
                                                     : m_banks.WriteCombi(bank, slot, m_combiEdit);
      return {Answer(written ? kWriteDone : kWriteFailed)};
    }
    case kMode: {
      ++m_taken;
      // Accepts modes 0..5 only; the answer echoes the mode followed by a 00.
      if (length != 8 || m[5] > 5) return {Answer(kFormatError)};
      m_mode = m[5];
      const Byte fixed[2] = {m[5], 0};
      return {Short(m_channel, kMode, fixed)};
    }
    case kParameter:
      ++m_taken;
      // F0 42 3n 30 41, then number low and high, value low and high, then F7: 10 bytes. The
      // number is a 7-bit pair, so it can reach 16383.
      if (length != 10) return {Answer(kFormatError)};
      // The log stops growing at kMaxLoggedChanges, but later changes are still applied.
      if (m_log.size() < kMaxLoggedChanges) m_log.push_back({false, 0, m[5] | (m[6] << 7), Value14(m[7], m[8])});
      // In program mode (2) and program edit mode (3) the program parameters edit the program.
      if (m_mode == 2 || m_mode == 3) sim::ApplyProgramParameter(m_programEdit, m[5] | (m[6] << 7), Value14(m[7], m[8]));
      // In combination mode (0) and combination edit mode (1) they edit the combination.
      if (m_mode == 0 || m_mode == 1) sim::ApplyCombiParameter(m_combiEdit, m[5] | (m[6] << 7), Value14(m[7], m[8]));
      // Tried in every mode. In program modes, numbers above 150 fail the program table and land
      // here; in combination modes, numbers above 111 do. Numbers below the effect base fall out
      // with false.
      ApplyEffectChange(m[5] | (m[6] << 7), Value14(m[7], m[8]));
      // In multi mode, numbers 0..111 set the parts and higher numbers are left to the effect
      // block.
      if (m_mode == kMultiMode) m_multiParts.Apply(m[5] | (m[6] << 7), Value14(m[7], m[8]));
      return {};
    case kDrumParameter:
      ++m_taken;
      // F0 42 3n 30 53, a byte not read here, the key entry, the parameter, the value low and
      // high, then F7: 11 bytes.
      if (length != 11) return {Answer(kFormatError)};
      if (m_log.size() < kMaxLoggedChanges) m_log.push_back({true, m[6], m[7], Value14(m[8], m[9])});
      // Whether the change applies or not, no answer is sent.
      ApplyDrumParameter(Area(kAllDataDrumOffset, kDrumKitRecordSize), m[6], m[7], Value14(m[8], m[9]));
      return {};
    case kReqCardDrums:
    case kReqCardMultisounds:
      ++m_taken;
      // Card name requests are 7 bytes long, the same form as the memory-area requests.
      if (length != 7) return {Answer(kFormatError)};
      return {function == kReqCardDrums ? CardNames(kCardDrums, m_cardDrums)
                                        : CardNames(kCardMultisounds, m_cardMultisounds)};
    default:
      // An unknown function gets no answer and is counted as ignored.
      ++m_ignored;
      return {};
  }
}

}  // namespace tb
