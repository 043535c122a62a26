/*
 * Carries out the program window's commands on the session's program buffer without needing the
 * window. New, paste and paste-oscillator build a full record, send it to the module as one
 * program dump, replace the edit buffer and log the change with NoteLoaded; the caller then
 * activates the editor. The menu state is built from the current program and the clipboards. Saved
 * messages come from the model's encoding, and file loading passes through the receive dispatcher.
 * Typing in the name box updates only the buffer and the edit history.
 */
#include "editors/program/program_window_commands.h"

#include "core/sysex_messages.h"
#include "files/device_files.h"
#include "midi/dispatcher.h"
#include "midi/message_set.h"

namespace tb {

namespace {

// Drops trailing spaces only; an empty or all-space name gives an empty string.
std::string Trimmed(const std::string& name) {
  const auto end = name.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

}  // namespace

// The mode change goes out first, then the edit bounds are set so the refresh shows values within
// them. The stale flag is cleared last.
void ProgActivate(Session& session, ProgramEditorModel& model) {
  SendModeChange(session, kProgramEditMode);
  model.SetProgramRanges();
  model.RefreshProgramEditor();
  session.EditorStale[0] = false;
}

std::string ProgramWindowCaption(const std::string& nameBoxText) { return "Program - " + nameBoxText; }

ProgramMenuState ProgramMenuFor(const Session& session, const OscClipboard& oscClipboard) {
  ProgramMenuState m;
  const std::string name = RecordName(session.store.CurrentProgram());
  m.save = "&Save " + name;
  m.copy = "&Copy " + name;
  m.transmit = "&Transmit " + name;
  m.pasteEnabled = !ClipboardEmpty(session.ProgramClipboard);
  // With an empty clipboard the caption keeps the "&Paste " prefix but has no name.
  m.paste = m.pasteEnabled ? "&Paste " + RecordName(session.ProgramClipboard) : "&Paste ";
  m.pasteOscEnabled = oscClipboard.Full();
  return m;
}

void NewProgram(Session& session, ProgramEditorModel& model) {
  (void)model;
  const Bytes record = MakeInitProgram();
  // The dump is sent before the buffer is replaced, so the module has the record before the editor
  // shows it.
  ResendCurrentDump(session, BuildProgramDump(session.GlobalChannel, record));
  session.store.program.Replace(record);
  session.NoteLoaded("New");
}

void CopyProgram(Session& session, ProgramEditorModel& model) {
  (void)model;
  session.ProgramClipboard = session.store.program.Record();
}

bool PasteProgram(Session& session, ProgramEditorModel& model) {
  if (ClipboardEmpty(session.ProgramClipboard)) return false;
  session.EditorStale[0] = true;
  // The clipboard is fitted to the program record length before it is sent and stored.
  const Bytes record = FitRecord(session.ProgramClipboard, kProgramRecordSize);
  ResendCurrentDump(session, BuildProgramDump(session.GlobalChannel, record));
  (void)model;
  session.store.program.Replace(record);
  session.NoteLoaded("Paste");
  return true;
}

void CopyOscillator(const Session& session, int osc, OscClipboard& clipboard) {
  // An invalid oscillator index, or a program too short to hold the block, leaves the clipboard as
  // it was.
  if (osc != 0 && osc != 1) return;
  const Bytes& program = session.store.CurrentProgram();
  const auto first = static_cast<std::size_t>(kOscOffset[static_cast<std::size_t>(osc)]);
  if (program.size() < first + kOscBlockSize) return;
  clipboard.block.assign(program.begin() + static_cast<std::ptrdiff_t>(first),
                         program.begin() + static_cast<std::ptrdiff_t>(first + kOscBlockSize));
}

bool PasteOscillator(Session& session, ProgramEditorModel& model, int osc, const OscClipboard& clipboard) {
  if ((osc != 0 && osc != 1) || !clipboard.Full()) return false;
  // The whole record is rebuilt from the current program with only that oscillator's 51 bytes
  // overwritten, and it goes out as a full dump.
  Bytes record = FitRecord(session.store.CurrentProgram(), kProgramRecordSize);
  std::copy(clipboard.block.begin(), clipboard.block.end(),
            record.begin() + kOscOffset[static_cast<std::size_t>(osc)]);
  ResendCurrentDump(session, BuildProgramDump(session.GlobalChannel, record));
  (void)model;
  session.store.program.Replace(record);
  session.NoteLoaded(osc == 0 ? "Paste OSC 1" : "Paste OSC 2");
  return true;
}

ProgramFileMessage ProgramSaveMessage(Session& session, ProgramEditorModel& model, const std::string& nameBoxText) {
  // The file name comes from the encoded record, so it is the name box text as it was fitted into
  // the record.
  const Bytes record = model.EncodeProgram(nameBoxText);
  return {BuildProgramDump(session.GlobalChannel, record), RecordName(record)};
}

bool TakeProgramMessage(Session& session, const Bytes& buffer) {
  // An empty buffer returns before the stale flag is set. Any other buffer leaves the flag set
  // even when it turns out not to be a program dump.
  if (buffer.empty()) return false;
  session.EditorStale[0] = true;
  if (DispatchMessage(session, buffer) != DispatchResult::Program) return false;
  session.NoteLoaded("Load " + RecordTextToUtf8(Trimmed(session.store.program.Name())));
  return true;
}

bool DropProgramFile(Session& session, const std::filesystem::path& path, const std::function<void()>& activate) {
  // Only a file of the program dump length is read; a missing value means the file was refused or
  // could not be read.
  const auto buffer = ReadAcceptedFile(path, {kProgramDumpLength});
  if (!buffer || !TakeProgramMessage(session, *buffer)) return false;
  // Activation, when given, runs before SendCurrent, so the editor is refreshed before the record
  // is sent.
  if (activate) activate();
  SendCurrent(session);
  return true;
}

void ProgramNameTyped(Session& session, const std::string& text, const void* box) {
  // Only the buffer's name changes; nothing is sent to the module here.
  session.store.program.EditName(text, box);
  // Typing a name sends nothing, yet it is an edit of its own: one for the whole name typed.
  if (session.edits) session.edits->NameTyped(kProgramNameBox);
}


}  // namespace tb
