// The global settings window's work on the session: showing the record, the edits (each written
// into the record at once, nothing sent), the request, "Send" of the whole record, "Default",
// "Restore" and the global settings file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/session.h"
#include "editors/global/global_record.h"

namespace tb {

// What the window shows. Every call comes with LoadingRecord raised, so a control set here does
// not come back as an edit.
class GlobalView {
 public:
  virtual ~GlobalView() = default;
  virtual void ShowGlobal(const GlobalSettings& settings) = 0;
  virtual void SetRestoreEnabled(bool enabled) = 0;
};

enum class GlobalFileResult { Loaded, WrongLength, Unreadable, NotGlobal };

class GlobalEditorModel {
 public:
  explicit GlobalEditorModel(Session& session) : m_session(session) {}

  void SetView(GlobalView* view) { m_view = view; }
  Session& GetSession() const { return m_session; }
  // A global dump received (or loaded) redisplays the window: the session's Glob_Change.
  void InstallHooks() {
    m_session.hooks.Glob_Change = [this] { Glob_Change(); };
  }
  GlobalSettings Current() const { return ReadGlobalSettings(m_session.store.GlobalRecord()); }

  // Redisplays the window from the record (activation, "Default", a received global dump). The
  // first showing in a run keeps a copy of the record for "Restore".
  void Glob_Change();

  // Edits: each writes its byte unless LoadingRecord is set; values are limited to their ranges.
  void SetMasterTune(int cents);
  void SetTranspose(int semitones);
  void SetScaleType(int position);
  void SetScaleKey(int position);
  void SetVelocityCurve(int shown);    // 1..8
  void SetAfterTouchCurve(int shown);  // 1..8
  // A user-scale label was clicked: note i becomes the selected note; returns its value for `hus`.
  int SelectNote(int note);
  int SelectedNote() const { return m_selectedNote; }
  // `hus` moved: the selected note's value.
  void SetUserScaleValue(int cents);

  void Get() const;    // global data request
  void Send() const;   // the whole record as the 31-byte global dump
  void Default();      // InitGlobal, redisplayed, nothing sent
  // The record first shown in this run becomes the record again, is shown and sent as a dump.
  bool Restore();
  bool RestoreEnabled() const { return m_firstShown.has_value(); }
  // Undo and redo: the record becomes `record` (brought to its 21 bytes), is sent as the global
  // dump and then shown.
  void RestoreRecord(const Bytes& record);

  // The global settings file: the 31-byte global dump. Saving returns an error text (nothing
  // when written whole); loading accepts only a 31-byte global dump and shows it.
  std::optional<std::string> SaveFile(const std::filesystem::path& path) const;
  GlobalFileResult LoadFile(const std::filesystem::path& path);

 private:
  template <class F>
  void Edit(F&& change);
  void Touched() const;

  Session& m_session;
  GlobalView* m_view = nullptr;
  std::optional<Bytes> m_firstShown;
  int m_selectedNote = 0;
};

}  // namespace tb
