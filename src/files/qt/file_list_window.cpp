/*
 * FileL is the Qt window over a FileListModel. It shows the entries of the model's current tag,
 * loads the chosen one, and removes the selected ones on the Delete key. It also opens a WinSeek
 * search window whose additions refill the list. The list is rebuilt from the model whenever the
 * window is shown or becomes active, and after each change, so entries altered elsewhere appear.
 */
#include "files/qt/file_list_window.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "files/qt/seek_window.h"
#include "gui/message_box.h"

namespace tb {

namespace {
// At 15 twips per pixel, 4800 twips come to 320 pixels and 90 twips to 6 pixels.
constexpr int kMinWidth = 4800 / 15;  // twips to pixels at 96 dpi
constexpr int kButtonGap = 90 / 15;
}  // namespace

FileL::FileL(FileListModel& model, SeekModel& seek, QWidget* parent)
    : QWidget(parent), m_model(model), m_seekModel(seek) {
  setObjectName("FileL");
  setWindowTitle("File List");
  setWindowFlag(Qt::Window);
  m_list = new QListWidget(this);
  m_list->setObjectName("List1");
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The filter lets the window catch the Delete key before the list handles it.
  m_list->installEventFilter(this);
  m_load = new QPushButton("Load", this);
  m_load->setObjectName("cmdLoad");
  m_search = new QPushButton("&Search", this);
  m_search->setObjectName("cmdSearch");
  m_exit = new QPushButton("&Exit", this);
  m_exit->setObjectName("cmdExit");
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(kButtonGap);
  buttons->addStretch();
  buttons->addWidget(m_load);
  buttons->addWidget(m_search);
  buttons->addWidget(m_exit);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list, 1);
  layout->addLayout(buttons);
  setMinimumWidth(kMinWidth);
  resize(480, 300);

  connect(m_list, &QListWidget::itemSelectionChanged, this,
          [this] { m_load->setEnabled(!m_list->selectedItems().isEmpty()); });
  connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { LoadClicked(); });
  connect(m_load, &QPushButton::clicked, this, &FileL::LoadClicked);
  connect(m_search, &QPushButton::clicked, this, &FileL::SearchClicked);
  connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
  // Load starts disabled and is enabled only while something is selected.
  m_load->setEnabled(false);
}

void FileL::SetTag(RememberedKind tag) {
  m_model.SetTag(tag);
  Refill();
}

void FileL::Refill() {
  m_list->clear();
  // decodeName turns the stored bytes into text using the local file name encoding.
  for (const std::string& path : m_model.Entries()) m_list->addItem(QFile::decodeName(QByteArray::fromStdString(path)));
  // Clearing the list drops the selection, so Load is disabled again.
  m_load->setEnabled(false);
}

void FileL::showEvent(QShowEvent* event) {
  Refill();
  QWidget::showEvent(event);
}

void FileL::changeEvent(QEvent* event) {
  // Activation changes refill the list only when the window gains focus, not when it loses it.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Refill();
  QWidget::changeEvent(event);
}

bool FileL::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_list && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    DeleteSelected();
    // Returning true keeps the key from reaching the list itself.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void FileL::DeleteSelected() {
  std::vector<std::size_t> rows;
  for (QListWidgetItem* item : m_list->selectedItems()) rows.push_back(static_cast<std::size_t>(m_list->row(item)));
  if (rows.empty()) return;
  std::optional<std::size_t> previous;
  // The current row is passed so it stays current when still within the shortened list.
  if (m_list->currentRow() >= 0) previous = static_cast<std::size_t>(m_list->currentRow());
  const auto keep = m_model.Remove(rows, previous);
  Refill();
  if (keep) m_list->setCurrentRow(static_cast<int>(*keep));
}

void FileL::LoadClicked() {
  const int row = m_list->currentRow();
  std::optional<std::size_t> selected;
  // The current row is used when it is selected; otherwise the first selected item is.
  if (row >= 0 && m_list->item(row)->isSelected()) selected = static_cast<std::size_t>(row);
  else if (!m_list->selectedItems().isEmpty()) selected = static_cast<std::size_t>(m_list->row(m_list->selectedItems().front()));
  // Load stays disabled until the selection changes again, so a second click cannot load the same
  // entry at once.
  m_load->setEnabled(false);
  const ListLoadResult result = m_model.Load(selected);
  if (!result.message.empty()) Report(QString::fromStdString(result.message));
  if (result.outcome == ListLoad::Removed) Refill();
}

WinSeek* FileL::Seek() {
  // The search window is made once, on first use, and kept as a child; the m_prepareSeek hook sees
  // it only then.
  if (!m_seek) {
    m_seek = new WinSeek(m_seekModel, this);
    m_seek->setWindowFlag(Qt::Window);
    connect(m_seek, &WinSeek::added, this, &FileL::Refill);
    if (m_prepareSeek) m_prepareSeek(m_seek);
  }
  return m_seek;
}

void FileL::SearchClicked() {
  WinSeek* seek = Seek();
  seek->Setup(m_model.Tag(), FileListModel::SearchCriteria(m_model.Tag()));
  // exec blocks until the search window closes, after which the list is refilled.
  seek->exec();
  Refill();
}

void FileL::Report(const QString& text) {
  QString shown = text;
  // Model messages use "\r\n"; they are shown with plain newlines, through m_report when set, else
  // in a message box.
  shown.replace("\r\n", "\n");
  if (m_report) m_report(shown);
  else MessageBox::Show(this, shown);
}

}  // namespace tb
