// The session: everything one run of the program shares. main creates it and passes it on.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/device_store.h"
#include "core/progress.h"
#include "core/random_source.h"
#include "core/records.h"
#include "core/value_tables.h"

namespace tb {

// Where every outgoing message goes (the MIDI output, the virtual module, a recorder in tests).
class MidiOutput {
 public:
  virtual ~MidiOutput() = default;
  virtual void send(const Bytes& message) = 0;
};

// Told what the user changes, for undo and redo (core/edit_history.h records it).
class EditObserver {
 public:
  virtual ~EditObserver() = default;
  // Something changed that may be an edit (a name, a setting that sends nothing).
  virtual void Touched() = 0;
  // A SysEx message went out to the module while no record was loading: an edit the module heard.
  virtual void Sent() { Touched(); }
  // The user typed in the name box `box` (typing sends nothing). Consecutive typing in one box is
  // one edit.
  virtual void NameTyped(std::string_view box) {
    (void)box;
    Touched();
  }
  // A record or a bank was replaced from outside the editors (a received dump, a file, a paste):
  // a step of its own, named `name`.
  virtual void Loaded(std::string_view name) = 0;
  // While undo or redo restores a step: whether the module heard the step's edit. A restore sends
  // nothing into the module's memory for a step it did not hear (a receive, a file load).
  virtual bool RestoringHeard() const { return true; }
  // Edits made so far become a step now (before something that must be a step of its own).
  virtual void CommitPending() {}
  // The current record was written into a slot of the module's memory (`name` is "Write A05"): a
  // step of its own that undo does not take back, since the module keeps what was written.
  virtual void Written(std::string_view name) { Loaded(name); }
};

// Status panels of the main window's status bar.
inline constexpr int kStatMain = 0;  // stat(0): transfers and loads
inline constexpr int kStatAck = 1;   // stat(1): the module's acknowledgements

// Indexes into WindowOpen.
enum WindowId : int {
  kWinFX_K = 0, kWinLib_CB = 1, kWinLib_PR = 2, kWinCombi = 3, kWinOsl = 4, kWinPEG = 5, kWinPGM = 6,
  kWinPrg = 7, kWinPrgSel = 8, kWinSndMut = 9, kWinVDA = 10, kWinVDF = 11, kWinMulti = 12, kWinDrumS = 13,
  kWinDrumState = 15, kWinLib_FX = 18, kWinZones = 20, kWindowOpenCount = 21
};

// Callbacks through which the engine reaches the parts that show or edit things. Every one may be
// left empty; the engine then does the store part only.
struct SessionHooks {
  std::function<void(int panel, const std::string& text)> SetStatus;
  // Something the user is told once without being stopped (a settings or list file read in part).
  std::function<void(const std::string& text)> Notice;
  // The bank list of the given kind shows a bank that changed: rebuild it.
  std::function<void()> RefreshProgramList;
  std::function<void()> RefreshCombiList;
  // The program list selects slot (while LoadingRecord is set, so nothing is requested).
  std::function<void(int slot)> SelectProgramSlot;
  std::function<void(int slot)> SelectCombiSlot;
  std::function<void(int bank)> BankFont;
  std::function<void()> Glob_Change;                     // global window refresh
  std::function<void(int)> Activate_Form;                // drum kit window refresh
  std::function<void(int mode)> Change_K_Mode;           // the main window's mode switch
  std::function<void()> UnloadCardWindows;               // DrumSel and osl before a card request
  std::function<void(int bank)> BankclickNull;           // select a bank and program mode silently
  std::function<void(const Bytes& reply)> DeviceInq;     // a universal (0x7E) message arrived
  std::function<void()> BusyCursor;                      // optional busy pointer start
  std::function<void()> NormalCursor;
  std::function<void(int mode)> DeviceModeChanged;       // told by SetDeviceMode (the MIDI monitor)
};

class Session {
 public:
  explicit Session(std::filesystem::path dataDir = {});

  DeviceStore store;
  ValueTables tables;
  ProgressModel progress;
  SessionHooks hooks;

  // Changed through SetDeviceMode, so that whoever follows the mode (the MIDI monitor) is told.
  int DeviceMode = kModeLoading;
  int GlobalChannel = 0;
  bool LoadingRecord = false;
  bool EditOffline = false;  // the "Edit OFF-LINE" check mark
  std::array<bool, 2> EditorStale{};  // [0] program editor, [1] combination editor
  std::array<int, kWindowOpenCount> WindowOpen{};

  int CurrentProgramBank = kBankA;
  int CurrentProgramNumber = 0;
  int CurrentCombiBank = kBankA;
  int CurrentCombiNumber = 0;
  Bytes ProgramClipboard;
  Bytes CombiClipboard;
  Bytes EffectClipboard;  // an EffectClipEntry (109 bytes) or nothing
  // The breeding window's "Top Offspring:" programs; the program librarian reads them too.
  std::vector<Bytes> TopOffspringList;
  RandomSource Random;  // the program's one random generator
  std::string LastAllDataPath;
  std::vector<std::string> AllFileList;  // most recent first; read from "all_lib.ini" on first use
  bool AllFileListRead = false;

  const std::filesystem::path& DataDir() const { return m_dataDir; }
  void SetDataDir(std::filesystem::path dir) { m_dataDir = std::move(dir); }

  // Undo's recorder, when there is one.
  EditObserver* edits = nullptr;
  // Tells undo that a record or bank was replaced from outside the editors (see EditObserver).
  void NoteLoaded(std::string_view name) const {
    if (edits) edits->Loaded(name);
  }
  void NoteWritten(std::string_view name) const {
    if (edits) edits->Written(name);
  }

  MidiOutput* Output() const { return m_output; }
  void SetOutput(MidiOutput* out) { m_output = out; }
  // Hands a whole message to the MIDI output (if any).
  void Send(const Bytes& message) const;

  void SetStatus(int panel, const std::string& text) const;
  // The notice hook; without one, the main status panel.
  void Tell(const std::string& text) const;
  // DeviceMode through the main window's Change_K_Mode; without a window the mode is set directly.
  void ChangeKMode(int mode);
  // Sets DeviceMode and tells hooks.DeviceModeChanged when it changed.
  void SetDeviceMode(int mode);

 private:
  std::filesystem::path m_dataDir;
  MidiOutput* m_output = nullptr;
};

// Distributes an all-data image into the store and rebuilds the list that shows bank A of the
// current mode. Returns false (and changes nothing) unless the image is 30890 bytes.
bool SplitAllDataImage(Session& session, std::span<const Byte> image);

// Shows the busy pointer for its lifetime.
class BusyScope {
 public:
  explicit BusyScope(const Session& s) : m_session(s) {
    if (s.hooks.BusyCursor) s.hooks.BusyCursor();
  }
  ~BusyScope() {
    if (m_session.hooks.NormalCursor) m_session.hooks.NormalCursor();
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  const Session& m_session;
};

// Raises LoadingRecord for its lifetime and restores the previous value.
class LoadingGuard {
 public:
  explicit LoadingGuard(Session& s) : m_session(s), m_previous(s.LoadingRecord) { s.LoadingRecord = true; }
  ~LoadingGuard() { m_session.LoadingRecord = m_previous; }
  LoadingGuard(const LoadingGuard&) = delete;
  LoadingGuard& operator=(const LoadingGuard&) = delete;

 private:
  Session& m_session;
  bool m_previous;
};

// A clipboard counts as empty while it holds 10 bytes or fewer.
inline bool ClipboardEmpty(const Bytes& clip) { return clip.size() <= kNameLength; }

}  // namespace tb
