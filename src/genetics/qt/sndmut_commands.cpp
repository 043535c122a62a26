// SndMut: menus, renaming, the parameter box, saving and what the model shows.
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>

#include "app/qt_paths.h"
#include "genetics/qt/record_lists.h"
#include "genetics/qt/sndmut_window.h"
#include "gui/message_box.h"

namespace tb {

namespace {
// The order of the captions matches kParentMenuBanks, which the same index b reads.
constexpr std::array<const char*, 4> kInsertCaptions = {"Insert From Bank A", "Insert From GM Bank", "Insert From Bank C",
                                                        "Insert From Bank D"};

QMenu* NewMenu(QWidget* parent, const char* name) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(name);
  // Each popup is built anew for every request and deletes itself once it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  return menu;
}
}  // namespace

void SndMut::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  // Stays disabled until SetLibrarianOpener supplies a non-empty function; the check also covers
  // an opener cleared later.
  m_library = file->addAction("&Program Libralian", this, [this] {
    if (m_openLibrary) m_openLibrary();
  });
  m_library->setEnabled(false);
  file->addAction("E&xit", this, &QWidget::close);
}

void SndMut::SetLibrarianOpener(std::function<void()> open) {
  m_openLibrary = std::move(open);
  // Passing an empty function disables the menu entry again.
  m_library->setEnabled(static_cast<bool>(m_openLibrary));
}

QMenu* SndMut::ParentMenu(int list) {
  QMenu* menu = NewMenu(this, "ParentMenu");
  for (std::size_t b = 0; b < kInsertCaptions.size(); ++b)
    menu->addAction(kInsertCaptions[b], this, [this, list, b] { m_model.InsertBank(list, kParentMenuBanks[b]); });
  // No handler is connected, so this entry is only ever shown disabled.
  menu->addAction("Insert From File")->setEnabled(false);
  menu->addAction("Transfer to Kids", this, [this, list] { m_model.TransferToKids(list); });
  return menu;
}

QMenu* SndMut::KidsMenu() {
  QMenu* menu = NewMenu(this, "KidsMenu");
  // Row and line are captured when the menu is built. The actions then work on the line that was
  // current at the right-click, even if the selection changes before one is chosen.
  const int row = m_kids->currentRow();
  const QString line = m_kids->currentItem() ? m_kids->currentItem()->text() : QString();
  menu->addAction("&Copy " + line, this, [this, row] { m_model.CopyKid(static_cast<std::size_t>(row)); });
  menu->addAction("&Rename ", this, [this, row] { OpenRename(RenameMode::Kid, m_kids, row); });
  menu->addAction("Rename All", this, [this, row] { OpenRename(RenameMode::AllKids, m_kids, row); });
  menu->addAction("Paste Effect to All", this, [this] { m_model.PasteEffectToAllKids(); });
  menu->addAction("Apply FX Wiz to Kids", this, [this] { m_model.ApplyFxWizToAllKids(); });
  QAction* move = menu->addAction("Move All Kids to Bank A", this, [this] { m_model.MoveAllKidsToBankA(); });
  // Enabled only while the number of kids equals kBankSize exactly.
  move->setEnabled(m_model.Mutants().size() == kBankSize);
  return menu;
}

QMenu* SndMut::TopMenu() {
  QMenu* menu = NewMenu(this, "TopMenu");
  const int row = m_best->currentRow();
  const QString line = m_best->currentItem() ? m_best->currentItem()->text() : QString();
  menu->addAction("&Rename", this, [this, row] { OpenRename(RenameMode::Best, m_best, row); });
  menu->addAction("&Copy " + line, this, [this, row] { m_model.CopyTop(static_cast<std::size_t>(row)); });
  menu->addAction("C&lear Top Offspring", this, [this] { m_model.ClearTop(); });
  menu->addAction("Save As Program Library File", this, &SndMut::SaveTop);
  // Enabled once the top list reaches kBankSaveMinimum programs, but no handler is connected to
  // it.
  menu->addAction("Save As Program Bank")->setEnabled(m_model.TopOffspring().size() >= GeneticsModel::kBankSaveMinimum);
  return menu;
}

