// Placing the librarian's parts by the layout rules whenever the window's size changes.
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTreeView>

#include "library/librarian_layout.h"
#include "library/qt/librarian_window.h"
#include "library/qt/library_table_model.h"
#include "library/qt/library_grid_view.h"
#include "library/qt/source_label.h"

namespace tb {

namespace {
constexpr int kTwips = 15;                  // twips to a pixel at 100 %
constexpr int kFilePaneWidthTwips = 3000;
constexpr int kFolderListHeightTwips = 2700;
constexpr int kHeaderTopTwips = 60;
constexpr int kGap = 2;  // pixels between a label and its grid, a grid and the marks line

constexpr int kCellPadding = 6;

int Px(int twips) { return (twips + kTwips / 2) / kTwips; }

// A box in twips on pixels: each edge rounded on its own, so neighbours keep their gaps.
QRect OnPixels(const TwipsBox& b) {
  const int left = Px(b.left), top = Px(b.top);
  return {left, top, Px(b.left + b.width) - left, Px(b.top + b.height) - top};
}
}  // namespace

bool LibrarianWindow::FitColumns() {
  using Column = LibraryTableModel::Column;
  const std::size_t count = std::max(m_lib.Entries().Count(), m_lib.Source().Count());
  const QString number(std::max<int>(2, static_cast<int>(std::to_string(count ? count - 1 : 0).size())), '9');
  auto fit = [&](const std::vector<LibraryTableModel::ColumnDef>& defs, const QFontMetrics& metrics) {
    std::vector<int> twips;
    for (const auto& c : defs) {
      const QString sample = c.kind == Column::Number      ? number
                             : c.kind == Column::Name      ? QStringLiteral("INIT PROG ")
                             : c.kind == Column::ShortName ? QStringLiteral("FXP: 00  INIT PROG ")
                                                           : c.header;
      int width = metrics.horizontalAdvance(sample);
      // The short effect names of the source pane (200 at most) are measured as they are.
      if (c.kind == Column::ShortName)
        for (std::size_t p = 0; p < m_lib.Source().Count(); ++p)
          width = std::max(width, metrics.horizontalAdvance(m_sourceModel->ShortNameText(p)));
      twips.push_back(std::max(c.widthTwips, (width + kCellPadding) * kTwips));
    }
    return twips;
  };
  std::vector<int> grid = fit(m_look.gridColumns, m_grid->fontMetrics());
  std::vector<int> source = fit(m_look.sourceColumns, m_source->fontMetrics());
  if (grid == m_gridTwips && source == m_sourceTwips) return false;
  m_gridTwips = std::move(grid);
  m_sourceTwips = std::move(source);
  m_grid->SetColumns(m_gridTwips, {}, m_gridModel->ColumnOf(Column::Name));
  m_source->SetColumns(m_sourceTwips, {},
                       std::max(m_sourceModel->ColumnOf(Column::Name), m_sourceModel->ColumnOf(Column::ShortName)));
  return true;
}

void LibrarianWindow::Relayout() {
  if (m_relayouting || !m_grid || !m_bankPanel) return;
  m_relayouting = true;
  const QSize before = size();
  const bool effects = m_lib.Kind() == LibraryKind::Effect;
  const QSize frame = frameGeometry().size() - size();
  const int headerTop = Px(kHeaderTopTwips);

  LibrarianFrame f;
  f.windowWidth = (width() + frame.width()) * kTwips;
  f.windowHeight = (height() + frame.height()) * kTwips;
  f.filesShown = m_filePane && m_filesShown;
  f.filePaneWidth = kFilePaneWidthTwips;
  const int driveHeight = m_drives ? m_drives->sizeHint().height() : 0;
  f.fileListTop = (driveHeight + kGap) * kTwips + kFolderListHeightTwips;
  const QSize panel = m_bankPanel->sizeHint();
  f.panelWidth = panel.width() * kTwips;
  f.panelHeight = panel.height() * kTwips;
  f.gridColumns = m_gridTwips;
  f.sourceColumns = m_sourceTwips;
  f.stretchColumn = 1;
  // The widths do not depend on the grids' top: the list's label and the name filter go side by
  // side over the grid when both fit there whole, else the filter goes under the label.
  const bool stacked = StackListHeader(OnPixels(LayOutLibrarian(m_lib.Kind(), f).grid).width());
  const int headerHeight = std::max(m_listHeader->sizeHint().height(), m_sourceLabel->sizeHint().height());
  const int gridTop = headerTop + headerHeight + kGap;
  f.gridTop = gridTop * kTwips;
  f.sourceTop = f.gridTop;
  const LibrarianGeometry g = LayOutLibrarian(m_lib.Kind(), f);

  if (f.filesShown) {
    const QRect pane = OnPixels(g.filePane);
    m_filePane->setGeometry(pane);
    const QRect list = OnPixels(g.fileList);
    m_drives->setGeometry(0, 0, pane.width(), driveHeight);
    m_dirView->setGeometry(0, driveHeight + kGap, pane.width(), std::max(0, list.top() - driveHeight - 2 * kGap));
    m_fileView->setGeometry(list);
  }
  const QRect grid = OnPixels(g.grid);
  const QRect source = OnPixels(g.source);
  const QRect bank = OnPixels(g.panel);
  m_listHeader->setGeometry(grid.left(), headerTop, grid.width(), headerHeight);
  m_grid->setGeometry(grid);
  m_marksLabel->setGeometry(grid.left(), grid.bottom() + 1 + kGap, grid.width(),
                            std::max(m_marksLabel->fontMetrics().height(), m_marksLabel->heightForWidth(grid.width())));
  // Over two rows the source pane's label keeps to the first, beside the list's label.
  const int sourceLabelHeight = stacked ? m_sourceLabel->sizeHint().height() : headerHeight;
  m_sourceLabel->setGeometry(source.left(), headerTop, source.width(), sourceLabelHeight);
  m_source->setGeometry(source);
  m_bankPanel->setGeometry(bank.left(), bank.top(), effects ? bank.width() : std::max(bank.width(), source.width()),
                           bank.height());

  // Programs and combinations: the width follows the grids; effects: the user's, not below the least.
  const int lowest = Px(kLibrarianMinHeight) - frame.height();
  if (effects) {
    setMinimumSize(Px(EffectLibrarianMinWidth(f.panelWidth)) - frame.width(), lowest);
  } else {
    const int w = Px(g.windowWidth) - frame.width();
    setMinimumSize(w, lowest);
    setMaximumWidth(w);
  }
  if (width() < minimumWidth() || height() < lowest || (!effects && width() != minimumWidth()))
    resize(std::max(width(), minimumWidth()), std::max(height(), lowest));
  m_relayouting = false;
  if (size() != before) Relayout();  // the limits changed the size: place the parts for it
}

int LibrarianWindow::FilterHintWidth() const {
  // The box's own size hint leaves room for 17 'x' besides its frame, margins and clear button:
  // the same with room for the hint instead.
  const QFontMetrics metrics = m_filter->fontMetrics();
  return m_filter->sizeHint().width() - metrics.horizontalAdvance(QString(17, 'x')) +
         metrics.horizontalAdvance(m_filter->placeholderText()) + 1;
}

bool LibrarianWindow::StackListHeader(int width) {
  auto* row = qobject_cast<QBoxLayout*>(m_listHeader->layout());
  if (!row || row->count() < 1) return false;
  const QWidget* label = row->itemAt(0)->widget();
  const int sideBySide = (label ? label->sizeHint().width() : 0) + row->spacing() + FilterHintWidth();
  const auto direction = sideBySide <= width ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
  if (row->direction() != direction) row->setDirection(direction);
  return direction == QBoxLayout::TopToBottom;
}

void LibrarianWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  Relayout();
}

void LibrarianWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  Relayout();  // the frame is known once the window is shown
  if (m_filePane) ShowPaneFolder();  // the lists have their sizes now
}

}  // namespace tb
