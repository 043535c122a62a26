// The file list window `FileL` ("File List"): one remembered list, "Load" puts the chosen file in
// its place, the Delete key drops entries, "&Search" opens the search window for the same kind.
#pragma once

#include <functional>

#include <QWidget>

#include "files/file_list_model.h"

class QListWidget;
class QPushButton;

namespace tb {

class SeekModel;
class WinSeek;

class FileL : public QWidget {
  Q_OBJECT
 public:
  FileL(FileListModel& model, SeekModel& seek, QWidget* parent = nullptr);

  // The kind is set by the caller before the window is shown.
  void SetTag(RememberedKind tag);
  // Fills the list from the tag's remembered list ("Load" disabled), as on activation.
  void Refill();
  // How problems are shown (a MessageBox by default).
  void SetReporter(std::function<void(const QString&)> report) { m_report = std::move(report); }
  // Called with the search window once it is built (the keyboard preview, tests).
  void SetSeekPrepare(std::function<void(WinSeek*)> prepare) { m_prepareSeek = std::move(prepare); }
  // The search window, built on first use.
  WinSeek* Seek();

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LoadClicked();
  void SearchClicked();
  void DeleteSelected();
  void Report(const QString& text);

  FileListModel& m_model;
  SeekModel& m_seekModel;
  WinSeek* m_seek = nullptr;
  QListWidget* m_list = nullptr;
  QPushButton* m_load = nullptr;
  QPushButton* m_search = nullptr;
  QPushButton* m_exit = nullptr;
  std::function<void(const QString&)> m_report;
  std::function<void(WinSeek*)> m_prepareSeek;
};

}  // namespace tb
