#include "editors/combination/combi_undo_target.h"

#include <algorithm>
#include <array>

#include "editors/combination/combi_window_commands.h"

namespace tb {

namespace {

constexpr std::size_t kEntriesOffset = kNameLength;

// The instrument entry i of a snapshot, or an empty span when the snapshot is too short for it.
std::span<const Byte> Entry(const Bytes& snapshot, int i) {
  const std::size_t at = kEntriesOffset + static_cast<std::size_t>(i) * kInstrumentSize;
  if (snapshot.size() < at + kInstrumentSize) return {};
  return {snapshot.data() + at, kInstrumentSize};
}

// The words of the window's column headings, by offset inside an instrument entry.
constexpr std::array<const char*, kInstrumentSize> kFieldWords = {
    "PROGRAM", "VOLUME", "TRANSPOSE", "DETUNE", "PAN", "KEY TOP", "KEY BOTTOM", "VELOCITY TOP", "VELOCITY BOTTOM",
    "SWITCH", "CHANNEL"};

std::string SwitchWords(int before, int after) {
  for (const CombiSwitch s : kSwitchSendOrder) {
    if (((before ^ after) & SwitchBit(s)) == 0) continue;
    switch (s) {
      case CombiSwitch::P: return "SWITCH P";
      case CombiSwitch::C: return "SWITCH C";
      case CombiSwitch::D: return "SWITCH D";
      case CombiSwitch::A: return "SWITCH A";
    }
  }
  return "SWITCH";
}

}  // namespace

Bytes CombiUndoTarget::Snapshot() const {
  Bytes s;
  s.reserve(kSnapshotSize);
  const std::string name = FitName(m_session.CurrentCombiName);
  s.insert(s.end(), name.begin(), name.end());
  for (int i = 0; i < kInstrumentCount; ++i) {
    const auto entry = WriteInstrument(m_model.Instrument(i));
    s.insert(s.end(), entry.begin(), entry.end());
  }
  return s;
}

void CombiUndoTarget::Restore(const Bytes&, const Bytes& to) {
  // The module first: the setters send with the windows unhooked, which are refreshed afterwards.
  CombiEditorView* view = m_model.View();
  CombiEditorView* summary = m_model.SummaryView();
  m_model.SetView(nullptr);
  m_model.SetSummaryView(nullptr);
  for (int i = 0; i < kInstrumentCount; ++i) {
    const auto entry = Entry(to, i);
    if (entry.empty()) continue;  // a state cut short keeps the instruments it no longer holds
    const CombiInstrument want = ReadInstrument(entry);
    const CombiInstrument now = m_model.Instrument(i);
    if (want == now) continue;
    if (want.channel != now.channel) m_model.SetChannel(i, want.channel);
    if (want.off != now.off) m_model.SetChannelByte(i, want.ChannelByte());
    if (want.program != now.program || want.off != now.off) m_model.SetProgram(i, want.program);
    if (want.volume != now.volume) m_model.SetVolume(i, want.volume);
    if (want.pan != now.pan) m_model.SetPan(i, want.pan);
    if (want.transpose != now.transpose) m_model.SetTranspose(i, want.transpose);
    if (want.detune != now.detune) m_model.SetDetune(i, want.detune);
    m_model.SetKeyTop(i, want.keyTop);
    m_model.SetKeyBottom(i, want.keyBottom);
    m_model.SetVelocityTop(i, want.velocityTop);
    m_model.SetVelocityBottom(i, want.velocityBottom);
    if (want.switches != now.switches) m_model.SetSwitches(i, want.switches);
  }
  // The name goes out with the next transmit or write, as a typed name does.
  const std::string name(to.begin(), to.begin() + static_cast<std::ptrdiff_t>(std::min(to.size(), kNameLength)));
  if (FitName(name) != FitName(m_session.CurrentCombiName)) CombiNameTyped(m_session, name);
  m_model.SetView(view);
  m_model.SetSummaryView(summary);
  m_model.ShowAll();
  if (summary) summary->ShowName(m_session.CurrentCombiName);
  if (Restored) Restored();
}

std::string CombiUndoTarget::Describe(const Bytes& before, const Bytes& after) const {
  const std::size_t n = std::min(before.size(), after.size());
  std::size_t at = 0;
  while (at < n && before[at] == after[at]) ++at;
  if (at < kEntriesOffset) return "NAME";
  const std::size_t i = (at - kEntriesOffset) / kInstrumentSize;
  const std::size_t field = (at - kEntriesOffset) % kInstrumentSize;
  // The ON/OFF button also sets the program: the button names the step.
  const std::size_t channelAt = kEntriesOffset + i * kInstrumentSize + cbi::kChannel;
  if (channelAt < n && ((before[channelAt] ^ after[channelAt]) & cbi::kOffBit) != 0)
    return "INST " + std::to_string(i + 1) + " ON/OFF";
  std::string words = kFieldWords[field];
  if (at < n && field == cbi::kSwitches) words = SwitchWords(before[at], after[at]);
  if (at < n && field == cbi::kChannel && ((before[at] ^ after[at]) & cbi::kChannelBits) == 0) words = "ON/OFF";
  return "INST " + std::to_string(i + 1) + " " + words;
}

}  // namespace tb
