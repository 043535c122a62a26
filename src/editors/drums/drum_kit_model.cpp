/*
 * Edits the drum kit entries in the session's store for the kit the form shows, one byte at a time
 * through Store. Store writes the entry back, either sends a drum parameter change or marks the
 * data touched, and asks the view to redraw the key. The key and kit clipboards copy whole
 * entries. The note preview keeps one sounding note so that the next preview or NoteOff can end
 * it. Whole kits go to and from the instrument as a request or a dump.
 */
#include "editors/drums/drum_kit_model.h"

#include "core/sysex_messages.h"

namespace tb {

using namespace drum;

namespace {
constexpr int kModeDrumKitEdit = 5;  // the mode-change request of the drum kit window
}

void DrumKitModel::Activate_Form(int kit) {
  // Any kit number other than kKit2 falls back to kit 1.
  m_kit = kit == kKit2 ? kKit2 : kKit1;
  if (!m_view) return;
  // The view redraws while the guard is held; Store returns at once whenever LoadingRecord is set.
  LoadingGuard loading(m_session);
  m_view->ShowKit();
}

void DrumKitModel::Activate() {
  m_session.Send(BuildModeChange(m_session.GlobalChannel, kModeDrumKitEdit));
  Activate_Form(m_kit);
}

Bytes DrumKitModel::EntryBytes(int key) const {
  return m_session.store.DrumKitEntry(static_cast<std::size_t>(Entry(key)));
}

std::string DrumKitModel::KeyListRow(int key) const {
  return DrumKeyListRow(Sounds(), key, ReadDrumKey(EntryBytes(key)).sound);
}

std::vector<std::string> DrumKitModel::KeyListRows() const {
  std::vector<std::string> rows;
  rows.reserve(kKeysPerKit);
  for (int key = 0; key < kKeysPerKit; ++key) rows.push_back(KeyListRow(key));
  return rows;
}

DrumPanel DrumKitModel::Panel(int key) const {
  DrumPanel p;
  p.key = key;
  p.values = ReadDrumKey(EntryBytes(key));
  p.caption = KeyCaption(key);
  p.soundName = DrumSoundText(Sounds(), p.values.sound);
  p.noteName = DrumNoteText(p.values.note);
  p.exclusive = ExclusiveText(p.values.group);
  p.panText = PanText(p.values.pan);
  p.sendCText = SendText(p.values.sendC);
  p.sendDText = SendText(p.values.sendD);
  return p;
}

std::vector<int> DrumKitModel::PanelKeys(int hs) {
  std::vector<int> keys;
  if (hs < 0) hs = 0;
  // Gives at most kPanels keys starting at hs and stops before key 60; a negative start counts
  // from 0.
  for (int key = hs; key < hs + kPanels && key < kKeysPerKit; ++key) keys.push_back(key);
  return keys;
}

void DrumKitModel::Store(int key, std::size_t offset, Byte value, int parameter, int sentValue) {
  // Edits made while a record loads are ignored, and so are keys outside the kit.
  if (m_session.LoadingRecord || !ValidKey(key)) return;
  Bytes e = EntryBytes(key);
  e[offset] = value;
  m_session.store.SetDrumKitEntry(static_cast<std::size_t>(Entry(key)), e);
  // Sends use parameter 0, so no message goes out and the change is only marked touched. Other
  // edits send the clamped value itself, so tune -5 is sent as -5 while the byte holds 251.
  if (parameter > 0)
    m_session.Send(BuildDrumParameterChange(m_session.GlobalChannel, Entry(key), parameter, sentValue));
  else
    Touched();
  if (m_view) {
    LoadingGuard loading(m_session);
    m_view->ShowKey(key);
  }
}

namespace {
// Stores a signed value as its two's complement byte: -5 becomes 251.
Byte SignedByte(int v) { return static_cast<Byte>(v < 0 ? v + 256 : v); }
}  // namespace

void DrumKitModel::SetSound(int key, int sound) {
  const int s = Limit(sound, 0, 255);
  Store(key, kSound, static_cast<Byte>(s), kParamSound, s);
}

void DrumKitModel::SetTune(int key, int value) {
  const int v = Limit(value, kSignedMin, kSignedMax);
  Store(key, kTune, SignedByte(v), kParamTune, v);
}

void DrumKitModel::SetLevel(int key, int value) {
  const int v = Limit(value, kSignedMin, kSignedMax);
  Store(key, kLevel, SignedByte(v), kParamLevel, v);
}

void DrumKitModel::SetDecay(int key, int value) {
  const int v = Limit(value, kSignedMin, kSignedMax);
  Store(key, kDecay, SignedByte(v), kParamDecay, v);
}

// The nibble edits keep the other nibble of the byte exactly as stored.
void DrumKitModel::SetPan(int key, int pan) {
  // The key is checked here because the stored byte is read before Store could reject the key.
  // With 0x35 stored, pan 9 gives 0x39 and keeps group 3.
  if (!ValidKey(key)) return;
  const int p = Limit(pan, 0, kPanMax);
  Store(key, kGroupPan, static_cast<Byte>((EntryBytes(key)[kGroupPan] & 0xF0) | p), kParamPan, p);
}

void DrumKitModel::SetGroup(int key, int group) {
  if (!ValidKey(key)) return;
  const int g = Limit(group, 0, kGroupMax);
  // With 0x35 stored, group 2 gives 0x25 and keeps pan 5.
  Store(key, kGroupPan, static_cast<Byte>((g << 4) | (EntryBytes(key)[kGroupPan] & 0x0F)), kParamGroup, g);
}

void DrumKitModel::SetSendC(int key, int send) {
  if (!ValidKey(key)) return;
  Store(key, kSends, static_cast<Byte>((EntryBytes(key)[kSends] & 0xF0) | Limit(send, 0, kSendMax)), 0, 0);
}

void DrumKitModel::SetSendD(int key, int send) {
  if (!ValidKey(key)) return;
  Store(key, kSends, static_cast<Byte>((Limit(send, 0, kSendMax) << 4) | (EntryBytes(key)[kSends] & 0x0F)), 0, 0);
}

void DrumKitModel::NoteOn(int key) {
  if (!ValidKey(key)) return;
  // Only one preview note sounds at a time, so the previous note ends first.
  NoteOff();
  const int channel = Limit(m_play.PlayChannel, 0, 15);
  const int note = ReadDrumKey(EntryBytes(key)).note;
  m_session.Send(NoteOnMessage(channel, note, m_play.NoteVelocity));
  m_sounding = std::make_pair(channel, note);
}

void DrumKitModel::NoteOff() {
  if (!m_sounding) return;
  m_session.Send(NoteOffMessage(m_sounding->first, m_sounding->second));
  m_sounding.reset();
}

void DrumKitModel::CopyKey(int key) {
  if (ValidKey(key)) m_keyClip = EntryBytes(key);
}

bool DrumKitModel::PasteKey(int key) {
  if (!m_keyClip || !ValidKey(key)) return false;
  // Pasting writes the whole entry at once and sends no parameter changes; the change is only
  // marked touched.
  m_session.store.SetDrumKitEntry(static_cast<std::size_t>(Entry(key)), *m_keyClip);
  Touched();
  if (m_view) {
    LoadingGuard loading(m_session);
    m_view->ShowKey(key);
  }
  return true;
}

void DrumKitModel::CopyKit() {
  m_kitClip.clear();
  for (int key = 0; key < kKeysPerKit; ++key) m_kitClip.push_back(EntryBytes(key));
}

bool DrumKitModel::PasteKit() {
  if (!CanPasteKit()) return false;
  for (int key = 0; key < kKeysPerKit; ++key)
    m_session.store.SetDrumKitEntry(static_cast<std::size_t>(Entry(key)), m_kitClip[static_cast<std::size_t>(key)]);
  Touched();
  Activate_Form(m_kit);
  return true;
}

void DrumKitModel::InitializeKit() {
  for (int key = 0; key < kKeysPerKit; ++key)
    m_session.store.SetDrumKitEntry(static_cast<std::size_t>(Entry(key)), InitDrumKey(key));
  Touched();
  Activate_Form(m_kit);
}

void DrumKitModel::ReceiveKits() const {
  // While offline, only the status line changes and no request goes out.
  if (m_session.EditOffline) {
    m_session.SetStatus(kStatMain, " OFF - LINE");
    return;
  }
  m_session.SetStatus(kStatMain, " Requesting Drum Kits");
  m_session.Send(BuildRequest(Request::DrumKits, m_session.GlobalChannel));
}

void DrumKitModel::TransmitKits() const {
  // The status and the dump are sent while the session is marked busy, and "Done" is set as soon
  // as Send returns.
  BusyScope busy(m_session);
  m_session.SetStatus(kStatMain, " Sending Drum Kits...");
  m_session.Send(BuildDrumKitsDump(m_session.GlobalChannel, m_session.store.DrumKitRecord()));
  m_session.SetStatus(kStatMain, " Done");
}

}  // namespace tb
