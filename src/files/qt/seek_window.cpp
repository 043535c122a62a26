/*
 * Runs the search dialog: the constructor makes a SearchRunner and a poll timer, builds the
 * controls and opens the process's current folder. "&Search" either opens the highlighted folder
 * or starts the runner on the current folder with the model's pattern. The timer's Poll then moves
 * each batch of found paths into the results list and writes a progress line. The runner's
 * finished signal reaches SearchFinished, which drains the last batch, shows the outcome and turns
 * "&Search" into "&Reset". m_searching and m_cancelling are shared by these steps and decide which
 * of them may act or write the status line.
 */
#include "files/qt/seek_window.h"

#include <algorithm>

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "files/qt/search_runner.h"
#include "gui/message_box.h"

namespace tb {

namespace {
// Twips at 96 dpi: 15 to the pixel.
constexpr int kMinWidth = 6420 / 15;
// Each tick drains whatever the worker has found since the last one, so the results list grows in
// steps of about a tenth of a second.
constexpr int kPollMs = 100;

// The runner and the model take std::string paths in the local 8-bit file name encoding;
// QFile::decodeName and encodeName convert at the widget boundary in both directions.
QString FromLocal(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string ToLocal(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString Q(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

// BuildControls must run before SetDirectory, which uses the tree, the file system model, the
// drive box and the file list.
WinSeek::WinSeek(SeekModel& model, QWidget* parent) : QDialog(parent), m_model(model) {
  setObjectName("WinSeek");
  setWindowTitle(kSeekCaption);
  setModal(true);
  m_runner = new SearchRunner(this);
  connect(m_runner, &SearchRunner::finished, this, &WinSeek::SearchFinished);
  m_poll = new QTimer(this);
  m_poll->setInterval(kPollMs);
  connect(m_poll, &QTimer::timeout, this, &WinSeek::Poll);
  BuildControls();
  setMinimumWidth(kMinWidth);
  resize(kMinWidth + 40, 420);
  SetDirectory(QDir::currentPath());
}

// The walk is cancelled and waited for here, so it has ended before the dialog's children, the
// runner among them, are destroyed.
WinSeek::~WinSeek() {
  m_runner->Cancel();
  m_runner->Wait();
}

void WinSeek::BuildControls() {
  m_criteriaArea = new QWidget(this);
  m_criteriaArea->setObjectName("fraCriteria");
  m_criteria = new QComboBox(m_criteriaArea);
  m_criteria->setObjectName("Combo1");
  m_drive = new QComboBox(m_criteriaArea);
  m_drive->setObjectName("Drive1");
  // Drive roots are shown with native separators; SetDirectory converts them back before matching
  // them against the current folder.
  for (const QFileInfo& drive : QDir::drives()) m_drive->addItem(QDir::toNativeSeparators(drive.absoluteFilePath()));
  m_dirLabel = new QLabel(m_criteriaArea);
  m_dirLabel->setObjectName("lblDir");
  m_dirLabel->setTextFormat(Qt::PlainText);
  m_fsModel = new QFileSystemModel(this);
  // The tree holds folders and drives only; the files of the current folder are shown in the small
  // list below it.
  m_fsModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  m_fsModel->setRootPath(QString());
  m_tree = new QTreeView(m_criteriaArea);
  m_tree->setObjectName("Dir1");
  m_tree->setModel(m_fsModel);
  // The folders are read a level at a time: the current folder is brought into view again as each
  // of its parents arrives.
  connect(m_fsModel, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
    // A text-prefix test picks the loads that can lead to the current folder; the valid-index
    // check below decides whether it can be shown yet.
    if (!m_current.startsWith(loaded)) return;
    const QModelIndex index = m_fsModel->index(m_current);
    if (!index.isValid()) return;
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index, QAbstractItemView::PositionAtCenter);
  });
  m_tree->setHeaderHidden(true);
  // Only the name column stays visible; size, type and date columns are hidden.
  for (int c = 1; c < m_fsModel->columnCount(); ++c) m_tree->hideColumn(c);
  m_files = new QListWidget(m_criteriaArea);
  m_files->setObjectName("File1");
  m_files->setSelectionMode(QAbstractItemView::NoSelection);
  m_files->setMaximumHeight(90);
  auto* criteria = new QVBoxLayout(m_criteriaArea);
  criteria->setContentsMargins(0, 0, 0, 0);
  criteria->addWidget(m_criteria);
  criteria->addWidget(m_drive);
  criteria->addWidget(m_dirLabel);
  criteria->addWidget(m_tree, 1);
  criteria->addWidget(m_files);

  m_resultsArea = new QWidget(this);
  m_resultsArea->setObjectName("fraResults");
  m_found = new QListWidget(m_resultsArea);
  m_found->setObjectName("lstFoundFiles");
  m_found->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_found->setUniformItemSizes(true);
  auto* foundLabel = new QLabel("&Files Found:", m_resultsArea);
  foundLabel->setObjectName("lblFound");
  foundLabel->setBuddy(m_found);
  m_count = new QLabel("0", m_resultsArea);
  m_count->setObjectName("lblCount");
  auto* countRow = new QHBoxLayout;
  countRow->addWidget(foundLabel);
  countRow->addWidget(m_count);
  countRow->addStretch();
  auto* results = new QVBoxLayout(m_resultsArea);
  results->setContentsMargins(0, 0, 0, 0);
  results->addLayout(countRow);
  results->addWidget(m_found, 1);

  auto* areas = new QStackedWidget(this);
  areas->addWidget(m_criteriaArea);
  areas->addWidget(m_resultsArea);

  m_search = new QPushButton("&Search", this);
  m_search->setObjectName("cmdSearch");
  // Enter triggers "&Add", the default button; "&Search" and "E&xit" are not auto-default, so they
  // never take Enter over from it.
  m_search->setAutoDefault(false);
  m_add = new QPushButton("&Add", this);
  m_add->setObjectName("cmdAdd");
  m_add->setDefault(true);
  m_add->setEnabled(false);
  m_exit = new QPushButton("E&xit", this);
  m_exit->setObjectName("cmdExit");
  m_exit->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_search);
  buttons->addWidget(m_add);
  buttons->addWidget(m_exit);

  m_status = new QLabel(this);
  m_status->setObjectName("StatusBar1");
  m_status->setTextFormat(Qt::PlainText);
  m_status->setFrameShape(QFrame::StyledPanel);
  m_status->setMinimumWidth(1);  // long folder names never widen the window

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(areas, 1);
  layout->addLayout(buttons);
  layout->addWidget(m_status);

  // activated fires only on a user choice, not on setCurrentIndex, so Setup and Reset call
  // CriterionChosen themselves.
  connect(m_criteria, &QComboBox::activated, this, &WinSeek::CriterionChosen);
  connect(m_drive, &QComboBox::activated, this, &WinSeek::DriveChosen);
  connect(m_tree, &QTreeView::doubleClicked, this,
          [this](const QModelIndex& index) { SetDirectory(m_fsModel->filePath(index)); });
  connect(m_search, &QPushButton::clicked, this, &WinSeek::SearchClicked);
  connect(m_add, &QPushButton::clicked, this, &WinSeek::AddClicked);
  connect(m_exit, &QPushButton::clicked, this, &WinSeek::ExitClicked);
  connect(m_found, &QListWidget::itemSelectionChanged, this,
          [this] { m_add->setEnabled(!m_found->selectedItems().isEmpty()); });
}

// The model is set up first so Caption and Pattern already reflect the new kind when the first
// criterion is chosen.
void WinSeek::Setup(RememberedKind tag, const std::vector<std::string>& criteria) {
  m_model.Setup(tag, criteria);
  m_criteria->clear();
  for (const std::string& c : criteria) m_criteria->addItem(Q(c));
  m_criteria->setCurrentIndex(0);
  CriterionChosen(0);
}

void WinSeek::SetReader(const DirectoryReader* reader) { m_runner->SetReader(reader); }

bool WinSeek::Searching() const { return m_searching; }

// After Wait the queued finished signal has not been delivered yet, so SearchFinished is called
// here; when the signal arrives later, m_searching is false and it returns at once.
void WinSeek::WaitForSearch() {
  m_runner->Wait();
  if (m_searching) SearchFinished();
}

// A negative index means the box has no current item; the model is left as it is.
void WinSeek::CriterionChosen(int index) {
  if (index < 0) return;
  m_model.ChooseCriterion(static_cast<std::size_t>(index));
  setWindowTitle(Q(m_model.Caption()));
  RefreshFiles();
}

// The path is made absolute and cleaned, so relative input and "." or ".." parts all name one
// folder.
void WinSeek::SetDirectory(const QString& folder) {
  m_current = QDir::cleanPath(QDir(folder).absolutePath());
  const QModelIndex index = m_fsModel->index(m_current);
  if (index.isValid()) {
    m_tree->setCurrentIndex(index);
    m_tree->expand(index);
    m_tree->scrollTo(index, QAbstractItemView::PositionAtCenter);
  }
  m_dirLabel->setText(QDir::toNativeSeparators(m_current));
  // The drive box shows the drive the folder lies on.
  int best = -1, bestLength = -1;
  // The longest matching drive prefix wins, compared without case: for "C:/Data/x" the drive "C:/"
  // matches with length 3.
  for (int i = 0; i < m_drive->count(); ++i) {
    const QString drive = QDir::fromNativeSeparators(m_drive->itemText(i));
    if (m_current.startsWith(drive, Qt::CaseInsensitive) && drive.size() > bestLength) {
      best = i;
      bestLength = static_cast<int>(drive.size());
    }
  }
  if (best >= 0) m_drive->setCurrentIndex(best);
  RefreshFiles();
}

// Only the tree's selection moves; m_current stays until a search or a double click opens the
// folder.
void WinSeek::Highlight(const QString& folder) {
  const QModelIndex index = m_fsModel->index(QDir::cleanPath(QDir(folder).absolutePath()));
  if (index.isValid()) m_tree->setCurrentIndex(index);
}

// Without a selection in the tree, the current folder counts as highlighted, so SearchClicked
// starts the search at once.
QString WinSeek::HighlightedFolder() const {
  const QModelIndex index = m_tree->currentIndex();
  if (!index.isValid()) return m_current;
  return QDir::cleanPath(m_fsModel->filePath(index));
}

// An unreadable drive leaves the folder as it was; calling SetDirectory again recomputes the drive
// box index, moving it back to the current folder's drive.
void WinSeek::DriveChosen(int index) {
  const QString drive = m_drive->itemText(index);
  if (QDir(drive).isReadable()) {
    SetDirectory(drive);
  } else {
    SetDirectory(m_current);  // the box returns to the tree's drive
  }
}

// Lists the current folder's files that match the model's pattern, hidden and system files
// included, sorted by name.
void WinSeek::RefreshFiles() {
  m_files->clear();
  if (m_current.isEmpty()) return;
  const QStringList names =
      QDir(m_current).entryList({Q(m_model.Pattern())}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  m_files->addItems(names);
}

void WinSeek::ShowResults(bool results) {
  // The stacked widget took both areas as children in BuildControls, so it is found as the
  // criteria area's parent.
  auto* areas = qobject_cast<QStackedWidget*>(m_criteriaArea->parentWidget());
  areas->setCurrentWidget(results ? m_resultsArea : m_criteriaArea);
}

void WinSeek::SetStatus(const QString& text) { m_status->setText(text); }

// The "&Reset" caption marks a finished search, so the same button either resets or searches;
// clicks while a walk runs are ignored.
void WinSeek::SearchClicked() {
  if (m_searching) return;
  if (m_search->text() == "&Reset") {
    Reset();
    return;
  }
  SetStatus(kSearchingStatus);
  const QString highlighted = HighlightedFolder();
  if (highlighted != m_current) {
    // The highlighted folder is opened; the next "&Search" starts there.
    SetDirectory(highlighted);
    return;
  }
  ShowResults(true);
  m_exit->setText("Cancel");
  m_search->setEnabled(false);
  // The flags are set before Start so a Poll or SearchFinished that follows sees a running search.
  m_searching = true;
  m_cancelling = false;
  m_runner->Start(ToLocal(m_current), m_model.Pattern());
  m_poll->start();
}

// Found paths are taken every tick, even while cancelling, so nothing the worker reported is lost.
void WinSeek::Poll() {
  SearchRunner::Batch batch = m_runner->Take();
  if (!batch.found.empty()) {
    QStringList items;
    items.reserve(static_cast<qsizetype>(batch.found.size()));
    for (const std::string& path : batch.found) items << FromLocal(path);
    m_found->addItems(items);
    m_count->setText(QString::number(m_found->count()));
  }
  // While cancelling or after the search ended no progress line is written, so the cleared or
  // final status is not overwritten.
  if (!m_searching || m_cancelling) return;
  const QString line = QString(kSearchingStatus) + " " + QString::number(batch.progress.foldersRead) +
                       " folders, " + QString::number(m_found->count()) + " found: ";
  const QString folder = QDir::toNativeSeparators(FromLocal(batch.progress.folder));
  // The folder gets the status width left after the fixed text minus a 12-pixel margin, but at
  // least 40 pixels: a 500-pixel label with 300 pixels of text leaves 188 pixels, and a longer
  // folder is cut in the middle.
  const int room = std::max(40, m_status->width() - m_status->fontMetrics().horizontalAdvance(line) - 12);
  SetStatus(line + m_status->fontMetrics().elidedText(folder, Qt::ElideMiddle, room));
}

// Both the queued finished signal and WaitForSearch can arrive here; the m_searching guard lets
// only the first one act.
void WinSeek::SearchFinished() {
  if (!m_searching) return;
  m_cancelling = true;  // the last poll adds the last files, not a progress line
  Poll();
  m_cancelling = false;
  m_exit->setText("E&xit");
  m_poll->stop();
  m_searching = false;
  // The worker stores the result under the lock before its thread ends, so it is complete once
  // finished has been delivered.
  const SearchResult& result = m_runner->Result();
  // The folder's file list is read again so it reflects the disk as it is after the walk.
  RefreshFiles();
  m_search->setText("&Reset");
  m_search->setEnabled(true);
  m_search->setFocus();
  SetStatus(Q(SeekModel::FinishedStatus(static_cast<std::size_t>(m_found->count()), result.foldersSkipped,
                                        result.cancelled)));
  // A full result is reported after the status is set, so the outcome line is already visible
  // behind the report.
  if (result.full) {
    if (m_report) m_report(kListFullMessage);
    else MessageBox::Show(this, kListFullMessage);
  }
  emit searchEnded();
}

// While a walk runs the button only cancels and the dialog stays open; m_cancelling keeps Poll
// from writing progress until SearchFinished shows the outcome.
void WinSeek::ExitClicked() {
  if (m_searching) {
    m_cancelling = true;
    m_runner->Cancel();
    SetStatus(QString());
    return;
  }
  SetStatus(QString());
  accept();
}

void WinSeek::reject() {
  // Escape while a search runs cancels it, as the button does.
  if (m_searching) {
    ExitClicked();
    return;
  }
  QDialog::reject();
}

// Closing during a walk cancels it and waits synchronously, so the outcome is processed before the
// dialog closes.
void WinSeek::closeEvent(QCloseEvent* event) {
  if (m_searching) {
    m_runner->Cancel();
    WaitForSearch();
  }
  QDialog::closeEvent(event);
}

// Returns to the criteria area at the process's current folder with the first criterion chosen, as
// after Setup.
void WinSeek::Reset() {
  m_found->clear();
  m_count->setText("0");
  m_searching = false;
  ShowResults(false);
  m_search->setText("&Search");
  m_exit->setText("E&xit");
  SetDirectory(QDir::currentPath());
  m_add->setEnabled(false);
  if (m_criteria->count() > 0) {
    m_criteria->setCurrentIndex(0);
    CriterionChosen(0);
  }
}

// selectedItems follows the order of selection, so rows are sorted to hand the paths over in list
// order: with rows 5 and 2 selected and row 5 current, paths are row 2 then row 5, and row 5's
// path is focused.
void WinSeek::AddClicked() {
  const QList<QListWidgetItem*> selected = m_found->selectedItems();
  if (selected.isEmpty()) return;
  std::vector<std::pair<int, std::string>> rows;
  for (QListWidgetItem* item : selected) rows.emplace_back(m_found->row(item), ToLocal(item->text()));
  std::sort(rows.begin(), rows.end());
  std::vector<std::string> paths;
  for (auto& r : rows) paths.push_back(std::move(r.second));
  std::optional<std::string> focused;
  if (QListWidgetItem* current = m_found->currentItem(); current && current->isSelected())
    focused = ToLocal(current->text());
  else
    focused = paths.front();
  m_model.Add(paths, focused);
  emit added();
}

}  // namespace tb
