/*
 * Implements the session's outgoing path and its hook helpers. Send reports each SysEx message to
 * the undo recorder, then hands it to the output. Status, notice and mode calls go to the window
 * hooks when those are set, and otherwise fall back to plain behaviour. SplitAllDataImage loads a
 * full image into the store and then refreshes the visible bank A list.
 */
#include "core/session.h"

#include "core/sysex_messages.h"

namespace tb {

Session::Session(std::filesystem::path dataDir) : m_dataDir(std::move(dataDir)) {}

namespace {
// Messages that change what the module holds; requests and mode changes do not.
bool ChangesModuleData(const Bytes& m) {
  // A message needs at least 5 bytes and the Korg id in byte 1; the function code is read from
  // byte 4.
  if (m.size() < 5 || m[1] != kKorgId) return false;
  switch (m[4]) {
    case fn::kWriteProgram:
    case fn::kWriteCombi:
    case fn::kProgramDump:
    case fn::kParameterChange:
    case fn::kCombiDump:
    case fn::kProgramBankDump:
    case fn::kCombiBankDump:
    case fn::kAllDataDump:
    case fn::kGlobalDump:
    case fn::kDrumKitsDump:
    case fn::kDrumParameterChange:
    case fn::kMultiDump: return true;
    default: return false;
  }
}
}  // namespace

void Session::Send(const Bytes& message) const {
  // Only SysEx messages (first byte 0xF0) are reported, and none while a record is loading, so
  // loads do not become edit steps.
  if (edits && !LoadingRecord && !message.empty() && message.front() == 0xF0) {
    if (ChangesModuleData(message)) edits->Sent();
    else edits->Touched();
  }
  // The message is still reported to undo even when there is no output.
  if (m_output) m_output->send(message);
}

void Session::SetStatus(int panel, const std::string& text) const {
  if (hooks.SetStatus) hooks.SetStatus(panel, text);
}

void Session::Tell(const std::string& text) const {
  if (hooks.Notice)
    hooks.Notice(text);
  else
    SetStatus(kStatMain, " " + text);
}

void Session::ChangeKMode(int mode) {
  // Without the hook, only modes 0 to 3 are accepted, so kModeLoading (-1) is ignored.
  if (hooks.Change_K_Mode)
    hooks.Change_K_Mode(mode);
  else if (mode >= kModeProgram && mode <= kModeDrumKit)
    SetDeviceMode(mode);
}

void Session::SetDeviceMode(int mode) {
  // An unchanged mode returns early, so DeviceModeChanged fires only on a real change.
  if (mode == DeviceMode) return;
  DeviceMode = mode;
  if (hooks.DeviceModeChanged) hooks.DeviceModeChanged(mode);
}

bool SplitAllDataImage(Session& session, std::span<const Byte> image) {
  if (image.size() != kAllDataImageSize) return false;
  {
    // The busy pointer ends with this block, before the lists are rebuilt.
    BusyScope busy(session);
    session.store.SplitAllDataImage(image);
  }
  // A list is rebuilt only while it shows bank A in its own mode.
  if (session.CurrentProgramBank == kBankA && session.DeviceMode == kModeProgram && session.hooks.RefreshProgramList)
    session.hooks.RefreshProgramList();
  if (session.CurrentCombiBank == kBankA && session.DeviceMode == kModeCombi && session.hooks.RefreshCombiList)
    session.hooks.RefreshCombiList();
  return true;
}

}  // namespace tb
