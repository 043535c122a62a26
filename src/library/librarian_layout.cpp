#include "library/librarian_layout.h"

#include <algorithm>
#include <numeric>

namespace tb {

namespace {
constexpr int kLeftMargin = 15;        // the library grid's left without the file pane; the file pane's
constexpr int kGridBottomGap = 1065;   // window height - grid bottom
constexpr int kPanelBottomGap = 1090;  // window height - bank panel bottom
constexpr int kSourceGap = 30;         // between the source grid and the bank panel
constexpr int kPaneGap = 220;          // after the file pane and between the grids
constexpr int kRightMargin = 180;      // after the source grid
constexpr int kFxWidthLess = 1900;     // window width less this and the panel: the description column
constexpr int kFxMinDescription = 2000;
constexpr int kFxGridExtra = 1260;     // the effect grid beyond its description column
constexpr int kFxPanelGap = 45;

int Sum(const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); }
int NotBelowZero(int v) { return std::max(v, 0); }
}  // namespace

int EffectLibrarianWidth(int descriptionColumn, int panelWidth) {
  return std::max(descriptionColumn, kFxMinDescription) + kFxWidthLess + panelWidth;
}

int EffectLibrarianMinWidth(int panelWidth) { return EffectLibrarianWidth(kFxMinDescription, panelWidth); }

LibrarianGeometry LayOutLibrarian(LibraryKind kind, const LibrarianFrame& f) {
  LibrarianGeometry g;
  g.windowHeight = std::max(f.windowHeight, kLibrarianMinHeight);
  g.gridColumns = f.gridColumns;
  const int h = g.windowHeight;

  g.grid.top = f.gridTop;
  g.grid.height = NotBelowZero(h - f.gridTop - kGridBottomGap);
  g.panel.width = f.panelWidth;
  g.panel.height = f.panelHeight;
  g.panel.top = h - f.panelHeight - kPanelBottomGap;
  g.source.top = f.sourceTop;
  g.source.height = NotBelowZero(g.panel.top - f.sourceTop - kSourceGap);
  g.source.width = Sum(f.sourceColumns) + kLibrarianGridExtra;

  if (kind == LibraryKind::Effect) {
    const std::size_t stretch = static_cast<std::size_t>(std::max(f.stretchColumn, 0));
    const int description = std::max(f.windowWidth - kFxWidthLess - f.panelWidth, kFxMinDescription);
    if (stretch < g.gridColumns.size()) g.gridColumns[stretch] = description;
    g.grid.left = kLeftMargin;
    g.grid.width = description + kFxGridExtra;
    g.panel.left = g.grid.left + g.grid.width + kFxPanelGap;
    g.source.left = g.panel.left;
    g.windowWidth = std::max(f.windowWidth, EffectLibrarianMinWidth(f.panelWidth));
    return g;
  }

  if (f.filesShown) {
    g.filePane = {kLeftMargin, 0, f.filePaneWidth, NotBelowZero(h - kGridBottomGap)};
    g.fileList = {0, f.fileListTop, f.filePaneWidth, NotBelowZero(g.filePane.height - f.fileListTop)};
  }
  g.grid.left = f.filesShown ? f.filePaneWidth + kPaneGap : kLeftMargin;
  g.grid.width = Sum(f.gridColumns) + kLibrarianGridExtra;
  g.source.left = g.grid.left + g.grid.width + kPaneGap;
  g.panel.left = g.source.left;
  g.windowWidth = g.source.left + g.source.width + kRightMargin;
  return g;
}

}  // namespace tb
