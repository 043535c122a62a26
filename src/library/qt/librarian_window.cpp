/*
 * Builds a librarian window: two table models over the library's entries and its source, their
 * grid views, the list header with the name filter, an optional file pane, and the bank panel. The
 * parts are placed by hand in Relayout. Every change to the library grid's model is passed to the
 * window's LibraryHistory as a possible undo step, and changes to either model refit the columns.
 * Dialogs go through the replaceable m_dialogs hooks. Closing only hides the window, and Unload
 * saves the list file and clears the session's open flag that Open and the constructor set.
 */
#include "library/qt/librarian_window.h"

#include "library/qt/library_history.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QUndoStack>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

#include "gui/message_box.h"
#include "library/librarian_layout.h"
#include "library/qt/library_grid_view.h"
#include "library/qt/library_table_model.h"
#include "library/qt/source_label.h"
#include "perform/qt/keyboard_filter.h"

namespace tb {

namespace {
// Initial height in pixels; Relayout then raises it to the librarian's minimum height if it is
// smaller.
constexpr int kStartHeight = 520;
constexpr int kTwips = 15;  // twips to a pixel at 100 %

// The rename box `ReText`: a name box of the name's length over the name cell.
class RenameDelegate : public QStyledItemDelegate {
 public:
  // The maximum length comes from NameLength for the library's kind, so a typed name can never
  // exceed what an entry holds.
  RenameDelegate(int maxLength, QObject* parent) : QStyledItemDelegate(parent), m_maxLength(maxLength) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* box = new QLineEdit(parent);
    box->setObjectName("ReText");
    box->setMaxLength(m_maxLength);
    KeyboardFilter::markNameBox(box);
    return box;
  }
  // Trailing spaces the stored name carries are dropped, so "Piano   " opens as "Piano". The whole
  // text is selected so that typing replaces it.
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* box = static_cast<QLineEdit*>(editor);
    QString text = index.data(Qt::EditRole).toString();
    while (text.endsWith(' ')) text.chop(1);
    box->setText(text);
    box->selectAll();
  }

 private:
  int m_maxLength;
};

// An empty byte array, such as from an empty selection, gives no payload (nullptr) rather than
// mime data holding zero bytes.
QMimeData* RecordsPayload(const char* mime, QByteArray bytes) {
  if (bytes.isEmpty()) return nullptr;
  auto* data = new QMimeData;
  data->setData(mime, bytes);
  return data;
}

QByteArray ToBytes(std::span<const Byte> data) {
  return QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
}
}  // namespace

// These are the default hooks; the window calls only through m_dialogs, so other hooks can take
// their place.
LibrarianDialogs LibrarianDialogs::Standard() {
  LibrarianDialogs d;
  d.chooseFile = [](QWidget* parent, bool save, const QString& title, const QString& filter, const QString& folder) {
    return save ? QFileDialog::getSaveFileName(parent, title, folder, filter)
                : QFileDialog::getOpenFileName(parent, title, folder, filter);
  };
  // Returns Save, DontSave or Cancel. When canCancel is false there is no Cancel button, and any
  // answer other than Save, such as closing the box, counts as DontSave.
  d.askSave = [](QWidget* parent, const QString& caption, const QString& text, bool canCancel) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent);
    box.addButton(QMessageBox::Save);
    box.addButton(QMessageBox::Discard)->setText("Don't save");
    if (canCancel) box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Save);
    QApplication::beep();
    const int answer = box.exec();
    if (answer == QMessageBox::Save) return Answer::Save;
    if (answer == QMessageBox::Discard || !canCancel) return Answer::DontSave;
    return Answer::Cancel;
  };
  d.tell = [](QWidget* parent, const QString& text) { MessageBox::Show(parent, text); };
  return d;
}

