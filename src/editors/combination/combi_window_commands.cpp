/*
 * Performs the combination editor's menu and window commands on the session's combination edit
 * buffer, so the window only forwards to them. New, Paste and taken messages first replace the
 * buffer, then send it whole through TransmitCombi, and then record one undo step with NoteLoaded.
 * Name typing goes through the buffer's EditName and tells the edit history, unless a record is
 * being loaded.
 */
#include "editors/combination/combi_window_commands.h"

#include "core/sysex_messages.h"
#include "files/device_files.h"
#include "midi/dispatcher.h"

namespace tb {

void CombiActivate(Session& session, CombiEditorModel& model) {
  // The editor follows the combination edit buffer: nothing to reload.
  session.EditorStale[1] = false;
  // Only refreshes the display; nothing is sent to the module.
  model.ShowAll();
}

std::string CombiWindowCaption(const std::string& name) { return "Combination - " + name; }

CombiMenuState CombiMenuFor(const Session& session) {
  CombiMenuState m;
  // All three captions use the name of the current combination, and the paste caption uses the
  // clipboard's name.
  const std::string name = RecordName(session.store.CurrentCombi());
  m.save = "&Save " + name;
  m.copy = "&Copy " + name;
  m.transmit = "&Transmit " + name;
  m.pasteEnabled = !ClipboardEmpty(session.CombiClipboard);
  // An empty clipboard leaves the caption as "&Paste " alone.
  m.paste = "&Paste " + (m.pasteEnabled ? RecordName(session.CombiClipboard) : std::string());
  return m;
}

void TransmitCombi(Session& session, CombiEditorModel& model) {
  (void)model;
  // Sends the whole edit buffer as one dump; the module then matches the buffer, so it is no
  // longer marked behind.
  session.Send(BuildCombiDump(session.GlobalChannel, session.store.combination.Record()));
  session.store.combination.SetModuleBehind(false);
}

void NewCombi(Session& session, CombiEditorModel& model) {
  // The buffer is replaced before transmitting, so the dump carries the initial combination.
  session.store.combination.Replace(MakeInitCombi());
  TransmitCombi(session, model);
  // The whole combination was replaced: a step of its own.
  session.NoteLoaded("New Combination");
}

void CopyCombi(Session& session, const CombiEditorModel& model) {
  (void)model;
  session.CombiClipboard = session.store.combination.Record();
}

bool PasteCombi(Session& session, CombiEditorModel& model) {
  if (ClipboardEmpty(session.CombiClipboard)) return false;
  // FitRecord brings the clipboard contents to the record size before they replace the buffer.
  session.store.combination.Replace(FitRecord(session.CombiClipboard, kCombiRecordSize));
  TransmitCombi(session, model);
  session.NoteLoaded("Paste");
  return true;
}

Bytes CombiSaveMessage(const Session& session, const CombiEditorModel& model) {
  (void)model;
  return BuildCombiDump(session.GlobalChannel, session.store.combination.Record());
}

bool TakeCombiMessage(Session& session, CombiEditorModel& model, const Bytes& buffer) {
  // Only a buffer of exactly the dump length is passed to the dispatcher; anything the dispatcher
  // does not report as a combination returns false.
  if (buffer.size() != kCombiDumpLength) return false;
  if (DispatchMessage(session, buffer) != DispatchResult::Combi) return false;
  TransmitCombi(session, model);
  const std::string name = session.store.combination.Name();
  // Trailing blanks are cut from the name; an all-blank name gives find_last_not_of = npos, npos +
  // 1 = 0, and the label "Load ".
  session.NoteLoaded("Load " + RecordTextToUtf8(name.substr(0, name.find_last_not_of(' ') + 1)));
  return true;
}

bool DropCombiFile(Session& session, CombiEditorModel& model, const std::filesystem::path& path) {
  const auto buffer = ReadAcceptedFile(path, {kCombiDumpLength});
  // An unreadable or wrong-length file yields no buffer and returns false without changing
  // anything.
  return buffer && TakeCombiMessage(session, model, *buffer);
}

void CombiNameTyped(Session& session, const std::string& text, const void* box) {
  session.store.combination.EditName(text, box);
  // Typing sends nothing: undo learns of the edit here, one for the whole name typed.
  if (session.edits && !session.LoadingRecord) session.edits->NameTyped(kCombiNameBox);
}

}  // namespace tb
