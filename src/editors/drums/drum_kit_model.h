// The drum kit window's work on the session: the kit being edited ("D-KIT 1" from entry 0,
// "D-KIT 2" from entry 60), the key list and key panels as shown, each edit stored and sent at
// once as a drum parameter change, auditioning, the key and kit clipboards, "Initialize Kit" and
// the drum kit transfers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/session.h"
#include "editors/drums/drum_key.h"
#include "perform/channel_messages.h"

namespace tb {

// What the window redraws. Every call comes with LoadingRecord raised.
class DrumKitView {
 public:
  virtual ~DrumKitView() = default;
  // The kit changed or was (re)selected: kit buttons, the whole key list, the panels from key 0.
  virtual void ShowKit() = 0;
  // One key changed: its list row and its panel if shown.
  virtual void ShowKey(int key) = 0;
};

// What a key panel shows.
struct DrumPanel {
  int key = 0;
  std::string caption;     // "05"
  std::string soundName;   // the sound table entry or "C" + number
  std::string noteName;    // "C-2" .. "G8"
  std::string exclusive;   // "---", "EX 1 " ..
  DrumKeyValues values;
  std::string panText, sendCText, sendDText;
};

class DrumKitModel {
 public:
  static constexpr int kPanels = 6;

  DrumKitModel(Session& session, const PlayState& play) : m_session(session), m_play(play) {}

  void SetView(DrumKitView* view) { m_view = view; }
  Session& GetSession() const { return m_session; }
  // A drum kit dump received or a kit file loaded shows the kit: the session's Activate_Form.
  void InstallHooks() {
    m_session.hooks.Activate_Form = [this](int kit) { Activate_Form(kit); };
  }
  int Kit() const { return m_kit; }  // 0 or 60
  int Entry(int key) const { return m_kit + key; }
  const TextTable& Sounds() const { return m_session.tables.DrumSoundNames(); }

  // Selects the kit (0 or 60; anything else counts as 0) and shows it from key 0.
  void Activate_Form(int kit);
  // Window activation: the mode change request with mode 5, then the current kit shown.
  void Activate();

  std::vector<std::string> KeyListRows() const;
  std::string KeyListRow(int key) const;
  DrumPanel Panel(int key) const;
  // The keys the six panels show when the scroll bar stands at hs (only up to key 59).
  static std::vector<int> PanelKeys(int hs);

  // Edits of key 0..59 of the current kit: stored and sent (send C and D only stored). Nothing
  // happens while LoadingRecord is set.
  void SetSound(int key, int sound);
  void SetTune(int key, int value);
  void SetLevel(int key, int value);
  void SetDecay(int key, int value);
  void SetPan(int key, int pan);
  void SetGroup(int key, int group);
  void SetSendC(int key, int send);
  void SetSendD(int key, int send);

  // Auditioning: note on with the play channel and velocity; the release ends exactly that note.
  void NoteOn(int key);
  void NoteOff();

  // Clipboards (nothing is sent).
  void CopyKey(int key);
  bool PasteKey(int key);
  bool CanPasteKey() const { return m_keyClip.has_value(); }
  void CopyKit();
  bool PasteKit();
  bool CanPasteKit() const { return m_kitClip.size() == kDrumKitEntriesPerKit; }
  // Every key of the current kit becomes a fresh key; nothing is sent.
  void InitializeKit();

  // Undo and redo: the drum kits become `record` (840 bytes; a shorter one changes the entries it
  // holds). For every key that differs the drum parameter changes of its sent parameters go out
  // first (sound, tune, level, decay, pan, group), then the changed keys of the shown kit are shown.
  void RestoreKits(const Bytes& record);

  // "Receive Drum Kits" (" OFF - LINE" when editing off-line) and "Transmit Drum Kits".
  void ReceiveKits() const;
  void TransmitKits() const;

 private:
  bool ValidKey(int key) const { return key >= 0 && key < drum::kKeysPerKit; }
  Bytes EntryBytes(int key) const;
  // Writes one byte of the key and sends the parameter change when parameter > 0.
  void Store(int key, std::size_t offset, Byte value, int parameter, int sentValue);
  // An edit that sends nothing (a send level, the clipboards): undo learns of it here.
  void Touched() const;

  Session& m_session;
  const PlayState& m_play;
  DrumKitView* m_view = nullptr;
  int m_kit = drum::kKit1;
  std::optional<Bytes> m_keyClip;
  std::vector<Bytes> m_kitClip;
  std::optional<std::pair<int, int>> m_sounding;  // channel, note
};

}  // namespace tb
