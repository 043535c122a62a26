/*
 * Holds the drum pads for the set-up window and copies each change into the computer keyboard's
 * drum pad table, then into the view if one is set. Pads are taught by typing, by the channel
 * list, by the key list, or by a controller note that arrives through Calib while the key list is
 * open. Notes sounded during set-up are remembered so that closing the key list can end them.
 * ReadDK and WriteDK move the pads to and from the kit file.
 */
#include "editors/drums/drum_calibration_model.h"

#include "core/value_tables.h"

namespace tb {

namespace {
constexpr Byte kStatusNoteOn = 0x90;
}

DrumCalibrationModel::DrumCalibrationModel(Session& session, const PlayState& play, DrumPadTable& table)
    : m_session(session), m_play(play), m_table(table) {
  // Every pad starts as the default with its channel not yet marked as set, and the table receives
  // the pads at once.
  for (DrumPad& p : m_pads) p = DrumPad{kDefaultName, kDefaultNote, 0};
  for (int i = 0; i < kPads; ++i) m_table.SetPad(i, m_pads[static_cast<std::size_t>(i)]);
}

void DrumCalibrationModel::ReadDK() {
  if (auto pads = ReadDrumPadFile(FilePath())) {
    m_pads = *pads;
    // A read file supplies a channel for every pad, so every label switches from "Ch 0" to a real
    // channel.
    m_channelSet.fill(true);
  }
  // Runs even when the read fails, so the table and the view always show the current pads.
  for (int i = 0; i < kPads; ++i) Changed(i);
}

std::optional<std::string> DrumCalibrationModel::WriteDK() const { return WriteDrumPadFile(FilePath(), m_pads); }

const DrumPad& DrumCalibrationModel::Pad(int pad) const {
  static const DrumPad kNone{};
  return Valid(pad) ? m_pads[static_cast<std::size_t>(pad)] : kNone;
}

std::string DrumCalibrationModel::NoteText(int pad) const { return std::to_string(Pad(pad).note); }
std::string DrumCalibrationModel::NoteName(int pad) const { return TableText(KeyNamesFromMinus2(), Pad(pad).note); }
std::string DrumCalibrationModel::ChannelText(int pad) const {
  if (!Valid(pad) || !m_channelSet[static_cast<std::size_t>(pad)]) return "Ch 0";
  return "Ch " + std::to_string(Pad(pad).channel + 1);
}
std::string DrumCalibrationModel::PadLabel(int pad) { return std::to_string(pad + 1); }
std::string DrumCalibrationModel::PadTip(int pad) {
  return pad >= 0 && pad < kComputerKeyPads ? "Computer Key <" + std::to_string(pad + 1) + ">" : std::string();
}
int DrumCalibrationModel::Meter(int pad) const { return Valid(pad) ? m_meters[static_cast<std::size_t>(pad)] : 0; }

const std::vector<std::string>& DrumCalibrationModel::ChannelList() {
  // Built once on first use; its order (0..15 one channel, 16..31 all pads) is the position scheme
  // ChooseChannel expects.
  static const std::vector<std::string> list = [] {
    std::vector<std::string> l;
    for (int c = 1; c <= 16; ++c) l.push_back("Ch " + std::to_string(c));
    for (int c = 1; c <= 16; ++c) l.push_back("All=" + std::to_string(c));
    return l;
  }();
  return list;
}

void DrumCalibrationModel::Changed(int pad) {
  m_table.SetPad(pad, m_pads[static_cast<std::size_t>(pad)]);
  if (m_view) m_view->ShowPad(pad);
}

std::optional<std::string> DrumCalibrationModel::TypeNote(int pad, const std::string& text) {
  if (!Valid(pad)) return std::nullopt;
  int note = ReadDecimal(text);
  std::optional<std::string> replacement;
  // Typing "200" stores 127 and returns "127" for the box; a negative number stores 0 with no
  // replacement. Only the table is updated here, and the view is not asked to redraw the pad.
  if (note >= 128) {
    note = 127;
    replacement = "127";
  }
  m_pads[static_cast<std::size_t>(pad)].note = note < 0 ? 0 : note;
  m_table.SetPad(pad, m_pads[static_cast<std::size_t>(pad)]);
  return replacement;
}

void DrumCalibrationModel::SetName(int pad, const std::string& name) {
  if (!Valid(pad)) return;
  m_pads[static_cast<std::size_t>(pad)].name = name.substr(0, kMaxPadNameLength);
  m_table.SetPad(pad, m_pads[static_cast<std::size_t>(pad)]);
}

void DrumCalibrationModel::OpenKeyList(int pad) {
  if (Valid(pad)) m_keyListPad = pad;
}

void DrumCalibrationModel::CloseKeyList() {
  const bool wasOpen = m_keyListPad.has_value();
  m_keyListPad.reset();
  for (const auto& [channel, note] : m_sounding) m_session.Send(NoteOffMessage(channel, note));
  m_sounding.clear();
  if (wasOpen && m_view) m_view->KeyListClosed();
}

void DrumCalibrationModel::ChooseKey(int note) {
  if (!m_keyListPad || note < 0 || note > 127) return;
  const int pad = *m_keyListPad;
  DrumPad& p = m_pads[static_cast<std::size_t>(pad)];
  p.note = note;
  Changed(pad);
  m_session.Send(NoteOnMessage(p.channel, note, m_play.NoteVelocity));
  // Recorded so that CloseKeyList, called next, sends the note-off for it.
  m_sounding.emplace_back(p.channel, note);
  CloseKeyList();
}

void DrumCalibrationModel::ChooseChannel(int pad, int position) {
  if (position >= 0 && position < 16) {
    if (!Valid(pad)) return;
    m_pads[static_cast<std::size_t>(pad)].channel = position;
    m_channelSet[static_cast<std::size_t>(pad)] = true;
    Changed(pad);
  } else if (position >= 16 && position < 32) {
    // Position 18, for example, puts every pad on channel 2, shown as "Ch 3"; the pad argument is
    // not used on this branch.
    for (int i = 0; i < kPads; ++i) {
      m_pads[static_cast<std::size_t>(i)].channel = position - 16;
      m_channelSet[static_cast<std::size_t>(i)] = true;
      Changed(i);
    }
  }
}

void DrumCalibrationModel::Calib(int note, int velocity, int status) {
  if (note < 0 || note > 127 || velocity < 0 || velocity > 127) return;
  if (velocity > 0) {
    if (m_view)
      m_view->ShowIncoming(" Note No. " + std::to_string(note) + " - " + TableText(KeyNamesFromMinus2(), note) +
                           ". Velocity - " + std::to_string(velocity));
    // Every pad set to this note shows the velocity, so pads that share a note all move together.
    for (int i = 0; i < kPads; ++i) {
      if (m_pads[static_cast<std::size_t>(i)].note != note) continue;
      m_meters[static_cast<std::size_t>(i)] = velocity;
      if (m_view) m_view->ShowMeter(i, velocity);
    }
  }
  // A note played on the controller teaches the pad whose key list is open its note and channel.
  if (m_keyListPad && (status & 0xF0) == kStatusNoteOn && velocity > 0) {
    // The channel must be taught first, because ChooseKey clears m_keyListPad and sends its note
    // on the pad's channel. A status of 0x93, for example, gives channel 3, shown as "Ch 4".
    ChooseChannel(*m_keyListPad, status & 0x0F);
    ChooseKey(note);
  }
}

void DrumCalibrationModel::ResetMeters() {
  m_meters.fill(0);
  if (!m_view) return;
  for (int i = 0; i < kPads; ++i) m_view->ShowMeter(i, 0);
}

}  // namespace tb