void SndMut::OpenRename(RenameMode mode, QListWidget* list, int row) {
  QListWidgetItem* item = list->item(row);
  // A row with no item leaves the rename mode and box as they were.
  if (!item) return;
  m_renameMode = mode;
  m_renameRow = row;
  m_rename->setProperty("tag", RenameTag(mode));
  QRect place = list->visualItemRect(item);
  place.moveTopLeft(list->viewport()->mapTo(centralWidget(), place.topLeft()));
  // The box is made at least ten "W"s plus 12 pixels wide, so a full-length name is visible
  // whatever the list's column width.
  place.setWidth(std::max(place.width(), m_rename->fontMetrics().horizontalAdvance("WWWWWWWWWW") + 12));
  place.setHeight(std::max(place.height(), m_rename->sizeHint().height()));
  m_rename->setGeometry(place);
  // "Rename All" starts from the clicked kid's own name, because every mode except Best asks the
  // model as Kid.
  m_rename->setText(FromRecordText(m_model.RenameStart(mode == RenameMode::Best ? mode : RenameMode::Kid,
                                                       static_cast<std::size_t>(row))));
  m_rename->show();
  m_rename->raise();
  m_rename->setFocus();
  m_rename->selectAll();
}

void SndMut::CloseRename() {
  // Hiding the focused box sends it a FocusOut, which calls this again. The visibility check makes
  // that second call do nothing. Setting the row to -1 stops further textEdited renames.
  if (!m_rename->isVisible()) return;
  m_renameRow = -1;
  m_rename->hide();
}

void SndMut::ChooseParameter(int k) {
  m_parameter = k;
  m_do->setEnabled(true);
  const GeneRange range = m_model.ParameterRange(k);
  m_scroll->setEnabled(true);
  {
    // The counter is raised around the programmatic range change. Handlers that test m_updating
    // ignore changes made while it is nonzero.
    ++m_updating;
    m_scroll->setRange(range.min, range.max);
    m_scroll->setValue(range.min);
    --m_updating;
  }
  // Set explicitly, because valueChanged does not fire when the scroll value is already range.min.
  m_valab->setText(Q(m_model.ParameterValueShown(k, m_scroll->value())));
  // Keeps the exclusion list on the chosen byte. Clicking that list sets the combo, which leads
  // back here, and the check avoids selecting the row again.
  if (m_exclude->currentRow() != k) m_exclude->setCurrentRow(k);
}

void SndMut::SaveTop() {
  if (!m_chooseSave) return;
  const QString path = m_chooseSave();
  // An empty path means the chooser was cancelled. A returned error text is shown in a message
  // box.
  if (path.isEmpty()) return;
  if (const auto error = m_model.SaveTopOffspring(ToPath(path))) MessageBox::Show(this, Q(*error));
}

void SndMut::SetLines(QListWidget* list, const std::vector<std::string>& lines) {
  if (list->count() == static_cast<int>(lines.size())) {
    // The same lines renamed or edited: the selection stays.
    for (int i = 0; i < list->count(); ++i) {
      const QString text = FromRecordText(lines[static_cast<std::size_t>(i)]);
      if (list->item(i)->text() != text) list->item(i)->setText(text);
    }
    return;
  }
  // When the line count differs, the list is rebuilt with repaints suspended until all items are
  // added.
  list->setUpdatesEnabled(false);
  list->clear();
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& line : lines) texts.push_back(FromRecordText(line));
  list->addItems(texts);
  list->setUpdatesEnabled(true);
}

void SndMut::ShowParentLines(int list, const std::vector<std::string>& lines) {
  // Clearing first means the parent list never takes the same-count path, so every update rebuilds
  // it and drops the old selection.
  SetLines(m_parents.at(static_cast<std::size_t>(list)), {});
  SetLines(m_parents.at(static_cast<std::size_t>(list)), lines);
}

void SndMut::ShowKidLines(const std::vector<std::string>& lines) { SetLines(m_kids, lines); }

void SndMut::ShowTopLines(const std::vector<std::string>& lines) { SetLines(m_best, lines); }

void SndMut::ShowProgress(int maximum, int value) {
  // The maximum is set before the value, so the new value is not clamped by the old maximum.
  m_bar->setMaximum(maximum);
  m_bar->setValue(value);
}

void SndMut::ShowMessage(const std::string& text) { MessageBox::Show(this, Q(text)); }

void SndMut::HideInfo() { m_info->hide(); }

void SndMut::FocusKids() { m_kids->setFocus(); }

bool SndMut::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_body && event->type() == QEvent::Resize) {
    Arrange();  // the body follows the window, or keeps its least size and scrolls
  } else if (watched == m_kids->viewport() && event->type() == QEvent::MouseButtonPress) {
    // Any button pressed on a line stores its index in the tag.
    if (QListWidgetItem* item = m_kids->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
      m_kidsTag = m_kids->row(item);
  } else if (watched == m_rename) {
    if (event->type() == QEvent::FocusOut) {
      // Losing focus closes the box without applying "Rename All"; only Return in the box applies
      // it. The event is still passed on.
      CloseRename();
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      CloseRename();
      // Escape closes the box and is consumed, so it reaches nothing else.
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace tb
