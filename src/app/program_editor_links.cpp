/*
 * Builds the program editor's links as lambdas that capture only the main window pointer, so each
 * call reads the main window's current links, panel and file chooser when it runs; the main window
 * must outlive the returned links.
 */
#include "app/program_editor_links.h"

#include <QLabel>
#include <QLineEdit>

#include "app/file_commands.h"
#include "app/main_window.h"
#include "app/qt_paths.h"
#include "app/summary_panel.h"
#include "core/sysex_messages.h"
#include "files/device_files.h"

namespace tb {

PrgLinks ProgramEditorLinks(Session& session, MainWindow& window) {
  (void)session;
  PrgLinks l;
  MainWindow* w = &window;
  // The effect labels open what the main window's effect labels open.
  l.showEffects = [w] {
    // The effect link may be unset; the call then does nothing.
    if (w->Links().showEffects) w->Links().showEffects();
  };
  l.showWriteDialog = [w] { w->OpenWriteDialog(); };
  l.saveProgramFile = [w](const Bytes& message, const std::string& name) {
    // The proposed name is the program's, one byte per character; it cannot choose the folder.
    const QString proposed = FromRecordText(ProposedFilePath({}, name, "03p").string());
    const QString path = w->Files().Chooser().Save(DialogId::SaveProgram, proposed);
    // An empty path from the chooser writes nothing and shows no message.
    if (path.isEmpty()) return;
    // A failed save is reported in the main window with the chosen path and the error text.
    if (auto error = SaveSingleRecordFile(ToPath(path), message)) w->ShowMessage("Could not save " + path + ": " + Q(*error));
  };
  l.readProgramFile = [w]() -> std::optional<Bytes> {
    const QString path = w->Files().Chooser().Open(DialogId::LoadProgram);
    if (path.isEmpty()) return std::nullopt;
    // The only accepted length is one program dump's.
    return ReadAcceptedFile(ToPath(path), {kProgramDumpLength});
  };
  l.bankLabel = [w] { return w->Panel().bankLabel->text(); };
  l.setMainName = [w](const QString& text) { w->Panel().nameBox->setText(text); };
  // With no graphicsOn link set, graphics count as on.
  l.graphicsOn = [w] { return !w->Links().graphicsOn || w->Links().graphicsOn(); };
  l.refreshSummary = [w] { w->RefreshSummary(); };
  return l;
}

}  // namespace tb
