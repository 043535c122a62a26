/*
 * Carries out the main window's commands on a Session. Each command reads DeviceMode to pick the
 * program or combination side, changes the store's current record or a bank, and tells the module
 * through the session's Send path: bank select and program change, a dump, or SendCurrent.
 * EditorStale[0] marks the program editor for refresh and EditorStale[1] the combination editor.
 * Record replacements go through LoadProgram or LoadCombi, which hold a LoadingGuard across
 * Replace. SelectProgram and SelectCombi return nothing while LoadingRecord is set.
 */
#include "app/main_commands.h"

#include <algorithm>

#include "app/main_rules.h"
#include "core/sysex_messages.h"
#include "files/device_files.h"
#include "midi/dispatcher.h"
#include "midi/message_set.h"

namespace tb {

namespace {

// The controller number of the control change that carries the bank; in MIDI, controller 32 is
// bank select LSB.
constexpr Byte kBankSelectController = 32;

// Clamps the channel to 0..15 and ORs it into the status byte's low nibble, and clamps each data
// value to 0..127. Example: status 0xC0, channel 3, data {200} gives {0xC3, 127}.
Bytes ChannelMessage(Byte status, int channel, std::initializer_list<int> data) {
  Bytes m{static_cast<Byte>(status | static_cast<Byte>(std::clamp(channel, 0, 15)))};
  for (int d : data) m.push_back(static_cast<Byte>(std::clamp(d, 0, 127)));
  return m;
}

// The bank select control change goes out before the program change, the order MIDI uses for a
// bank to apply. Both go on GlobalChannel. An index above 127 is sent as 127.
void SendBankAndProgram(Session& s, int bank, int index) {
  s.Send(ChannelMessage(0xB0, s.GlobalChannel, {kBankSelectController, bank}));
  s.Send(ChannelMessage(0xC0, s.GlobalChannel, {std::min(index, 127)}));
}

// The LoadingGuard is held for exactly the Replace call and released when the function returns.
void LoadProgram(Session& s, const Bytes& record) {
  LoadingGuard loading(s);
  s.store.program.Replace(record);
}

void LoadCombi(Session& s, const Bytes& record) {
  LoadingGuard loading(s);
  s.store.combination.Replace(record);
}

}  // namespace

// The mode is set to program before both current records are replaced by their initial values.
void InitStartupRecords(Session& s) {
  s.SetDeviceMode(kModeProgram);
  s.store.program.Replace(MakeInitProgram());
  s.store.combination.Replace(MakeInitCombi());
}

// The steps run in order: the editor is marked stale, the mode changes, the number is stored, then
// bank and program change are sent. RequestCurrent comes last and asks for the record just
// selected. The index is not checked against the bank's size; SendBankAndProgram caps it at 127.
std::optional<std::string> SelectProgram(Session& s, int index, const std::string& line) {
  if (s.LoadingRecord || index < 0) return std::nullopt;
  s.EditorStale[0] = true;
  SendModeChange(s, ModuleModeForDeviceMode(kModeProgram));
  s.CurrentProgramNumber = index;
  const std::string label = BankLabelText(s.CurrentProgramBank, line, true);
  SendBankAndProgram(s, s.CurrentProgramBank, index);
  RequestCurrent(s);
  return label;
}

std::optional<std::string> SelectCombi(Session& s, int index, const std::string& line) {
  if (s.LoadingRecord || index < 0) return std::nullopt;
  s.EditorStale[1] = true;
  SendModeChange(s, ModuleModeForDeviceMode(kModeCombi));
  s.CurrentCombiNumber = index;
  const std::string label = BankLabelText(s.CurrentCombiBank, line, false);
  SendBankAndProgram(s, s.CurrentCombiBank, index);
  RequestCurrent(s);
  return label;
}

// In multi or drum kit mode neither clipboard changes.
void CopyCurrent(Session& s) {
  if (s.DeviceMode == kModeProgram)
    s.ProgramClipboard = s.store.program.Record();
  else if (s.DeviceMode == kModeCombi)
    s.CombiClipboard = s.store.combination.Record();
}

// On the program side the clipboard is first fitted to kProgramRecordSize, so the dump sent and
// the record loaded are the same bytes. The combination side loads first and then sends the
// current record.
bool PasteClipboard(Session& s) {
  if (s.DeviceMode == kModeProgram) {
    if (ClipboardEmpty(s.ProgramClipboard)) return false;
    s.EditorStale[0] = true;
    const Bytes record = FitRecord(s.ProgramClipboard, kProgramRecordSize);
    ResendCurrentDump(s, BuildProgramDump(s.GlobalChannel, record));
    LoadProgram(s, record);
    s.NoteLoaded("Paste");
    return true;
  }
  if (s.DeviceMode == kModeCombi) {
    if (ClipboardEmpty(s.CombiClipboard)) return false;
    s.EditorStale[1] = true;
    LoadCombi(s, s.CombiClipboard);
    SendCurrent(s);
    s.NoteLoaded("Paste");
    return true;
  }
  return false;
}

// A negative current number selects slot 0. A slot past the bank's end leaves everything unchanged
// and returns false. SendCurrent runs only after a record was loaded.
bool EditFromBank(Session& s) {
  if (s.DeviceMode == kModeProgram) {
    const Bank& bank = s.store.ProgramBank(s.CurrentProgramBank);
    const auto slot = static_cast<std::size_t>(std::max(0, s.CurrentProgramNumber));
    if (slot >= bank.size()) return false;
    LoadProgram(s, bank[slot]);
  } else if (s.DeviceMode == kModeCombi) {
    const Bank& bank = s.store.CombiBank(s.CurrentCombiBank);
    const auto slot = static_cast<std::size_t>(std::max(0, s.CurrentCombiNumber));
    if (slot >= bank.size()) return false;
    LoadCombi(s, bank[slot]);
  } else {
    return false;
  }
  SendCurrent(s);
  return true;
}

// As in PasteClipboard, the program side sends the initial record's dump before loading it, while
// the combination side loads and then sends.
bool NewRecord(Session& s) {
  if (s.DeviceMode == kModeProgram) {
    const Bytes record = MakeInitProgram();
    ResendCurrentDump(s, BuildProgramDump(s.GlobalChannel, record));
    LoadProgram(s, record);
    s.NoteLoaded("New");
    return true;
  }
  if (s.DeviceMode == kModeCombi) {
    s.EditorStale[1] = true;
    LoadCombi(s, MakeInitCombi());
    SendCurrent(s);
    s.NoteLoaded("New");
    return true;
  }
  return false;
}

std::optional<RecordMessage> CurrentRecordMessage(Session& s) {
  if (s.DeviceMode == kModeProgram) {
    return RecordMessage{BuildProgramDump(s.GlobalChannel, s.store.CurrentProgram()),
                         RecordName(s.store.CurrentProgram())};
  }
  if (s.DeviceMode == kModeCombi) {
    return RecordMessage{BuildCombiDump(s.GlobalChannel, s.store.CurrentCombi()), RecordName(s.store.CurrentCombi())};
  }
  return std::nullopt;
}

// The accepted length follows the mode: a program-sized file is refused in combination mode, and
// in multi and drum kit mode no file is read. The buffer goes through DispatchMessage like
// received data. Only a Program or Combi result is sent on and noted.
bool LoadSingleRecordFile(Session& s, const std::filesystem::path& path) {
  const std::size_t length = s.DeviceMode == kModeProgram ? kProgramDumpLength
                             : s.DeviceMode == kModeCombi  ? kCombiDumpLength
                                                           : 0;
  if (length == 0) return false;
  const auto buffer = ReadAcceptedFile(path, {length});
  if (!buffer) return false;
  s.EditorStale[s.DeviceMode == kModeProgram ? 0 : 1] = true;
  const DispatchResult result = DispatchMessage(s, *buffer);
  if (result != DispatchResult::Program && result != DispatchResult::Combi) return false;
  SendCurrent(s);
  s.NoteLoaded("Load " + path.filename().string());
  return true;
}

namespace {
// The text is dropped when the mode has no buffer or its buffer has no name.
void StoreBoxName(Session& s, const std::string& text, const void* box) {
  if (RecordBuffer* buffer = s.store.BufferOfMode(s.DeviceMode); buffer && buffer->HasName())
    buffer->EditName(text, box);
}
}  // namespace

void NameBoxTyped(Session& s, const std::string& text, const void* box) {
  StoreBoxName(s, text, box);
  // The edit history hears of the typing only when s.edits is set.
  if (s.edits) s.edits->NameTyped("AMAIN scnam");
}

// Example: in combination mode with bank G shown, bank A is renewed instead. The result names the
// list to refill, or -1 in the other modes.
int NewBank(Session& s) {
  if (s.DeviceMode == kModeProgram) {
    s.store.NewProgramBank(s.CurrentProgramBank);
    s.NoteLoaded("New Bank");
    return kModeProgram;
  }
  if (s.DeviceMode == kModeCombi) {
    s.store.NewCombiBank(s.CurrentCombiBank == kBankG ? kBankA : s.CurrentCombiBank);
    s.NoteLoaded("New Bank");
    return kModeCombi;
  }
  return -1;
}

}  // namespace tb
