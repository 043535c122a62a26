// The librarian window's commands: menus, loading and saving, the grids' clicks, drops and rows.
#include <QAction>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>

#include "library/qt/library_history.h"
#include <QMimeData>

#include "library/library_lists.h"
#include "library/qt/librarian_window.h"
#include "library/qt/library_grid_view.h"
#include "library/qt/library_table_model.h"

namespace tb {

namespace {
// The span points into the QByteArray's storage and is valid only while that array lives and is
// unchanged.
std::span<const Byte> AsBytes(const QByteArray& a) {
  return {reinterpret_cast<const Byte*>(a.constData()), static_cast<std::size_t>(a.size())};
}
}  // namespace

void LibrarianWindow::BuildMenus() {
  // The effect librarian gets no Load From Bank submenu, so m_topOffspring is set only for the
  // other kinds.
  const bool effects = m_lib.Kind() == LibraryKind::Effect;
  QMenu* file = menuBar()->addMenu("&File");
  file->addAction("&New", this, &LibrarianWindow::NewLibrary);
  file->addAction("&Load Library", QKeySequence("Ctrl+O"), this, &LibrarianWindow::LoadLibrary);
  file->addAction("03W File List", this, [this] {
    if (!AskToSave()) return;
    if (m_links.showFileList) m_links.showFileList(ListTag(m_lib.Kind()));
  });
  if (!effects) {
    QMenu* fromBank = file->addMenu("Load From Bank");
    fromBank->addAction("Bank A", this, [this] { LoadFromBank(kBankA); });
    // Bank G is listed but always disabled and has no command.
    fromBank->addAction("Bank G")->setEnabled(false);
    fromBank->addAction("Bank C", this, [this] { LoadFromBank(kBankC); });
    fromBank->addAction("Bank D", this, [this] { LoadFromBank(kBankD); });
    m_topOffspring = fromBank->addAction("&Top Off-Spring", this, &LibrarianWindow::AddTopOffspring);
    // The enabled state is decided each time the File menu opens: only in the program librarian
    // and only when the best-offspring link exists and returns something.
    connect(file, &QMenu::aboutToShow, this, [this] {
      const bool any = m_lib.Kind() == LibraryKind::Program && m_links.bestOffspring && !m_links.bestOffspring().empty();
      m_topOffspring->setEnabled(any);
    });
  }
  file->addAction("Save", QKeySequence("Ctrl+S"), this, &LibrarianWindow::Save);
  file->addAction("&Save Library As...", QKeySequence("Ctrl+A"), this, &LibrarianWindow::SaveAs);
  file->addAction("&Display In Patch View", this, &LibrarianWindow::DisplayInPatchView);
  file->addAction("&Exit", this, &QWidget::hide);

  m_editMenu = menuBar()->addMenu("&Edit");
  m_copy = m_editMenu->addAction("&Copy", QKeySequence("Ctrl+C"), this, &LibrarianWindow::CopyRows);
  m_paste = m_editMenu->addAction("&Paste Add", QKeySequence("Ctrl+V"), this, &LibrarianWindow::PasteAddClipboard);
  m_cut = m_editMenu->addAction("C&ut", QKeySequence("Ctrl+X"), this, &LibrarianWindow::CutRows);
  m_delete = m_editMenu->addAction("&Delete", QKeySequence("Shift+Del"), this, &LibrarianWindow::DeleteRows);
  m_sort = m_editMenu->addAction("Sort", this, &LibrarianWindow::Sort);
  m_editMenu->addSeparator();
  m_editMenu->addAction("Find D&uplicates", this, &LibrarianWindow::FindDuplicates);
  connect(m_editMenu, &QMenu::aboutToShow, this, &LibrarianWindow::EditMenuOpening);
  // The menu shows what is offered while it is open; the keys always reach the commands, which
  // look at the clipboard, the focus and the selection of the moment themselves.
  connect(m_editMenu, &QMenu::aboutToHide, this, [this] {
    for (QAction* a : {m_copy, m_paste, m_cut, m_delete, m_sort}) a->setEnabled(true);
  });

  // The Show Files toggle exists only when the window was built with a file pane.
  if (m_filePane) {
    m_showFiles = menuBar()->addAction("&Show Files");
    m_showFiles->setCheckable(true);
    m_showFiles->setChecked(true);
    connect(m_showFiles, &QAction::triggered, this, &LibrarianWindow::ShowFiles);
  }
}

void LibrarianWindow::EditMenuOpening() {
  // With the source pane focused, only Copy is offered, and only when that pane has a current row;
  // the source pane is never edited.
  if (m_sourceFocused) {
    m_copy->setEnabled(m_source->currentIndex().isValid());
    for (QAction* a : {m_paste, m_cut, m_delete, m_sort}) a->setEnabled(false);
    return;
  }
  const bool row = m_grid->currentIndex().isValid();
  m_paste->setEnabled(m_lib.CanPaste());
  m_copy->setEnabled(row);
  m_cut->setEnabled(row);
  m_delete->setEnabled(row);
  m_sort->setEnabled(true);
}

bool LibrarianWindow::Renaming() const { return m_grid->Renaming() || m_source->Renaming(); }

// Rows without an entry give a negative position. That maps to the end of the list, so pastes with
// no usable current row append.
std::size_t LibrarianWindow::CurrentPosition() const {
  const long long p = m_gridModel->EntryAt(m_grid->currentIndex().row());
  return p < 0 ? m_lib.Entries().Count() : static_cast<std::size_t>(p);
}

std::vector<std::size_t> LibrarianWindow::SelectedPositions(bool source) const {
  const LibraryGridView* view = source ? m_source : m_grid;
  const LibraryTableModel* model = source ? m_sourceModel : m_gridModel;
  std::vector<std::size_t> out;
  // Rows that map to no entry are dropped, so the result can be shorter than the selection.
  for (const int row : view->SelectedRows())
    if (const long long p = model->EntryAt(row); p >= 0) out.push_back(static_cast<std::size_t>(p));
  return out;
}

bool LibrarianWindow::AskToSave(bool canCancel) {
  // Nothing to ask when the list is unchanged or no dialog is wired in; the caller goes ahead.
  if (!m_lib.Entries().Changed() || !m_dialogs.askSave) return true;
  const QString caption = LibraryTitle(m_lib.Kind());
  switch (m_dialogs.askSave(this, caption, "Save? " + windowTitle(), canCancel)) {
    // If saving fails or is cancelled, the caller stops only when cancelling was allowed.
    // Otherwise it goes ahead anyway and the changes are lost.
    case LibrarianDialogs::Answer::Save: return Save() || !canCancel;
    case LibrarianDialogs::Answer::DontSave: return true;
    case LibrarianDialogs::Answer::Cancel: return false;
  }
  return false;
}

void LibrarianWindow::NewLibrary() {
  if (Renaming() || !AskToSave()) return;
  m_lib.NewLibrary();
  RefreshGrids();
}

void LibrarianWindow::LoadLibrary() {
  if (Renaming() || !AskToSave()) return;
  const QString path = ChooseFile(false, m_look.loadTitle, m_look.loadFilter, QString::fromStdString(m_lib.Folder()));
  if (path.isEmpty()) return;
  const LoadOutcome outcome = m_lib.LoadFromUser(path.toStdString());
  RefreshGrids();
  Tell(outcome.message);
}

void LibrarianWindow::Load_Lib_Files(const QString& path) {
  if (Renaming() || !AskToSave()) return;
  const LoadOutcome outcome = m_lib.LoadLibFile(path.toStdString());
  // A library opened from a list file starts unchanged, whatever LoadLibFile left in Changed.
  if (outcome.loaded) m_lib.Entries().SetChanged(false);
  RefreshGrids();
  Tell(outcome.message);
}

void LibrarianWindow::LoadFromBank(int bank) {
  if (Renaming()) return;
  const Bank& records = m_lib.Kind() == LibraryKind::Combi ? m_session.store.CombiBank(bank) : m_session.store.ProgramBank(bank);
  // An empty bank returns before the save question, so the user is never asked to save for a load
  // that would do nothing.
  if (records.empty() || !AskToSave()) return;
  m_lib.LoadFromBank(bank);
  RefreshGrids();
}

void LibrarianWindow::AddTopOffspring() {
  if (!m_links.bestOffspring) return;
  Bytes all;
  for (const Bytes& kid : m_links.bestOffspring())
    if (kid.size() == m_lib.Entries().EntrySize()) all.insert(all.end(), kid.begin(), kid.end());
  m_lib.AppendEntries(all);
  RefreshGrids();
}

bool LibrarianWindow::Save() {
  // A library without a usable name goes through Save As, and the result of that is returned.
  if (m_lib.NeedsSaveName()) return SaveAs();
  if (auto error = m_lib.SaveLibrary()) {
    Tell("The library could not be saved: " + *error);
    return false;
  }
  UpdateCaption();
  return true;
}

bool LibrarianWindow::SaveAs() {
  QString path = ChooseFile(true, m_look.saveTitle, m_look.saveFilter, QString::fromStdString(m_lib.Folder()));
  if (path.isEmpty()) return false;
  const QString extension = QString(".") + LibraryExtension(m_lib.Kind());
  // The kind's extension is added unless already there in any case. For example, "mine" becomes
  // "mine.3pl", while "MINE.3PL" stays as it is.
  if (!path.endsWith(extension, Qt::CaseInsensitive)) path += extension;
  if (auto error = m_lib.SaveLibraryAs(path.toStdString())) {
    Tell("The library could not be saved: " + *error);
    return false;
  }
  UpdateCaption();
  return true;
}

void LibrarianWindow::ShowSourceBank(int bank, bool combiBank) {
  if (!m_lib.ShowSourceBank(bank, combiBank)) return;
  UpdateSourcePane();
}

void LibrarianWindow::InsertSourceFromFile(const QString& path) {
  const LoadOutcome outcome = m_lib.InsertSourceFromFile(path.toStdString());
  UpdateSourcePane();
  Tell(outcome.message);
}

void LibrarianWindow::PasteAdd(const Bytes& entries) {
  // The history step is named before the edit it describes is made.
  m_history->Name(QStringLiteral("Paste Add"));
  const std::size_t current = m_lib.PasteAdd(CurrentPosition(), entries);
  m_gridModel->Refresh();
  // The returned position is made current in column 1. If the filter hides that entry, RowOf gives
  // a negative row and the current row stays as it was.
  if (const int row = m_gridModel->RowOf(current); row >= 0) m_grid->setCurrentIndex(m_gridModel->index(row, 1));
}

void LibrarianWindow::CopyRows() {
  if (Renaming()) return;
  const bool source = m_sourceFocused;
  const LibraryGridView* view = source ? m_source : m_grid;
  const long long current = (source ? m_sourceModel : m_gridModel)->EntryAt(view->currentIndex().row());
  // Copy needs a current row with an entry; the current position goes with the selection to
  // CopyRows.
  if (current < 0) return;
  m_lib.CopyRows(source, static_cast<std::size_t>(current), SelectedPositions(source));
}

void LibrarianWindow::PasteAddClipboard() {
  if (Renaming() || m_sourceFocused || !m_lib.CanPaste()) return;
  m_history->Name(QStringLiteral("Paste Add"));
  const std::size_t current = m_lib.PasteAddClipboard(CurrentPosition());
  m_gridModel->Refresh();
  if (const int row = m_gridModel->RowOf(current); row >= 0) m_grid->setCurrentIndex(m_gridModel->index(row, 1));
}

void LibrarianWindow::CutRows() {
  if (Renaming() || m_sourceFocused) return;
  // Delete then names its own step "Delete"; the name "Cut" is given after it, so it is the last
  // one applied.
  CopyRows();
  DeleteRows();
  m_history->Name(QStringLiteral("Cut"));
}

void LibrarianWindow::DeleteRows() {
  if (Renaming() || m_sourceFocused || !m_grid->currentIndex().isValid()) return;
  const int row = m_grid->currentIndex().row();
  m_history->Name(QStringLiteral("Delete"));
  m_lib.DeleteRows(SelectedPositions(false));
  m_gridModel->Refresh();
  const int rows = m_gridModel->rowCount();
  // The same row number stays current, clamped to the new end. For example, current row 9 with 8
  // rows left becomes row 7.
  if (rows > 0) m_grid->setCurrentIndex(m_gridModel->index(std::min(row, rows - 1), 1));
}

void LibrarianWindow::Sort() {
  if (Renaming()) return;
  // Sorting goes through the model by its Name column rather than straight to the library.
  m_gridModel->sort(m_gridModel->ColumnOf(LibraryTableModel::Column::Name), Qt::AscendingOrder);
}

void LibrarianWindow::FindDuplicates() {
  const DuplicateMarks& marks = m_gridModel->MarkDuplicates();
  // For example, 4 marked entries in 2 groups give "4 entries in 2 groups are alike apart from
  // their names."
  const QString text = marks.groups == 0
                           ? QStringLiteral("No entries are alike apart from their names.")
                           : QStringLiteral("%1 entries in %2 %3 alike apart from their names.")
                                 .arg(marks.marked)
                                 .arg(marks.groups)
                                 .arg(marks.groups == 1 ? "group are" : "groups are");
  m_marksLabel->setText(text);
  Relayout();  // the note takes the lines it needs under the grid
  m_session.SetStatus(kStatMain, " " + text.toStdString());
  // Scrolls to the first marked entry in list order. If the filter hides it, nothing scrolls and
  // the search does not move on to the next marked entry.
  for (std::size_t p = 0; p < marks.group.size(); ++p)
    if (marks.group[p] != 0) {
      if (const int row = m_gridModel->RowOf(p); row >= 0) m_grid->scrollTo(m_gridModel->index(row, 1));
      break;
    }
}

void LibrarianWindow::DisplayInPatchView() {
  if (m_links.showPatchView) m_links.showPatchView(m_look.patchViewKind, windowTitle(), m_lib.Entries().Entries());
}

void LibrarianWindow::GridClicked(bool source, const QModelIndex& index) {
  const LibraryTableModel* model = source ? m_sourceModel : m_gridModel;
  const Library& list = source ? m_lib.Source() : m_lib.Entries();
  const long long p = model->EntryAt(index.row());
  if (p < 0) return;
  const auto entry = list.Entry(static_cast<std::size_t>(p));
  // For effect entries, the labels update on any click, not just on the send column.
  if (m_lib.Kind() == LibraryKind::Effect) ShowEffectLabels(entry);
  const auto kind = model->Columns()[static_cast<std::size_t>(index.column())].kind;
  if (kind == LibraryTableModel::Column::Send) {
    // The source pane's effects never go out in multi mode.
    if (source && m_lib.Kind() == LibraryKind::Effect && m_session.DeviceMode == kModeMulti) return;
    SendEntry(entry);
  } else if (kind == LibraryTableModel::Column::Write && !source) {
    SendEntry(entry);
    if (m_links.openWriteDialog) m_links.openWriteDialog();
    // A written slot shows its new name in the pane.
    if (m_lib.SourceKind() >= kBankA && m_lib.SourceKind() < kSourceFile) ShowSourceBank(m_lib.SourceKind());
  }
}

void LibrarianWindow::SendEntry(std::span<const Byte> entry) {
  const Bytes copy(entry.begin(), entry.end());  // the list may change under the editors' refresh
  m_lib.SendEntry(copy);
  if (m_lib.Kind() == LibraryKind::Program && m_links.refreshProgramEditor) m_links.refreshProgramEditor();
  if (m_lib.Kind() == LibraryKind::Combi && m_links.refreshCombiEditor) m_links.refreshCombiEditor();
}

void LibrarianWindow::ShowEffectLabels(std::span<const Byte> entry) {
  const EffectEntryNames names = NamesOfEffectEntry(entry);
  // The type names are trimmed of blanks; the placement name is shown as given.
  m_fxLabels[0]->setText(QString::fromStdString(names.type1).trimmed());
  m_fxLabels[1]->setText(QString::fromStdString(names.type2).trimmed());
  m_fxLabels[2]->setText(QString::fromStdString(names.placement));
}

void LibrarianWindow::Swap(int fromRow, int toRow) {
  const long long a = m_gridModel->EntryAt(fromRow);
  const long long b = m_gridModel->EntryAt(toRow);
  if (a < 0 || b < 0) return;
  if (m_lib.SwapEntries(static_cast<std::size_t>(a), static_cast<std::size_t>(b))) m_gridModel->Refresh();
  // The drop row becomes current even when the swap changed nothing.
  m_grid->setCurrentIndex(m_gridModel->index(toRow, 0));
}

void LibrarianWindow::SwapHover(int fromRow, int toRow) {
  const long long a = m_gridModel->EntryAt(fromRow);
  const long long b = m_gridModel->EntryAt(toRow);
  // A hover over a row without an entry clears the status line instead of showing a stale pair.
  if (a < 0 || b < 0) {
    m_session.SetStatus(kStatMain, "");
    return;
  }
  m_session.SetStatus(kStatMain, " " + RecordTextToUtf8(m_lib.Entries().DisplayNameAt(static_cast<std::size_t>(a))) +
                                     " <-> " + RecordTextToUtf8(m_lib.Entries().DisplayNameAt(static_cast<std::size_t>(b))));
}

void LibrarianWindow::RecordsDropped(const QByteArray& records) {
  // Only a positive whole multiple of the entry size is taken. Anything else gives the "nothing
  // loaded" message and leaves the list unchanged.
  if (!AcceptsRecords(m_lib.Kind(), static_cast<std::size_t>(records.size()))) {
    Tell(NothingLoadedText(m_lib.Kind()));
    return;
  }
  const auto bytes = AsBytes(records);
  PasteAdd(Bytes(bytes.begin(), bytes.end()));
}

void LibrarianWindow::FileChosenInPane(const QModelIndex& index) {
  if (Renaming() || !AskToSave()) return;
  const QString path = m_files->filePath(index);
  const QFileInfo info(path);
  // The chosen file's time and size are shown before it is loaded, so they show even when the load
  // is refused.
  m_session.SetStatus(kStatMain, " " + info.lastModified().toString("yyyy-MM-dd hh:mm:ss").toStdString() +
                                     "  Size: " + std::to_string(info.size()) + " bytes");
  const LoadOutcome outcome = m_lib.LoadFromUser(path.toStdString());
  RefreshGrids();
  Tell(outcome.message);
}

bool LibrarianWindow::eventFilter(QObject* watched, QEvent* event) {
  // A double-click on any of the three effect labels opens the effects view. The event is still
  // passed on to the base filter, not consumed.
  if (event->type() == QEvent::MouseButtonDblClick && m_links.showEffects)
    for (QLabel* label : m_fxLabels)
      if (watched == label) m_links.showEffects();
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace tb
