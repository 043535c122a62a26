// A Korg 03R/W as seen over MIDI: its memory, its edit buffers and mode, and its answers to every
// System Exclusive message the editor sends. No transport of its own: Receive() takes one whole
// message and returns what the module sends back.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/records.h"
#include "sim/module_banks.h"
#include "sim/module_multi_params.h"

namespace tb {

class VirtualModule {
 public:
  static constexpr std::size_t kMaxLoggedChanges = 100000;
  // The identity reply's version bytes: ROM 1.0, software 1.3.
  static constexpr Byte kVersion[4] = {1, 0, 1, 3};

  struct ParameterChange {
    bool drum = false;
    int entry = 0;  // drum kit entry (drum parameter changes only)
    int parameter = 0;
    int value = 0;
    bool operator==(const ParameterChange&) const = default;
  };

  explicit VirtualModule(int globalChannel = 0);

  // Takes one whole message; returns the module's answers in the order it sends them.
  std::vector<Bytes> Receive(std::span<const Byte> message);

  int GlobalChannel() const { return m_channel; }
  void SetGlobalChannel(int channel) { m_channel = channel & 0x0F; }
  int Mode() const { return m_mode; }  // the last mode number (2 program mode at power-on)

  // The whole memory as the all-data layout (30890 bytes).
  const Bytes& Memory() const { return m_memory; }
  // Loads the memory from an all-data image (30890 bytes) or an all-data dump (35310 bytes).
  bool LoadMemory(std::span<const Byte> data);
  // The memory as the module's all-data dump (35310 bytes).
  Bytes MemoryDump() const;

  Bytes ProgramAt(std::size_t slot) const;  // slot 0..99 of the program memory
  Bytes CombiAt(std::size_t slot) const;
  // The banks besides the memory and the bank select last taken.
  const sim::ModuleBanks& Banks() const { return m_banks; }
  const Bytes& ProgramEditBuffer() const { return m_programEdit; }
  const Bytes& CombiEditBuffer() const { return m_combiEdit; }
  // The sixteen multi parts, which take parameter changes 0..111 in multi mode (4).
  const sim::ModuleMultiParts& MultiParts() const { return m_multiParts; }

  // Parameter changes taken so far. Program parameters (0..150) also edit the program edit buffer
  // while the module is in program or program edit mode; combination parameters (0..111) the
  // combination edit buffer in combination or combination edit mode.
  const std::vector<ParameterChange>& ParameterLog() const { return m_log; }
  // A PCM card's names (10 characters each); without a card the name answers carry no names.
  void SetCard(std::vector<std::string> multisoundNames, std::vector<std::string> drumSoundNames);

  // Messages taken and messages ignored (other channel, other device, unknown).
  std::size_t Taken() const { return m_taken; }
  std::size_t Ignored() const { return m_ignored; }

 private:
  std::vector<Bytes> ReceiveModuleMessage(std::span<const Byte> m);
  std::vector<Bytes> ReceiveChannelMessage(std::span<const Byte> m);
  std::span<Byte> Area(std::size_t offset, std::size_t size);
  std::span<const Byte> Area(std::size_t offset, std::size_t size) const;
  Bytes Dump(Byte function, bool fixedZero, std::size_t offset, std::size_t size) const;
  Bytes Answer(Byte function) const;
  Bytes CardNames(Byte function, const std::vector<std::string>& names) const;
  // An effect parameter change applied to the buffer of the current mode (module_effect_params.cpp).
  bool ApplyEffectChange(int number, int value);

  int m_channel;
  int m_mode = 2;
  Bytes m_memory;
  Bytes m_programEdit;
  Bytes m_combiEdit;
  sim::ModuleBanks m_banks;
  sim::ModuleMultiParts m_multiParts;
  std::vector<ParameterChange> m_log;
  std::vector<std::string> m_cardMultisounds;
  std::vector<std::string> m_cardDrums;
  std::size_t m_taken = 0;
  std::size_t m_ignored = 0;
};

}  // namespace tb
