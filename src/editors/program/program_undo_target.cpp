#include "editors/program/program_undo_target.h"

#include <algorithm>

#include "core/sysex_messages.h"
#include "editors/effects/effect_undo_target.h"
#include "editors/program/program_parameter_names.h"
#include "midi/message_set.h"

namespace tb {

namespace {

constexpr std::size_t kNameEnd = kNameLength;

std::string NameOf(const Bytes& state) {
  return std::string(state.begin(), state.begin() + static_cast<std::ptrdiff_t>(std::min(kNameEnd, state.size())));
}

// The state as 142 bytes: a state that does not have them all keeps what the editor holds beyond it.
Bytes Fitted(const Bytes& state, const Bytes& now) {
  Bytes out = now;
  std::copy_n(state.begin(), std::min(state.size(), out.size()), out.begin());
  return out;
}

}  // namespace

Bytes ProgramUndoTarget::Snapshot() const { return m_session.store.program.Record(); }

void ProgramUndoTarget::Restore(const Bytes& from, const Bytes& to) {
  (void)from;  // the editor may hold something else by now: what it holds is compared
  RecordBuffer& buffer = m_session.store.program;
  const Bytes now = buffer.Record();
  const Bytes target = Fitted(to, now);
  if (target == now) return;
  if (m_session.DeviceMode != kModeProgram) {
    // The module edits another record now: it gets this one when program mode is made current.
    LoadingGuard loading(m_session);
    buffer.Replace(target);
    buffer.SetModuleBehind(true);
    return;
  }
  int changed = 0;
  for (std::size_t i = kNameEnd; i < kUnusedOffset; ++i) changed += now[i] != target[i];
  const bool effects = !std::equal(now.begin() + static_cast<std::ptrdiff_t>(kProgramEffectOffset), now.end(),
                                   target.begin() + static_cast<std::ptrdiff_t>(kProgramEffectOffset));
  if (changed > kDumpAbove || effects) {
    RestoreByDump(target);
    return;
  }
  if (changed > 0) RestoreByParameters(now, target);
  // Typing a name sends nothing: the name goes out with the next transmit or write.
  LoadingGuard loading(m_session);
  buffer.Replace(target);
}

void ProgramUndoTarget::RestoreByParameters(const Bytes& now, const Bytes& to) {
  // The parameter changes go out before any control shows the values.
  ProgramEditorView* view = m_model.View();
  m_model.SetView(nullptr);
  std::array<bool, 2> multisound{};
  for (std::size_t i = kNameEnd; i < kUnusedOffset; ++i) {
    const int offset = static_cast<int>(i);
    const ByteInfo& info = ProgramByteInfo(offset);
    const bool bank = info.kind == ByteKind::Bank;
    const auto osc = static_cast<std::size_t>(std::clamp(info.osc, 0, 1));
    if (now[i] == to[i] && !(bank && multisound[osc])) continue;
    if (info.kind == ByteKind::Multisound) {
      // Stored only; its bank byte (the next one) sends the pair.
      m_model.SetByte(offset, to[i]);
      multisound[osc] = true;
    } else if (bank) {
      m_model.SetMultisoundBank(info.osc, to[i]);
    } else {
      m_model.SetByte(offset, to[i]);
    }
  }
  m_model.SetView(view);
  if (view) m_model.RefreshProgramEditor();
}

void ProgramUndoTarget::RestoreByDump(const Bytes& to) {
  // The whole record goes out as the editor's paste sends it.
  ResendCurrentDump(m_session, BuildProgramDump(m_session.GlobalChannel, to));
  LoadingGuard loading(m_session);
  m_session.store.program.Replace(to);
  m_session.store.program.SetModuleBehind(false);
}

std::string ProgramUndoTarget::Describe(const Bytes& before, const Bytes& after) const {
  const std::size_t n = std::min(before.size(), after.size());
  std::size_t first = 0;
  while (first < n && before[first] == after[first]) ++first;
  if (first >= kProgramEffectOffset && first < n && n == kProgramRecordSize)
    return DescribeEffectChange(Bytes(before.begin() + kProgramEffectOffset, before.end()),
                                Bytes(after.begin() + kProgramEffectOffset, after.end()));
  if (first < kNameEnd || first >= kUnusedOffset) return "NAME";
  return ProgramParameterTitle(static_cast<int>(first));
}

}  // namespace tb
