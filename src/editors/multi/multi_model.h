// The multi set-up: the sixteen channels the editor holds, the set-up's effect block (the store's
// MultiRecord), every edit the multi, sixteen-channel and program select windows make, the set-up
// file and sending the whole set-up.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/session.h"
#include "editors/multi/multi_channel.h"
#include "editors/multi/multi_view.h"
#include "editors/program_select/program_select_owner.h"

namespace tb {

enum class MultiFileResult { Loaded, WrongLength, Unreadable };

class MultiModel : public ProgramSelectOwner {
 public:
  explicit MultiModel(Session& session);
  ~MultiModel() override;

  void AddView(MultiView* view);
  void RemoveView(MultiView* view);
  void SetChn16View(Chn16View* view) { m_chn16 = view; }

  const std::array<MultiChannel, kMultiChannelCount>& Channels() const { return m_channels; }
  const MultiChannel& Channel(int c) const { return m_channels.at(static_cast<std::size_t>(c)); }

  // The window's load step: the block becomes InitEffects when it is not 29 bytes, WindowOpen
  // entry 12 is set and every channel takes its initial values, which are shown. Nothing is sent.
  void Load();
  // Every channel back to its initial values and shown; nothing is sent.
  void ResetChannels();
  // The "Init" button: ResetChannels as an edit of the user's (undo learns of it).
  void InitChannels();
  // Undo and redo: the channels become `to`; while the module is in multi mode the parameter
  // change of every field that differs is sent first (channel by channel, in field order), then
  // the changed channels are shown. In another mode nothing is sent: the module gets the whole
  // set-up when multi mode is next made current.
  void RestoreChannels(const std::array<MultiChannel, kMultiChannelCount>& to);
  // Called when the channels were replaced without the user (the window's load step).
  std::function<void()> Replaced;
  // Called after RestoreChannels has shown the channels (windows outside the model follow).
  std::function<void()> Restored;
  // The window became active: the main window goes to multi mode; the set-up's types and placement
  // are shown, and a set-up that undo changed while the module was elsewhere is sent whole.
  void Activate();
  void Unload();

  // The single setter of every window: stores the value limited to the field's range, shows it
  // and sends the parameter change. Nothing happens while LoadingRecord is set.
  void SetMultiChannel(MultiField field, int channel, int value);
  void SetMultiChannel(std::string_view tag, int channel, int value);
  // The P lamp of channel c: flipped, sent and shown.
  void TogglePSwitch(int channel);
  // A value label of the multi window: channel c becomes current and the sixteen-channel window
  // is to open on that field's parameter.
  void ChooseChn16For(int channel, MultiField field);

  // The set-up file. Loading and the drop take exactly 141 bytes and send nothing.
  bool LoadMultiSetup(std::span<const Byte> data);
  MultiFileResult LoadFile(const std::filesystem::path& path);
  Bytes SetupBytes() const;
  std::optional<std::string> SaveMultiSetup(const std::filesystem::path& path) const;
  // The caption while a file is dragged over the window: its path when it is 141 bytes long.
  static std::string DragCaption(const std::filesystem::path& path);
  static bool IsSetupFile(const std::filesystem::path& path);

  // Every channel's seven settings (the P switch as 96 + c), then the multi dump of the block.
  void SendAllMulti();
  // The multi request, or " OFF - LINE" while editing off-line.
  void RequestMulti();

  // The sixteen-channel window.
  int Chn16Index() const { return m_chn16Parameter; }
  void ChooseChn16Parameter(int index);
  void ActivateChn16();  // chooses the parameter the multi window asked for
  void MoveChn16Slider(int channel, int value);
  void Chn16Reset();
  void Chn16ResetAll();

  // ProgramSelectOwner.
  int ChannelCount() const override { return kMultiChannelCount; }
  std::string ChannelName(int channel) const override;
  int CurrentChannel() const override { return m_current; }
  void SetCurrentChannel(int channel) override;
  ProgramChoice Choice(int channel) const override;
  int Volume(int channel) const override;
  void ChooseProgram(ProgramList list, int row) override;
  bool ToggleOn() override;
  void SetVolume(int value) override;

 private:
  void ShowChannel(int c) const;
  void ShowAllChannels() const;
  void ShowEffects() const;
  void EnsureBlock();
  Chn16Shown MakeChn16Shown(int index) const;

  Session& m_session;
  int m_listening = 0;  // the multi set-up's block: its listener
  bool m_channelsBehind = false;  // undo changed channels while the module was in another mode
  std::vector<MultiView*> m_views;
  Chn16View* m_chn16 = nullptr;
  std::array<MultiChannel, kMultiChannelCount> m_channels;
  int m_current = 0;
  int m_chn16Parameter = 0;
};

}  // namespace tb