// The order of the steps matters. The list file is read before the file pane exists, the pane
// folder is set only after BuildFilePane, and ConnectGrids runs after every widget it wires has
// been created.
LibrarianWindow::LibrarianWindow(Session& session, Librarian& librarian, LibrarianLinks links, QWidget* parent)
    : QMainWindow(parent),
      m_session(session),
      m_lib(librarian),
      m_look(LookOf(librarian.Kind())),
      m_links(std::move(links)),
      m_dialogs(LibrarianDialogs::Standard()) {
  setObjectName(m_look.objectName);
  setWindowFlag(Qt::Window);
  const bool effects = m_lib.Kind() == LibraryKind::Effect;

  // The list file: its lines are the remembered list; its first line the file pane's folder.
  const QString firstLine = QString::fromStdString(m_lib.ReadList());
  // Unload sets this back to 0.
  m_session.WindowOpen[m_look.windowId] = 1;
  // An empty library folder falls back to the process's current directory.
  if (m_lib.Folder().empty()) m_lib.SetFolder(QDir::currentPath().toStdString());

  m_gridModel = new LibraryTableModel(m_lib.Entries(), m_look.gridColumns, this);
  m_sourceModel = new LibraryTableModel(m_lib.Source(), m_look.sourceColumns, this);
  m_grid = new LibraryGridView("GridX", this);
  m_source = new LibraryGridView("GridY", this);
  m_grid->setModel(m_gridModel);
  m_source->setModel(m_sourceModel);
  // Fits the columns before anything is placed, because the start width below reads m_gridTwips.
  FitColumns();
  const int nameLength = static_cast<int>(NameLength(m_lib.Kind()));
  m_grid->setItemDelegateForColumn(m_gridModel->ColumnOf(LibraryTableModel::Column::Name),
                                   new RenameDelegate(nameLength, this));
  // The effect source grid has a ShortName column in place of Name, so only the other kinds can
  // rename in the source.
  if (!effects)
    m_source->setItemDelegateForColumn(m_sourceModel->ColumnOf(LibraryTableModel::Column::Name),
                                       new RenameDelegate(nameLength, this));
  // The step is named before the library changes, so the history check the change triggers is
  // labelled "Rename". These lambdas run only on user edits, after m_history is created below.
  m_gridModel->SetRenamer([this](std::size_t i, const std::string& text) {
    m_history->Name(QStringLiteral("Rename"));
    m_lib.RenameEntry(i, text);
  });
  m_gridModel->SetSorter([this] {
    m_history->Name(QStringLiteral("Sort"));
    m_lib.SortEntries();
  });
  // Every change the grid shows may be an edit of the library: a step of the window's own undo.
  m_history = new LibraryHistory(m_lib.Entries(), [this] { RefreshGrids(); }, this);
  // The undo stack is published as a dynamic property of the window, for code that finds it by
  // that name.
  setProperty("tbUndoStack", QVariant::fromValue<QObject*>(m_history->Stack()));
  // Only the library grid's model feeds the history, so showing another bank or file in the source
  // pane never becomes an undo step.
  connect(m_gridModel, &QAbstractItemModel::modelReset, m_history, &LibraryHistory::CheckLater);
  connect(m_gridModel, &QAbstractItemModel::layoutChanged, m_history, &LibraryHistory::CheckLater);
  connect(m_gridModel, &QAbstractItemModel::dataChanged, m_history, &LibraryHistory::CheckLater);
  connect(m_gridModel, &QAbstractItemModel::rowsInserted, m_history, &LibraryHistory::CheckLater);
  connect(m_gridModel, &QAbstractItemModel::rowsRemoved, m_history, &LibraryHistory::CheckLater);
  // Both models feed RowsChanged, which keeps the marks line current and refits the columns.
  for (QAbstractItemModel* model : {static_cast<QAbstractItemModel*>(m_gridModel), static_cast<QAbstractItemModel*>(m_sourceModel)}) {
    connect(model, &QAbstractItemModel::modelReset, this, &LibrarianWindow::RowsChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, &LibrarianWindow::RowsChanged);
    connect(model, &QAbstractItemModel::dataChanged, this, &LibrarianWindow::RowsChanged);
    connect(model, &QAbstractItemModel::rowsInserted, this, &LibrarianWindow::RowsChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &LibrarianWindow::RowsChanged);
  }

  // The parts are placed by the layout rules (Relayout), not by a layout manager.
  auto* central = new QWidget(this);
  if (m_look.filePattern) BuildFilePane(central);

  // The label and the filter share a box layout whose direction StackListHeader switches between
  // one row and two. The filter takes the spare width (stretch 1).
  m_listHeader = new QWidget(central);
  auto* filterRow = new QHBoxLayout(m_listHeader);
  filterRow->setContentsMargins(0, 0, 0, 0);
  auto* listLabel = new QLabel(m_look.listLabel, m_listHeader);
  listLabel->setObjectName("Label1");
  m_filter = new QLineEdit(m_listHeader);
  m_filter->setObjectName("LibFilter");
  m_filter->setPlaceholderText("Filter by name");
  m_filter->setClearButtonEnabled(true);
  KeyboardFilter::markNameBox(m_filter);
  filterRow->addWidget(listLabel);
  filterRow->addWidget(m_filter, 1);
  // The grids were created with the window as parent and are moved under the central widget here,
  // as is the bank panel below.
  m_grid->setParent(central);
  m_marksLabel = new QLabel(central);
  m_marksLabel->setObjectName("MarksLabel");
  m_marksLabel->setWordWrap(true);

  m_sourceLabel = new SourceLabel(central);
  m_sourceLabel->setText(m_look.sourceLabel);
  m_source->setParent(central);
  m_bankPanel = BuildBankPanel();
  m_bankPanel->setParent(central);
  setCentralWidget(central);
  BuildMenus();
  ConnectGrids();
  // Only the combination librarian takes files dropped outside its grids.
  setAcceptDrops(m_lib.Kind() == LibraryKind::Combi);
  if (m_look.filePattern) {
    // The folder is the list file's first line, or the session's data folder if that line is
    // empty. A path that is not a folder is replaced by its containing folder, so "/x/y/a.3pl"
    // becomes "/x/y". An unreadable folder leaves the pane unchanged.
    const QString folder = firstLine.isEmpty() ? QString::fromStdString(m_session.DataDir().string()) : firstLine;
    SetPaneFolder(QFileInfo(folder).isDir() ? QFileInfo(folder).absoluteFilePath() : QFileInfo(folder).absolutePath());
  }
  // Program and combination windows open with bank A in the source pane; the effect window opens
  // with its source as it stands.
  if (!effects) m_lib.ShowSourceBank(kBankA);
  UpdateSourcePane();
  RefreshGrids();
  UpdateCaption();
  // Effects start with the description column of the look; the others take the width of their grids.
  const int startWidth = effects ? (EffectLibrarianWidth(m_gridTwips[1], m_bankPanel->sizeHint().width() * kTwips) + kTwips / 2) / kTwips
                                 : width();
  resize(startWidth, kStartHeight);
  Relayout();
}

