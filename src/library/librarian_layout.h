// Where the parts of a librarian window go for a window size, in twips (15 to a pixel at 100 %).
// Tops and lefts are in the window's client area; the window's own size is its outer size.
#pragma once

#include <vector>

#include "library/library_file.h"

namespace tb {

inline constexpr int kLibrarianMinHeight = 2610;  // the window is never lower
inline constexpr int kLibrarianGridExtra = 360;   // a grid is its columns plus this (scroll bar, frame)

struct TwipsBox {
  int left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const TwipsBox&, const TwipsBox&) = default;
};

// What the window measures and hands in.
struct LibrarianFrame {
  int windowWidth = 0;   // outer; only the effect librarian's width is the user's
  int windowHeight = 0;  // outer
  bool filesShown = false;
  int filePaneWidth = 0;
  int fileListTop = 0;  // the file list's top inside the file pane
  int gridTop = 0;      // the library grid's top
  int sourceTop = 0;    // the source grid's top
  int panelWidth = 0;   // the bank panel
  int panelHeight = 0;
  std::vector<int> gridColumns;    // column widths of the library grid
  std::vector<int> sourceColumns;  // column widths of the source grid
  int stretchColumn = 1;           // the effect librarian's description column (in gridColumns)
};

struct LibrarianGeometry {
  int windowWidth = 0;   // outer
  int windowHeight = 0;  // outer, at least kLibrarianMinHeight
  TwipsBox filePane, fileList, grid, source, panel;
  std::vector<int> gridColumns;  // as handed in; the effect librarian's description column resized
};

// The layout rules: the library grid's height is window height - grid top - 1065; the bank panel's
// top is window height - panel height - 1090; the source grid ends 30 above the panel; the file
// pane (at 15, 0) is window height - 1065 high with its file list filling it below the list's top.
// Programs and combinations: the library grid starts at 15, or file pane width + 220 with the file
// pane; the source grid 220 after the library grid; the window is 180 wider than the source grid's
// right edge. Effects: the description column takes window width - 1900 - bank panel width (at
// least 2000), the library grid is that column + 1260 wide, and the bank panel and source grid start
// 45 after it.
LibrarianGeometry LayOutLibrarian(LibraryKind kind, const LibrarianFrame& frame);

// The effect librarian's outer width for a description column, and the narrowest it takes (its
// description column at 2000).
int EffectLibrarianWidth(int descriptionColumn, int panelWidth);
int EffectLibrarianMinWidth(int panelWidth);

}  // namespace tb
