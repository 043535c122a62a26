// The search window `WinSeek` ("Seek"): a criterion, a drive and a folder tree; "&Search" walks the
// tree's current folder on a worker thread with a progress line and Cancel; "&Add" puts the chosen
// found files into their remembered list (or hands one all-data file to the effect librarian).
#pragma once

#include <functional>

#include <QDialog>
#include <QString>

#include "files/seek_model.h"

class QComboBox;
class QFileSystemModel;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class QTreeView;
class QWidget;

namespace tb {

class DirectoryReader;
class SearchRunner;

class WinSeek : public QDialog {
  Q_OBJECT
 public:
  explicit WinSeek(SeekModel& model, QWidget* parent = nullptr);
  ~WinSeek() override;

  // The window takes a kind and its criteria; the first is chosen. Call before showing it.
  void Setup(RememberedKind tag, const std::vector<std::string>& criteria);
  // The tree's current folder ("opened"); the search starts there.
  void SetDirectory(const QString& folder);
  QString Directory() const { return m_current; }
  // The folder highlighted in the tree (may differ from the current one until it is opened).
  void Highlight(const QString& folder);
  // How problems are shown (a MessageBox by default).
  void SetReporter(std::function<void(const QString&)> report) { m_report = std::move(report); }
  // The disk as the search sees it (tests put failures in). Not owned.
  void SetReader(const DirectoryReader* reader);
  bool Searching() const;
  // Waits for a running search to end and shows its outcome (tests).
  void WaitForSearch();

 signals:
  // Paths were added to a remembered list.
  void added();
  // A search ended (its outcome is shown).
  void searchEnded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void BuildControls();
  void CriterionChosen(int index);
  void DriveChosen(int index);
  void SearchClicked();
  void ExitClicked();
  void AddClicked();
  void Reset();
  void ShowResults(bool results);
  void Poll();
  void SearchFinished();
  void RefreshFiles();
  QString HighlightedFolder() const;
  void SetStatus(const QString& text);

  SeekModel& m_model;
  SearchRunner* m_runner = nullptr;
  QTimer* m_poll = nullptr;
  QComboBox* m_criteria = nullptr;
  QComboBox* m_drive = nullptr;
  QTreeView* m_tree = nullptr;
  QFileSystemModel* m_fsModel = nullptr;
  QLabel* m_dirLabel = nullptr;
  QListWidget* m_files = nullptr;
  QWidget* m_criteriaArea = nullptr;
  QWidget* m_resultsArea = nullptr;
  QListWidget* m_found = nullptr;
  QLabel* m_count = nullptr;
  QPushButton* m_search = nullptr;
  QPushButton* m_add = nullptr;
  QPushButton* m_exit = nullptr;
  QLabel* m_status = nullptr;
  QString m_current;
  bool m_searching = false;
  bool m_cancelling = false;
  std::function<void(const QString&)> m_report;
};

}  // namespace tb