LibrarianWindow::~LibrarianWindow() = default;

QWidget* LibrarianWindow::BuildBankPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("BkPanel");
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(3);
  const bool effects = m_lib.Kind() == LibraryKind::Effect;
  const std::array<int, 3> banks = {kBankA, kBankC, kBankD};
  const std::array<const char*, 3> captions = {"A", "C", "D"};
  const std::array<const char*, 3> tips = {"Bank A", "Bank C", "Bank D"};
  // Effects get two rows of bank buttons, programs in row 0 and combinations in row 1, each row
  // labelled in column 3. The other kinds get one row.
  for (int set = 0; set < (effects ? 2 : 1); ++set) {
    for (std::size_t b = 0; b < banks.size(); ++b) {
      auto* button = new QPushButton(captions[b], panel);
      // The prefix tells the two rows apart and the number is the bank's, for example BnCom_
      // followed by kBankA's value.
      button->setObjectName(QString(set ? "BcCom_%1" : "BnCom_%1").arg(banks[b]));
      button->setToolTip(effects ? QString(set ? "Combi " : "Prog ") + tips[b] : QString(tips[b]));
      button->setFixedWidth(34);
      const int bank = banks[b];
      connect(button, &QPushButton::clicked, this, [this, bank, set] { ShowSourceBank(bank, set == 1); });
      grid->addWidget(button, set, static_cast<int>(b));
    }
    if (effects) grid->addWidget(new QLabel(set ? "Combi" : "Prog", panel), set, 3);
  }
  auto* file = new QPushButton("File", panel);
  file->setObjectName("BfCom");
  file->setToolTip(m_look.insertTip);
  connect(file, &QPushButton::clicked, this, [this] {
    const QString path = ChooseFile(false, m_look.insertTitle, m_look.insertFilter, QString::fromStdString(m_lib.Folder()));
    if (!path.isEmpty()) InsertSourceFromFile(path);
  });
  auto* exit = new QPushButton("Exit", panel);
  exit->setObjectName("SSCommand1");
  // Exit only hides the window, as closing it does.
  connect(exit, &QPushButton::clicked, this, &QWidget::hide);
  // Row layout for effects: File and Search on row 2, the effect labels on rows 3 and 4, the
  // keyboard box on row 6 and Exit on row 7. Otherwise File and Exit share row 1 and the box takes
  // row 2.
  const int next = effects ? 2 : 1;
  grid->addWidget(file, next, 0, 1, 2);
  if (effects) {
    auto* search = new QPushButton("Search", panel);
    search->setObjectName("SSPanel2");
    search->setToolTip(m_look.insertTip);
    connect(search, &QPushButton::clicked, this, [this] {
      if (m_links.showSeek) m_links.showSeek();
    });
    grid->addWidget(search, next, 2, 1, 2);
    for (std::size_t i = 0; i < m_fxLabels.size(); ++i) {
      m_fxLabels[i] = new QLabel(panel);
      m_fxLabels[i]->setObjectName(QString("FXLab_%1").arg(i));
      m_fxLabels[i]->setToolTip("Double click: show the effect editor");
      m_fxLabels[i]->setFrameShape(QFrame::StyledPanel);
      m_fxLabels[i]->setFrameShadow(QFrame::Sunken);
      m_fxLabels[i]->setMinimumHeight(m_fxLabels[i]->fontMetrics().height() + 6);
      m_fxLabels[i]->installEventFilter(this);
      grid->addWidget(m_fxLabels[i], next + 1 + static_cast<int>(i), 0, 1, 4);
    }
  } else {
    grid->addWidget(exit, next, 2);
  }
  m_keys = new QCheckBox("Play Computer Keyboard ", panel);
  m_keys->setObjectName("Check4");
  m_keys->setChecked(true);
  connect(m_keys, &QCheckBox::toggled, this, [this](bool on) {
    if (m_links.keyPreview) m_links.keyPreview(this, on);
  });
  const int last = effects ? next + 4 : next + 1;
  grid->addWidget(m_keys, last, 0, 1, 4);
  if (effects) grid->addWidget(exit, last + 1, 0, 1, 2);
  // The stretch on the empty column 4 keeps the fixed-width buttons packed to the left.
  grid->setColumnStretch(4, 1);
  return panel;
}

