#include "editors/combination/combi_window_commands.h"

#include "core/sysex_messages.h"
#include "files/device_files.h"
#include "midi/dispatcher.h"

namespace tb {

void CombiActivate(Session& session, CombiEditorModel& model) {
  if (session.EditorStale[1]) model.DecodeCombination(session.store.CurrentCombi());
  session.EditorStale[1] = false;
  model.ShowAll();
}

std::string CombiWindowCaption(const std::string& name) { return "Combination - " + name; }

CombiMenuState CombiMenuFor(const Session& session) {
  CombiMenuState m;
  const std::string name = RecordName(session.store.CurrentCombi());
  m.save = "&Save " + name;
  m.copy = "&Copy " + name;
  m.transmit = "&Transmit " + name;
  m.pasteEnabled = !ClipboardEmpty(session.CombiClipboard);
  m.paste = "&Paste " + (m.pasteEnabled ? RecordName(session.CombiClipboard) : std::string());
  return m;
}

void TransmitCombi(Session& session, CombiEditorModel& model) {
  session.store.SetCurrentCombi(model.EncodeCombination(session.CurrentCombiName));
  const Bytes message = BuildCombiDump(session.GlobalChannel, session.store.CurrentCombi());
  model.DecodeCombination(session.store.CurrentCombi());
  session.Send(message);
}

void NewCombi(Session& session, CombiEditorModel& model) {
  session.store.SetCurrentCombi(MakeInitCombi());
  model.DecodeCombination(session.store.CurrentCombi());
  TransmitCombi(session, model);
  // The whole combination was replaced: a step of its own.
  session.NoteLoaded("New Combination");
}

void CopyCombi(Session& session, const CombiEditorModel& model) {
  session.CombiClipboard = model.EncodeCombination(session.CurrentCombiName);
}

bool PasteCombi(Session& session, CombiEditorModel& model) {
  if (ClipboardEmpty(session.CombiClipboard)) return false;
  session.store.SetCurrentCombi(FitRecord(session.CombiClipboard, kCombiRecordSize));
  model.DecodeCombination(session.store.CurrentCombi());
  TransmitCombi(session, model);
  session.NoteLoaded("Paste");
  return true;
}

Bytes CombiSaveMessage(const Session& session, const CombiEditorModel& model) {
  return BuildCombiDump(session.GlobalChannel, model.EncodeCombination(session.CurrentCombiName));
}

bool TakeCombiMessage(Session& session, CombiEditorModel& model, const Bytes& buffer) {
  if (buffer.size() != kCombiDumpLength) return false;
  if (DispatchMessage(session, buffer) != DispatchResult::Combi) return false;
  model.DecodeCombination(session.store.CurrentCombi());
  TransmitCombi(session, model);
  const std::string name = session.CurrentCombiName;
  session.NoteLoaded("Load " + name.substr(0, name.find_last_not_of(' ') + 1));
  return true;
}

bool DropCombiFile(Session& session, CombiEditorModel& model, const std::filesystem::path& path) {
  const auto buffer = ReadAcceptedFile(path, {kCombiDumpLength});
  return buffer && TakeCombiMessage(session, model, *buffer);
}

void CombiNameTyped(Session& session, const std::string& text) {
  const std::string name = FitName(text);
  Bytes record = session.store.CurrentCombi();
  SetRecordName(record, name);
  session.store.SetCurrentCombi(record);
  session.CurrentCombiName = name;
  // Typing sends nothing: undo learns of the edit here, one for the whole name typed.
  if (session.edits && !session.LoadingRecord) session.edits->NameTyped(kCombiNameBox);
}

}  // namespace tb
