/*
 * Keeps the stored global record in step with the window: each edit goes through Edit, which
 * rewrites bytes of the stored record and tells undo, and only Send and Restore send a dump.
 * Glob_Change fills the view with the session marked as loading, so the controls it sets do not
 * come back as edits, and it keeps the first record shown for Restore.
 */
#include "editors/global/global_editor_model.h"

#include "core/sysex_messages.h"
#include "files/device_files.h"
#include "files/file_io.h"
#include "midi/dispatcher.h"

namespace tb {

using namespace global;

void GlobalEditorModel::Glob_Change() {
  // The window's handlers fire when ShowGlobal sets their controls; while this guard is held, Edit
  // drops them.
  LoadingGuard loading(m_session);
  // Only the first call copies the record, even when no view is attached.
  if (!m_firstShown) m_firstShown = m_session.store.GlobalRecord();
  if (!m_view) return;
  m_view->SetRestoreEnabled(true);
  m_view->ShowGlobal(Current());
}

template <class F>
void GlobalEditorModel::Edit(F&& change) {
  // A value set while a record is being shown is not an edit, so the record and undo stay as they
  // were.
  if (m_session.LoadingRecord) return;
  Bytes record = m_session.store.GlobalRecord();
  change(record);
  m_session.store.SetGlobalRecord(record);
  Touched();
}

// The window's edits send nothing: undo learns of them here.
void GlobalEditorModel::Touched() const {
  if (m_session.edits && !m_session.LoadingRecord) m_session.edits->Touched();
}

void GlobalEditorModel::RestoreRecord(const Bytes& record) {
  // Every value the window edits is limited to its range; the other bytes stay as they are.
  Bytes r = FitRecord(record, kGlobalRecordSize);
  // The limited values are stored back: a master tune byte of 200 reads as 200 - 256 = -56, is
  // limited to -50 and is stored as 206.
  const GlobalSettings v = ReadGlobalSettings(r);
  StoreSigned(r, kMasterTune, v.masterTune, kTuneMin, kTuneMax);
  StoreSigned(r, kTranspose, v.transpose, kTransposeMin, kTransposeMax);
  StoreUnsigned(r, kScaleType, v.scaleType, 0, kScaleTypeUser);
  StoreUnsigned(r, kScaleKey, v.scaleKey, 0, kNotes - 1);
  for (std::size_t n = 0; n < v.userScale.size(); ++n)
    StoreSigned(r, kUserScale + n, v.userScale[n], kUserScaleMin, kUserScaleMax);
  // Curves come back as shown, 1..8, and are stored one lower.
  StoreUnsigned(r, kVelocityCurve, v.velocityCurve - 1, kCurveMin - 1, kCurveMax - 1);
  StoreUnsigned(r, kAfterTouchCurve, v.afterTouchCurve - 1, kCurveMin - 1, kCurveMax - 1);
  // Global settings reach the module only through "Send": undo and redo send nothing.
  m_session.store.SetGlobalRecord(r);
  if (!m_view) return;
  LoadingGuard loading(m_session);
  m_view->ShowGlobal(Current());
}

void GlobalEditorModel::SetMasterTune(int cents) {
  Edit([&](Bytes& r) { StoreSigned(r, kMasterTune, cents, kTuneMin, kTuneMax); });
}
void GlobalEditorModel::SetTranspose(int semitones) {
  Edit([&](Bytes& r) { StoreSigned(r, kTranspose, semitones, kTransposeMin, kTransposeMax); });
}
void GlobalEditorModel::SetScaleType(int position) {
  Edit([&](Bytes& r) { StoreUnsigned(r, kScaleType, position, 0, kScaleTypeUser); });
}
void GlobalEditorModel::SetScaleKey(int position) {
  Edit([&](Bytes& r) { StoreUnsigned(r, kScaleKey, position, 0, kNotes - 1); });
}
void GlobalEditorModel::SetVelocityCurve(int shown) {
  Edit([&](Bytes& r) { StoreUnsigned(r, kVelocityCurve, shown - 1, kCurveMin - 1, kCurveMax - 1); });
}
void GlobalEditorModel::SetAfterTouchCurve(int shown) {
  Edit([&](Bytes& r) { StoreUnsigned(r, kAfterTouchCurve, shown - 1, kCurveMin - 1, kCurveMax - 1); });
}

int GlobalEditorModel::SelectNote(int note) {
  // A note outside 0..11 keeps the selection and returns the selected note's value.
  if (note < 0 || note >= kNotes) return Current().userScale[static_cast<std::size_t>(m_selectedNote)];
  m_selectedNote = note;
  return Current().userScale[static_cast<std::size_t>(note)];
}

void GlobalEditorModel::SetUserScaleValue(int cents) {
  Edit([&](Bytes& r) {
    // Note 3 (D#) is byte 7 + 3 = 10.
    StoreSigned(r, kUserScale + static_cast<std::size_t>(m_selectedNote), cents, kUserScaleMin, kUserScaleMax);
  });
}

void GlobalEditorModel::Get() const { m_session.Send(BuildRequest(Request::Global, m_session.GlobalChannel)); }

void GlobalEditorModel::Send() const {
  m_session.Send(BuildGlobalDump(m_session.GlobalChannel, m_session.store.GlobalRecord()));
}

void GlobalEditorModel::Default() {
  m_session.store.SetGlobalRecord(MakeInitGlobal());
  // Runs after Glob_Change has released its guard, so undo sees the new record.
  Glob_Change();
  Touched();
}

bool GlobalEditorModel::Restore() {
  if (!m_firstShown) return false;
  m_session.store.SetGlobalRecord(*m_firstShown);
  Glob_Change();
  // The restored record is sent at once, and undo is not told.
  Send();
  return true;
}

std::optional<std::string> GlobalEditorModel::SaveFile(const std::filesystem::path& path) const {
  return WriteFileAtomic(path, BuildGlobalDump(m_session.GlobalChannel, m_session.store.GlobalRecord()));
}

GlobalFileResult GlobalEditorModel::LoadFile(const std::filesystem::path& path) {
  // The limit one past the dump's length lets a longer file end as TooLarge, which is reported as
  // WrongLength.
  const ReadResult read = ReadFileBytes(path, kGlobalDumpLength + 1);
  if (!read.data) return read.error == ReadError::TooLarge ? GlobalFileResult::WrongLength : GlobalFileResult::Unreadable;
  if (read.data->size() != kGlobalDumpLength) return GlobalFileResult::WrongLength;
  // The file is handled as a received message, which stores and shows it.
  if (DispatchMessage(m_session, *read.data) != DispatchResult::Global) return GlobalFileResult::NotGlobal;
  m_session.NoteLoaded("Load " + path.filename().string());
  return GlobalFileResult::Loaded;
}

}  // namespace tb
