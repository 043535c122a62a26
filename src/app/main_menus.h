// The main window's menu tree, its two toolbars (`tbar1` for the modes, `Toolbar1` for commands)
// and the bank lists' pop-up menu `mnuPop`. Every action carries an objectName: the menu items
// "mnu..." names, the toolbar buttons their keys ("programs", "openF", ...).
#pragma once

#include <array>

#include <QObject>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace tb {

class MainMenus : public QObject {
  Q_OBJECT
 public:
  explicit MainMenus(QMainWindow* window);

  // Toolbars.
  QToolBar* modeBar = nullptr;     // tbar1
  QToolBar* commandBar = nullptr;  // Toolbar1
  std::array<QAction*, 4> modeButtons{};  // programs, combis, multi, drumkit
  QAction *openF, *saveF, *dumpin, *dumpout, *effect, *globals, *midiset, *joystick, *piano;

  // "&File"
  QMenu* fileMenu;
  QAction *newBank, *openAll, *fileList, *saveAll, *openBank, *saveBank, *loadDump, *effectLibrarian, *patchView,
      *exit;
  // "&Edit"
  QMenu* editMenu;
  QAction *offline, *copy, *paste, *newRecord;
  // "&Midi"
  QMenu* midiMenu;
  QAction *write, *receiveAll, *sendCurrent, *getCurrent, *receiveBank, *transmitBank, *getMulti,
      *globalSettings, *midiSetup, *midiMonitor, *dropWaiting;
  // "&Card"
  QMenu* cardMenu;
  QAction* requestCardNames;
  // "&Options"
  QMenu* optionsMenu;
  QAction *genetics, *ccJoystick, *vPiano, *qwerty, *qwertz, *drumKeys, *graphics;
  // "&Help"
  QMenu* helpMenu;
  QAction *contents, *about;

  // mnuPop
  QMenu* popup;
  QAction *popCopy, *popPaste, *popEdit, *popNew, *popSave, *popLoad, *popWrite;  // mnuCS .. mnuWS
};

}  // namespace tb
