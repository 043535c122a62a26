// The drum key set-up window's work: sixteen pads, each with a name, a note and a channel, taught
// by typing, by the key and channel lists, or by playing an outside controller while the key
// list is open; kept in "DrumKit.ini" and handed to the computer keyboard's drum pads.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/session.h"
#include "editors/drums/drum_pad_file.h"
#include "perform/channel_messages.h"
#include "perform/drum_pad_table.h"

namespace tb {

class DrumCalibrationView {
 public:
  virtual ~DrumCalibrationView() = default;
  virtual void ShowPad(int pad) = 0;                  // name, note box, note name, channel text
  virtual void ShowMeter(int pad, int velocity) = 0;  // meter and velocity panel
  virtual void ShowIncoming(const std::string& text) = 0;  // `sspan`
  virtual void KeyListClosed() = 0;
};

class DrumCalibrationModel {
 public:
  static constexpr int kPads = DrumPadTable::kPadCount;
  static constexpr int kComputerKeyPads = 9;  // pads 1..9 are the digit keys
  inline static const std::string kDefaultName = "Drum";
  static constexpr int kDefaultNote = 0;

  DrumCalibrationModel(Session& session, const PlayState& play, DrumPadTable& table);

  void SetView(DrumCalibrationView* view) { m_view = view; }

  // Reads "DrumKit.ini" from the data folder; a missing or unreadable file leaves the pads as
  // they are. Every pad goes to the computer keyboard's table.
  void ReadDK();
  // Writes "DrumKit.ini" atomically; returns why it could not be written.
  std::optional<std::string> WriteDK() const;
  std::filesystem::path FilePath() const { return m_session.DataDir() / kDrumPadFileName; }

  const DrumPad& Pad(int pad) const;
  std::string NoteText(int pad) const;     // the note box: decimal
  std::string NoteName(int pad) const;     // `LabK`: "C-2" .. "G8"
  std::string ChannelText(int pad) const;  // `LabCH`: "Ch 1" .. "Ch 16"
  static std::string PadLabel(int pad);    // "1" .. "16"
  static std::string PadTip(int pad);      // "Computer Key <1>" for pads 1..9, else ""
  static const std::vector<std::string>& ChannelList();  // "Ch 1".."Ch 16", "All=1".."All=16"
  int Meter(int pad) const;

  // Typing in the note box: the pad takes the number (0 for no number); returns the text the box
  // must show instead when the number was 128 or more ("127").
  std::optional<std::string> TypeNote(int pad, const std::string& text);
  void SetName(int pad, const std::string& name);

  // The key list over a pad's note box; closing it ends the set-up notes it sounded.
  void OpenKeyList(int pad);
  void CloseKeyList();
  std::optional<int> KeyListPad() const { return m_keyListPad; }
  // A note chosen in the open key list: the pad takes it, the list closes, the note sounds on the
  // pad's channel with the play velocity.
  void ChooseKey(int note);
  // The channel list of a pad: 0..15 "Ch n" sets the pad, 16..31 "All=n" sets every pad.
  void ChooseChannel(int pad, int position);

  // A message from the keyboard-controller input while the window is active.
  void Calib(int note, int velocity, int status);
  void ResetMeters();

 private:
  bool Valid(int pad) const { return pad >= 0 && pad < kPads; }
  void Changed(int pad);

  Session& m_session;
  const PlayState& m_play;
  DrumPadTable& m_table;
  DrumCalibrationView* m_view = nullptr;
  DrumPads m_pads;
  std::array<int, kPads> m_meters{};
  // Whether the pad's channel came from the file or the user; until then its label says "Ch 0".
  std::array<bool, kPads> m_channelSet{};
  std::optional<int> m_keyListPad;
  std::vector<std::pair<int, int>> m_sounding;  // channel, note of set-up notes
};

}  // namespace tb
