// The device data file commands: the dialogs of each file form and the engine's loads and saves
// behind them. Failures are shown in a message box; nothing is reported as saved that was not.
#pragma once

#include <functional>

#include <QObject>
#include <QString>

#include "app/file_chooser.h"
#include "core/session.h"

class QWidget;

namespace tb {

class FileCommands : public QObject {
  Q_OBJECT
 public:
  FileCommands(Session& session, QWidget* parent);

  FileChooser& Chooser() { return m_chooser; }
  // How errors are shown (a MessageBox by default).
  void SetReporter(std::function<void(const QString&)> report) { m_report = std::move(report); }
  // Asked before a single record is loaded, to show the editor of the mode afterwards.
  void SetEditorRefresh(std::function<void()> refresh) { m_refreshEditor = std::move(refresh); }
  // Prepares every window the commands open (the computer-keyboard preview).
  void SetWindowPrepare(std::function<void(QWidget*)> prepare) { m_prepare = std::move(prepare); }

  void OpenAllData();
  void SaveAllData();
  void OpenBank();   // program or combination bank by DeviceMode
  void SaveBank();
  void SaveSingle();  // the current program or combination
  bool LoadSingle();
  // Drum kits for the drum kit window: first is 0 ("D-KIT 1") or 60 ("D-KIT 2").
  bool LoadDrumKits(std::size_t first);
  bool SaveDrumKits(std::size_t first);
  // "Load and Dump": reads a raw SysEx file and shows the loader window.
  void LoadAndDump();

 private:
  void Report(const QString& text);
  void Saved(const std::filesystem::path& path);
  QString Folder() const;
  void Remember(const QString& path);

  Session& m_session;
  QWidget* m_parent;
  std::function<void(QWidget*)> m_prepare;
  FileChooser m_chooser;
  std::function<void(const QString&)> m_report;
  std::function<void()> m_refreshEditor;
  QString m_folder;
};

}  // namespace tb
