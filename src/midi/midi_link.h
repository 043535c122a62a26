// The MIDI link: the module's input and output, the keyboard-controller input, the settings file,
// the port lists and everything the Midi Setup window does with them. The window shows what this
// holds and calls its operations; it keeps no state of its own.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/session.h"
#include "midi/interface_settings.h"
#include "midi/midi_devices.h"
#include "midi/midi_ports.h"
#include "midi/output_settings_file.h"

namespace tb {

inline constexpr const char* kTagMidiInX = "MIDI IN - Sysex";
inline constexpr const char* kTagMidiOutX = "MIDI OUT -  Sysex";
inline constexpr const char* kTagMIDIkbd = "MIDI IN - Keyboard Contr.";
inline constexpr const char* kInterfaceFailed = "Interface could not be set!";
inline constexpr const char* kDefaultOutputPrefix = "Default - ";

// What the window shows and how it is told.
struct MidiLinkView {
  std::function<void(const std::string& text)> MessageBox;  // modal, with the program's title
  // Trouble of a port while the user works (an interface or the MIDI system gone): not modal;
  // without it, the message box.
  std::function<void(const std::string& text)> Notice;
  std::function<void()> Refresh;                            // texts, ticks, lists or buttons changed
  // Before the output closes while a SysEx is still going out: returns once the output has sent
  // what it holds, showing how far it is; the user may end the transfer at a message boundary
  // (MidiOutPort::CancelSysEx). Without it, closing waits for everything without a word.
  std::function<void(MidiOutPort& output)> FinishSending;
};

// The other parts the keyboard-controller pass-through reaches.
struct MidiLinkHooks {
  std::function<int()> PlayChannel;
  std::function<void(int value)> ShowThruValue;  // the main window's Progress bar (maximum 127)
  std::function<bool()> DrumKeySetupActive;
  std::function<void(int note, int velocity, int status)> Calib;
  std::function<bool()> KeyZoneOpen;
  std::function<void(int key, int velocity)> Set_Kval;
  // Options of other parts kept in the settings file (keyboard layout, joystick controllers, the
  // pictures option): handed out after every read, collected before every write.
  std::function<void(const InterfaceSettings& read)> OptionsRead;
  std::function<void(InterfaceSettings& toWrite)> OptionsToWrite;
  // Ends every note held by the computer keyboard or the piano (sent while the output is open).
  std::function<void()> ReleaseNotes;
};

class MidiLink {
 public:
  MidiLink(Session& session, MidiDevices& devices);
  ~MidiLink();
  MidiLink(const MidiLink&) = delete;
  MidiLink& operator=(const MidiLink&) = delete;

  MidiInPort& MidiInX() { return m_in; }
  MidiOutPort& MidiOutX() { return m_out; }
  MidiInPort& MIDIkbd() { return m_kbd; }
  MidiDevices& Devices() { return m_devices; }
  Session& GetSession() { return m_session; }

  InterfaceSettings& Settings() { return m_settings; }
  std::filesystem::path SettingsPath() const;
  // The output's pacing and answer settings, kept in their own file beside the settings file.
  std::filesystem::path OutputSettingsPath() const;
  const OutputSettings& GetOutputSettings() const { return m_out.Settings(); }
  // Takes the settings for everything sent from now on and writes their file; on failure the
  // reason is shown in stat(0) and returned.
  std::optional<std::string> SetOutputSettings(const OutputSettings& settings);

  // Texts of the window.
  const std::string& FrameText() const { return m_frame; }
  const std::string& LabelGlb() const { return m_labelGlb; }
  const std::string& Labelin() const { return m_labelIn; }
  const std::string& Labelout() const { return m_labelOut; }
  // The lists: cbo holds the default output at 0 and output k - 1 at k; cbi and cbk input k at k.
  const std::vector<std::string>& cbo() const { return m_cbo; }
  const std::vector<std::string>& cbi() const { return m_cbi; }
  const std::vector<std::string>& cbk() const { return m_cbk; }
  bool EnableIOEnabled() const { return m_enableIO; }
  bool DisableIOEnabled() const { return m_disableIO; }

  // Loading the window: settings, lists, checks of the saved positions, and the start-up opening.
  void Load();
  // Closing the window: all ports close.
  void Unload();

  void MIDI_x_ACTIVATE();
  void MIDI_x_DEACTIVATE();
  bool MDINopen(MidiInPort& input, int position);
  bool MDOUTopen(MidiOutPort& output, int position);
  void MDINclose(MidiInPort& input);
  void MDOUTclose(MidiOutPort& output);
  // Sends the device inquiry after clearing the caption of Frame.
  void Test();
  // Reads an identity reply (the receive loop hands every universal message here).
  void DeviceInq(const Bytes& reply);
  // Message-received event of the keyboard-controller input.
  void KeyboardThru();
  // Message-received event of the module input: the receive loop.
  void ReceiveFromModule();

  // Buttons and check boxes; the positions are those selected in the three lists.
  void Enable_IO(int inPosition, int outPosition, int keyboardPosition);
  void Disable_IO(int inPosition, int outPosition, int keyboardPosition);
  void ChKbd_Click(bool ticked, int inPosition, int outPosition, int keyboardPosition);
  void CheckThru_Click(bool ticked) { m_settings.CheckThru = ticked ? 1 : 0; }
  void SetCheKK(bool ticked) { m_settings.CheKK = ticked ? 1 : 0; }
  void SetChekStart(bool ticked) { m_settings.ChekStart = ticked ? 1 : 0; }

  // Looks whether the devices of the open ports are still there (the program calls it every half
  // second): a device that went is told once and an output holds what it is handed; a device
  // that is back is connected again by itself and what waited goes out. Also shows how many
  // messages wait for the module.
  void WatchDevices();
  // Drops the messages that wait for a silent module or a device that went (channel messages
  // still go); the user chose to. Says how many were dropped.
  void DropWaiting();
  // The status text while messages wait ("" when none does).
  static std::string WaitingText(std::size_t waiting);

  // Both inputs stop (false) or resume (true) raising events; messages wait meanwhile.
  void SetInputEventsEnabled(bool on);

  void ReadIni();
  // Reads the output's settings file when there is one (the output keeps its settings otherwise).
  void ReadOutputSettings();
  // Writes the settings file; on failure the reason is shown in stat(0) and returned.
  std::optional<std::string> WriteIni();

  MidiLinkView view;
  MidiLinkHooks hooks;

 private:
  void ShowMessage(const std::string& text);
  // What the user is told without being stopped: the view's notice, else the message box.
  void Tell(const std::string& text);
  // A port's error: named with its tag, with how much of a send it cut short.
  void PortTrouble(MidiPort& port, const std::string& text);
  void Changed();
  void FillLists();
  void TakePositions(int in, int out, int keyboard);

  Session& m_session;
  MidiDevices& m_devices;
  MidiInPort m_in;
  MidiOutPort m_out;
  MidiInPort m_kbd;
  InterfaceSettings m_settings;
  std::string m_frame;
  std::string m_labelGlb = "Midi Port Access";
  std::string m_labelIn = "MIDI In - 03W";
  std::string m_labelOut = "MIDI Out - 03W ";
  std::vector<std::string> m_cbo, m_cbi, m_cbk;
  bool m_enableIO = true;
  bool m_disableIO = false;
  std::size_t m_shownWaiting = 0;  // the count the status line shows
};

}  // namespace tb
