/*
 * Builds the main window's menu bar, its two toolbars and the bank lists' pop-up menu in one
 * constructor. Each action is kept in a MainMenus field, so the window can connect it and change
 * its caption. Item and Button give every action an objectName as they add it. Menus appear on the
 * bar in the order they are added, and items in each menu likewise. No action does anything here;
 * its behaviour comes only from whoever connects its signals.
 */
#include "app/main_menus.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "app/main_rules.h"
#include "gui/pictures.h"

namespace tb {

namespace {

// Adds a captioned action to the menu and names it. An empty key sequence leaves the action
// without a shortcut, so only items given a key get one.
QAction* Item(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key = {}) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(name);
  if (!key.isEmpty()) a->setShortcut(key);
  return a;
}

// ToolIcon is looked up with the same key that becomes the objectName, so a button's icon and its
// name always share one key.
QAction* Button(QToolBar* bar, const char* key, const QString& tip) {
  // The tip is the button's text too: the bar shows icons only, and a screen reader speaks it.
  QAction* a = bar->addAction(ToolIcon(key), tip);
  a->setObjectName(key);
  a->setToolTip(tip);
  return a;
}

}  // namespace

// Parented to the window, so the QObject tree deletes this object along with the window. Menus
// come from the window's menu bar, and the toolbars and pop-up are window children.
MainMenus::MainMenus(QMainWindow* window) : QObject(window) {
  QMenuBar* bar = window->menuBar();

  fileMenu = bar->addMenu("&File");
  fileMenu->setObjectName("mnuFile");
  newBank = Item(fileMenu, "mnuNewBank", "&New Bank");
  fileMenu->addSeparator();
  openAll = Item(fileMenu, "mnuOpenAll", "Open 03W ALL Data File");
  fileList = Item(fileMenu, "mnuFileList", "03W File List");
  saveAll = Item(fileMenu, "mnuSaveAll", "Save 03W ALL Data File");
  fileMenu->addSeparator();
  openBank = Item(fileMenu, "mnuOpenBank", "&Open  Program Banks");
  saveBank = Item(fileMenu, "mnuSaveBank", "&Save  Program Banks");
  fileMenu->addSeparator();
  loadDump = Item(fileMenu, "mnuLoadDump", "Load and Dump");
  effectLibrarian = Item(fileMenu, "mnuFxLib", "Effect Librarian");
  patchView = Item(fileMenu, "mnuPatchView", "Patch View and Print");
  fileMenu->addSeparator();
  exit = Item(fileMenu, "mnuExit", "&Exit");

  editMenu = bar->addMenu("&Edit");
  editMenu->setObjectName("mnuEdit");
  // Checkable, and starts unchecked.
  offline = Item(editMenu, "mnuOffline", "Edit OFF-LINE");
  offline->setCheckable(true);
  editMenu->addSeparator();
  copy = Item(editMenu, "mnuCopy", "&Copy");
  // The padded caption is only the starting text; EditMenuFor produces "&Paste " or "&Paste " plus
  // a record name.
  paste = Item(editMenu, "mnuPaste", "&Paste                  ");
  newRecord = Item(editMenu, "mnuNew", "&New");

  midiMenu = bar->addMenu("&Midi");
  midiMenu->setObjectName("mnuMidi");
  // Ctrl+W, Ctrl+T and Ctrl+S here, with F3 and F4 under Options, are the only shortcuts set.
  write = Item(midiMenu, "mnuWrite", "&Write To 03W", QKeySequence("Ctrl+W"));
  receiveAll = Item(midiMenu, "mnuReceiveAll", "Receive &ALL 03w Data");
  sendCurrent = Item(midiMenu, "mnuSendCurrent", "&Send Current to 03W", QKeySequence("Ctrl+T"));
  getCurrent = Item(midiMenu, "mnuGetCurrent", "&Get Current From 03W", QKeySequence("Ctrl+S"));
  receiveBank = Item(midiMenu, "mnuReceiveBank", "&Receive RAM Bank");
  transmitBank = Item(midiMenu, "mnuTransmitBank", "&Transmit RAM Bank");
  getMulti = Item(midiMenu, "mnuGetMulti", "Get MULTI");
  // The toolbar's "globals" button is hidden in multi and drum kit modes: the menu reaches the
  // global settings in every mode.
  globalSettings = Item(midiMenu, "mnuGlobal", "Edit 03W &Global Settings");
  midiMenu->addSeparator();
  midiSetup = Item(midiMenu, "mnuMidiSetup", "Midi Setup");
  midiMonitor = Item(midiMenu, "mnuMidiMonitor", "MIDI &Monitor");
  // What waits for a module that does not answer, or whose port has gone, until the user lets it go.
  dropWaiting = Item(midiMenu, "mnuDropWaiting", "&Drop Waiting Messages");

  cardMenu = bar->addMenu("&Card");
  cardMenu->setObjectName("mnuCard");
  requestCardNames = Item(cardMenu, "mnuCardNames", "Request PCM Names");

  optionsMenu = bar->addMenu("&Options");
  optionsMenu->setObjectName("mnuOptions");
  genetics = Item(optionsMenu, "mnuGenetics", "&Genetics");
  ccJoystick = Item(optionsMenu, "mnuJoystick", "CC Joystick", QKeySequence(Qt::Key_F3));
  vPiano = Item(optionsMenu, "mnuPiano", "V-&Piano", QKeySequence(Qt::Key_F4));
  QMenu* keyboard = optionsMenu->addMenu("Computer Keyboard");
  keyboard->setObjectName("mnuKeyboard");
  // The group is parented to this object. A QActionGroup is exclusive by default, so checking one
  // layout unchecks the other; QWERTY starts checked.
  auto* layouts = new QActionGroup(this);
  qwerty = Item(keyboard, "mnuQwerty", "QWERTY");
  qwertz = Item(keyboard, "mnuQwertz", "QWERTZ");
  for (QAction* a : {qwerty, qwertz}) {
    a->setCheckable(true);
    layouts->addAction(a);
  }
  qwerty->setChecked(true);
  drumKeys = Item(optionsMenu, "mnuDrumKeys", "Drum Keys Setup");
  graphics = Item(optionsMenu, "mnu3D", "3D Graphics");
  // The 3D item is checkable and starts checked.
  graphics->setCheckable(true);
  graphics->setChecked(true);

  helpMenu = bar->addMenu("&Help");
  helpMenu->setObjectName("mnuHelp");
  contents = Item(helpMenu, "mnuContents", "&Contents");
  about = Item(helpMenu, "mnuAbout", "&About");

  // The mode toolbar is fixed at the top with 24-pixel icons. It has one checkable button per
  // mode, in mode order 0..3, each taking its key from kModeButtonKeys and its tip from modeTips
  // at the same index.
  modeBar = new QToolBar("tbar1", window);
  modeBar->setObjectName("tbar1");
  modeBar->setMovable(false);
  modeBar->setFloatable(false);
  modeBar->setIconSize(QSize(24, 24));
  const std::array<const char*, 4> modeTips = {"Program Mode", "Combination Mode", "Multi Mode", "Edit Drum Kits"};
  for (std::size_t i = 0; i < 4; ++i) {
    modeButtons[i] = Button(modeBar, kModeButtonKeys[i], modeTips[i]);
    modeButtons[i]->setCheckable(true);
  }
  window->addToolBar(Qt::TopToolBarArea, modeBar);

  // The command toolbar is fixed on the left with 16-pixel icons and is hidden when built.
  // LayoutForMode sets commandsVisible only for program and combination mode.
  commandBar = new QToolBar("Toolbar1", window);
  commandBar->setObjectName("Toolbar1");
  commandBar->setMovable(false);
  commandBar->setFloatable(false);
  commandBar->setIconSize(QSize(16, 16));
  openF = Button(commandBar, "openF", "Open ALL Data File");
  saveF = Button(commandBar, "saveF", "Save All Data");
  dumpin = Button(commandBar, "dumpin", "Receive Current");
  // The tip ends in a space, and because Button uses the tip as the text, the text does too.
  dumpout = Button(commandBar, "dumpout", "Send Current ");
  effect = Button(commandBar, "effect", "Effect Settings");
  globals = Button(commandBar, "globals", "Edit 03W Global Settings");
  midiset = Button(commandBar, "midiset", "Configure and Test Midi Interfaces");
  joystick = Button(commandBar, "joystick", "Continuous Midi Controllers");
  piano = Button(commandBar, "piano", "Virtual Mouse Piano");
  window->addToolBar(Qt::LeftToolBarArea, commandBar);
  commandBar->hide();

  // The pop-up is a child of the window and is attached to no bar. Its seven items start with bare
  // captions; PopupMenuState has one caption field for each, with record names.
  popup = new QMenu(window);
  popup->setObjectName("mnuPop");
  popCopy = Item(popup, "mnuCS", "&Copy");
  popPaste = Item(popup, "mnuPS", "&Paste");
  popEdit = Item(popup, "mnuEO", "&Edit");
  popNew = Item(popup, "mnuNS", "&New");
  popSave = Item(popup, "mnuSS", "&Save");
  popLoad = Item(popup, "mnuLS", "&Load");
  popWrite = Item(popup, "mnuWS", "&Write");
}

}  // namespace tb