void LibrarianWindow::ConnectGrids() {
  m_grid->SetRecordsMime(m_look.recordsMime);
  // Selected library rows dragged by a name go to other windows (the breeding window, another grid).
  m_gridModel->SetDragMime(m_look.recordsMime);
  m_grid->setDragEnabled(true);
  m_grid->setDragDropMode(QAbstractItemView::DragDrop);
  // An empty records mime on the source grid, so its drags are built only by the payload function
  // below.
  m_source->SetRecordsMime(QString());
  m_source->SetDragPayload([this]() -> QMimeData* {
    Bytes bytes;
    // The selected source entries' bytes are joined in the order SelectedPositions returns them.
    for (const std::size_t p : SelectedPositions(true)) {
      const auto e = m_lib.Source().Entry(p);
      bytes.insert(bytes.end(), e.begin(), e.end());
    }
    return RecordsPayload(m_look.recordsMime, ToBytes(bytes));
  });
  // Dragging the source label carries every entry of the source at once.
  m_sourceLabel->SetPayload([this] { return RecordsPayload(m_look.recordsMime, ToBytes(m_lib.Source().Data())); });
  connect(m_grid, &LibraryGridView::recordsDropped, this, &LibrarianWindow::RecordsDropped);
  // A file dropped on the library grid loads it as the library, while one dropped on the source
  // grid is inserted into the source pane.
  connect(m_grid, &LibraryGridView::fileDropped, this, &LibrarianWindow::Load_Lib_Files);
  connect(m_source, &LibraryGridView::fileDropped, this, &LibrarianWindow::InsertSourceFromFile);
  connect(m_grid, &LibraryGridView::swapRequested, this, &LibrarianWindow::Swap);
  connect(m_grid, &LibraryGridView::swapHover, this, &LibrarianWindow::SwapHover);
  connect(m_grid, &LibraryGridView::clicked, this, [this](const QModelIndex& i) { GridClicked(false, i); });
  connect(m_source, &LibraryGridView::clicked, this, [this](const QModelIndex& i) { GridClicked(true, i); });
  connect(m_grid, &LibraryGridView::focused, this, [this] { m_sourceFocused = false; });
  connect(m_source, &LibraryGridView::focused, this, [this] { m_sourceFocused = true; });
  for (LibraryGridView* g : {m_grid, m_source})
    connect(g, &LibraryGridView::popupRequested, this, [this](const QPoint& at) {
      // The edit menu is brought up to date before it pops up at the point of the request.
      EditMenuOpening();
      m_editMenu->popup(at);
    });
  connect(m_filter, &QLineEdit::textChanged, m_gridModel, &LibraryTableModel::SetFilter);
  // Only a click on the Name header sorts; other headers do nothing here.
  connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    if (section == m_gridModel->ColumnOf(LibraryTableModel::Column::Name)) Sort();
  });
}

