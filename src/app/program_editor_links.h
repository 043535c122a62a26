// What the program editor window reaches in the main window: its write dialog, the single-program
// file dialogs, the bank label, the name box, the summary and the effect editor link.
#pragma once

#include "core/session.h"
#include "editors/program/qt/prg_links.h"

namespace tb {

class MainWindow;

PrgLinks ProgramEditorLinks(Session& session, MainWindow& window);

}  // namespace tb
