/*
 * Tests LayOutLibrarian, which turns a LibrarianFrame of twip sizes into boxes for the file pane,
 * file list, grid, source grid and panel, plus a window size. ProgramFrame gives the program and
 * combination measurements, and the effect test edits them. The expected numbers hold together:
 * the grid is its columns plus 360 wide, and its bottom lies 1065 above the window's (6000 -
 * 4935).
 */
#include <gtest/gtest.h>

#include "library/librarian_layout.h"

namespace tb {
namespace {

// Grid columns sum to 2550 and source columns to 2300, so the expected grid width is 2910 and the
// source width is 2660.
LibrarianFrame ProgramFrame(bool files, int height) {
  LibrarianFrame f;
  f.windowHeight = height;
  f.filesShown = files;
  f.filePaneWidth = 3000;
  f.fileListTop = 2500;
  f.gridTop = 400;
  f.sourceTop = 400;
  f.panelWidth = 2300;
  f.panelHeight = 1200;
  f.gridColumns = {390, 1400, 510, 250};
  f.sourceColumns = {390, 1400, 510};
  return f;
}

// The source starts 220 past the grid (3220 + 2910 + 220 = 6350), and the window ends 180 past the
// source (6350 + 2660 + 180 = 9190). Without files, everything shifts left by 3205.
TEST(LibrarianLayout, ProgramAndCombinationWindowsFollowTheirGridsWithAndWithoutFiles) {
  for (const LibraryKind kind : {LibraryKind::Program, LibraryKind::Combi}) {
    const LibrarianGeometry with = LayOutLibrarian(kind, ProgramFrame(true, 6000));
    EXPECT_EQ(with.windowHeight, 6000);
    EXPECT_EQ(with.filePane, (TwipsBox{15, 0, 3000, 4935}));
    EXPECT_EQ(with.fileList, (TwipsBox{0, 2500, 3000, 2435}));
    EXPECT_EQ(with.grid, (TwipsBox{3220, 400, 2910, 4535}));
    EXPECT_EQ(with.panel, (TwipsBox{6350, 3710, 2300, 1200}));
    EXPECT_EQ(with.source, (TwipsBox{6350, 400, 2660, 3280}));
    EXPECT_EQ(with.windowWidth, 9190);

    const LibrarianGeometry without = LayOutLibrarian(kind, ProgramFrame(false, 6000));
    EXPECT_EQ(without.grid.left, 15);
    EXPECT_EQ(without.source.left, 3145);
    EXPECT_EQ(without.panel.left, 3145);
    EXPECT_EQ(without.windowWidth, 5985);
  }
}

// Height 1000 is raised to 2610, which gives a file pane 1545 high and a grid 1145 high. The panel
// top is 1545 - 25 - 1200 = 320, above sourceTop, so the source's height, like the file list's
// (1545 - 2500), becomes 0.
TEST(LibrarianLayout, NeverLowerThanTheMinimumAndNoNegativeHeights) {
  const LibrarianGeometry low = LayOutLibrarian(LibraryKind::Program, ProgramFrame(true, 1000));
  EXPECT_EQ(low.windowHeight, 2610);
  EXPECT_EQ(low.grid.height, 1145);
  EXPECT_EQ(low.panel.top, 320);
  EXPECT_EQ(low.source.height, 0);  // the panel rose above the source grid's top
  EXPECT_EQ(low.filePane.height, 1545);
  EXPECT_EQ(low.fileList.height, 0);
}

// For effects the second column takes the width left over: 390 + 4700 + 510 + 360 = 5960.
TEST(LibrarianLayout, TheEffectWindowsWidthIsTheUsersAndItsDescriptionColumnTakesIt) {
  LibrarianFrame f = ProgramFrame(false, 6000);
  f.windowWidth = 9000;
  f.panelWidth = 2400;
  f.panelHeight = 1800;
  f.gridColumns = {390, 4390, 510};
  f.sourceColumns = {1790, 510};
  const LibrarianGeometry g = LayOutLibrarian(LibraryKind::Effect, f);
  EXPECT_EQ(g.windowWidth, 9000);
  EXPECT_EQ(g.gridColumns, (std::vector<int>{390, 4700, 510}));
  EXPECT_EQ(g.grid, (TwipsBox{15, 400, 5960, 4535}));
  EXPECT_EQ(g.panel, (TwipsBox{6020, 3110, 2400, 1800}));
  EXPECT_EQ(g.source, (TwipsBox{6020, 400, 2660, 2680}));

  f.windowWidth = 5000;  // too narrow: the column keeps 2000 and the window widens to fit it
  const LibrarianGeometry narrow = LayOutLibrarian(LibraryKind::Effect, f);
  EXPECT_EQ(narrow.gridColumns[1], 2000);
  EXPECT_EQ(narrow.grid.width, 3260);
  EXPECT_EQ(narrow.windowWidth, 6300);
  EXPECT_EQ(EffectLibrarianMinWidth(2400), 6300);
  EXPECT_EQ(EffectLibrarianWidth(4390, 2400), 8690);
}

}  // namespace
}  // namespace tb