// Model signals can arrive while the constructor is still building the window, before these
// widgets exist.
void LibrarianWindow::RowsChanged() {
  if (!m_marksLabel || !m_grid) return;  // still being built
  // The marks line is cleared once the model says its marks no longer match the rows.
  if (!m_marksLabel->text().isEmpty() && !m_gridModel->MarksCurrent()) m_marksLabel->clear();
  // Relayout runs only when a column width actually changed.
  if (FitColumns()) Relayout();
}

void LibrarianWindow::RefreshGrids() {
  m_gridModel->Refresh();
  m_sourceModel->Refresh();
  UpdateCaption();
  if (FitColumns()) Relayout();
}

void LibrarianWindow::UpdateCaption() {
  // Until a file is loaded the effect librarian carries its own long caption.
  if (m_lib.Kind() == LibraryKind::Effect && m_lib.Entries().File().empty())
    setWindowTitle("Ai2 Effect Library Library");
  else
    setWindowTitle(QString::fromStdString(m_lib.Caption()));
}

// With no source shown, the label keeps the look's text. Only a file source gets a tooltip.
void LibrarianWindow::UpdateSourcePane() {
  if (m_lib.SourceKind() != kSourceNone) {
    m_sourceLabel->setText(QString::fromStdString(m_lib.SourceLabel()));
    m_sourceLabel->setToolTip(m_lib.SourceKind() == kSourceFile ? QString::fromStdString(m_lib.SourceTip()) : QString());
  }
  // Renaming in the source is possible only while bank A of a program or combination library is
  // shown; any other source gets no renamer.
  const bool renamable = m_lib.Kind() != LibraryKind::Effect && m_lib.SourceKind() == kBankA;
  if (renamable)
    m_sourceModel->SetRenamer([this](std::size_t i, const std::string& text) { m_lib.RenameSourceEntry(i, text); });
  else
    m_sourceModel->SetRenamer({});
  m_sourceModel->Refresh();
}

void LibrarianWindow::Open() {
  m_session.WindowOpen[m_look.windowId] = 1;
  RefreshGrids();
  show();
  raise();
  activateWindow();
}

// Effects save their list file with an empty folder each time the window closes; a write error
// goes to the main status line.
void LibrarianWindow::closeEvent(QCloseEvent* event) {
  // The window only hides: the library, the source pane and the grids stay as they are.
  if (m_lib.Kind() == LibraryKind::Effect) {
    if (auto error = m_lib.WriteList({})) m_session.SetStatus(kStatMain, " " + *error);
  }
  event->accept();
}

// The save question offers no Cancel, so unloading always goes on. The list file takes the file
// pane's folder when there is one; otherwise it takes the library folder.
void LibrarianWindow::Unload() {
  if (m_lib.Entries().Changed()) AskToSave(false);
  std::string folder = m_lib.Folder();
  if (m_dirView && !m_paneFolder.isEmpty()) folder = m_paneFolder.toStdString();
  if (auto error = m_lib.WriteList(folder)) m_session.SetStatus(kStatMain, " " + *error);
  m_session.WindowOpen[m_look.windowId] = 0;
}

void LibrarianWindow::ShowFiles(bool shown) {
  // Windows without a file pane (effects) ignore the request.
  if (!m_filePane) return;
  m_filesShown = shown;
  m_filePane->setVisible(shown);
  if (m_showFiles) m_showFiles->setChecked(shown);
  Relayout();
}

void LibrarianWindow::Tell(const std::string& text) {
  // Empty text shows nothing.
  if (!text.empty() && m_dialogs.tell) m_dialogs.tell(this, QString::fromStdString(text));
}

QString LibrarianWindow::ChooseFile(bool save, const char* title, const char* filter, const QString& folder) {
  if (!m_dialogs.chooseFile) return {};
  // MIDI events are switched off while the modal dialog is open and back on after it. No hook
  // gives an empty path, which callers treat as a cancel.
  if (m_links.setMidiEvents) m_links.setMidiEvents(false);
  const QString path = m_dialogs.chooseFile(this, save, title, DialogFilter(filter), folder);
  if (m_links.setMidiEvents) m_links.setMidiEvents(true);
  return path;
}

}  // namespace tb

namespace tb {
// The stack belongs to the window's history, the same one published in the tbUndoStack property.
QUndoStack* LibrarianWindow::UndoStack() const { return m_history->Stack(); }
}  // namespace tb
