#include "editors/combination/combi_undo_target.h"

#include <algorithm>
#include <array>

#include "core/sysex_messages.h"
#include "editors/combination/combi_window_commands.h"
#include "editors/effects/effect_undo_target.h"

namespace tb {

namespace {

constexpr std::size_t kEntriesOffset = kInstrumentsOffset;

// The instrument entry i of a snapshot, or an empty span when the snapshot is too short for it.
std::span<const Byte> Entry(const Bytes& snapshot, int i) {
  const std::size_t at = kEntriesOffset + static_cast<std::size_t>(i) * kInstrumentSize;
  if (snapshot.size() < at + kInstrumentSize) return {};
  return {snapshot.data() + at, kInstrumentSize};
}

// The row each byte of an instrument entry belongs to; the switch byte holds four and is named by
// the switch that changed.
constexpr std::array<CombiParam, kInstrumentSize> kFieldRows = {
    CombiParam::Program, CombiParam::Volume,    CombiParam::Transpose,   CombiParam::Detune,
    CombiParam::Pan,     CombiParam::KeyTop,    CombiParam::KeyBottom,   CombiParam::VelocityTop,
    CombiParam::VelocityBottom, CombiParam::SwitchP, CombiParam::Channel};

std::string SwitchWords(int before, int after) {
  for (const CombiSwitch s : kSwitchSendOrder)
    if (((before ^ after) & SwitchBit(s)) != 0) return std::string(CombiParamWords(SwitchParam(s)));
  return "SWITCH";
}

}  // namespace

Bytes CombiUndoTarget::Snapshot() const { return m_session.store.combination.Record(); }

void CombiUndoTarget::Restore(const Bytes&, const Bytes& to) {
  RecordBuffer& buffer = m_session.store.combination;
  Bytes target = buffer.Record();
  std::copy_n(to.begin(), std::min(to.size(), target.size()), target.begin());  // a state cut short keeps the rest
  if (target == buffer.Record()) return;
  const bool effects = buffer.EffectBlock() != Bytes(target.begin() + kCombiEffectOffset,
                                                     target.begin() + kCombiEffectOffset + kEffectBlockSize);
  if (m_session.DeviceMode != kModeCombi || effects) {
    LoadingGuard loading(m_session);
    buffer.Replace(target);
  }
  if (m_session.DeviceMode != kModeCombi) {
    // The module edits another record now: it gets this one when combination mode is made current.
    buffer.SetModuleBehind(true);
  } else if (effects) {
    // An effect block goes back whole, as a paste sends it.
    m_session.Send(BuildCombiDump(m_session.GlobalChannel, target));
    buffer.SetModuleBehind(false);
  } else {
    RestoreByParameters(target);
  }
  if (Restored) Restored();
}

void CombiUndoTarget::RestoreByParameters(const Bytes& to) {
  // The module first: the setters send with the windows unhooked, which are refreshed afterwards.
  CombiEditorView* view = m_model.View();
  CombiEditorView* summary = m_model.SummaryView();
  m_model.SetView(nullptr);
  m_model.SetSummaryView(nullptr);
  for (int i = 0; i < kInstrumentCount; ++i) {
    const auto entry = Entry(to, i);
    if (entry.empty()) continue;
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
  m_model.SetView(view);
  m_model.SetSummaryView(summary);
  // The name goes out with the next transmit or write, as a typed name does; the record is then
  // exactly the one restored.
  LoadingGuard loading(m_session);
  m_session.store.combination.Replace(to);
}

std::string CombiUndoTarget::Describe(const Bytes& before, const Bytes& after) const {
  const std::size_t n = std::min(before.size(), after.size());
  std::size_t at = 0;
  while (at < n && before[at] == after[at]) ++at;
  if (at < kNameLength) return "NAME";
  if (at < kEntriesOffset)
    return n == kCombiRecordSize ? DescribeEffectChange(Bytes(before.begin() + kCombiEffectOffset, before.begin() + kEntriesOffset),
                                                        Bytes(after.begin() + kCombiEffectOffset, after.begin() + kEntriesOffset))
                                 : "EFFECTS";
  const std::size_t i = (at - kEntriesOffset) / kInstrumentSize;
  const std::size_t field = (at - kEntriesOffset) % kInstrumentSize;
  // The ON/OFF button also sets the program: the button names the step.
  const std::size_t channelAt = kEntriesOffset + i * kInstrumentSize + cbi::kChannel;
  if (channelAt < n && ((before[channelAt] ^ after[channelAt]) & cbi::kOffBit) != 0)
    return "INST " + std::to_string(i + 1) + " ON/OFF";
  std::string words(CombiParamWords(kFieldRows[field]));
  if (field == cbi::kSwitches) words = at < n ? SwitchWords(before[at], after[at]) : "SWITCH";
  if (at < n && field == cbi::kChannel && ((before[at] ^ after[at]) & cbi::kChannelBits) == 0) words = "ON/OFF";
  return "INST " + std::to_string(i + 1) + " " + words;
}

}  // namespace tb
