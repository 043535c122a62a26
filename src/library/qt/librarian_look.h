// What differs between the three librarian windows, as data.
#pragma once

#include <vector>

#include "core/session.h"
#include "library/library_file.h"
#include "library/qt/library_table_model.h"

namespace tb {

struct LibrarianLook {
  LibraryKind kind;
  const char* objectName;   // "Lib_PR", "Lib_CB", "Lib_FX"
  WindowId windowId;
  const char* listLabel;    // over the library grid
  const char* sourceLabel;  // over the source grid until a bank or file is shown
  std::vector<LibraryTableModel::ColumnDef> gridColumns;
  std::vector<LibraryTableModel::ColumnDef> sourceColumns;
  const char* insertTitle;   // the "File" button's dialog
  const char* insertFilter;  // filters in the form "Name (*.a;*.b)|*.a;*.b|..."
  const char* insertTip;
  const char* loadTitle;
  const char* loadFilter;
  const char* saveTitle;
  const char* saveFilter;
  const char* filePattern;  // the file pane's pattern, or nullptr without a file pane
  const char* recordsMime;
  char patchViewKind;
  const char* wholeSourceLabelStart;  // a dragged source label beginning so adds the whole pane
};

const LibrarianLook& LookOf(LibraryKind kind);

// "Program Library (*.3pl)|*.3pl|All files (*.*)|*.*|" as a file dialog's filter list.
QString DialogFilter(const char* filter);

}  // namespace tb
