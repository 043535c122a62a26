/*
 * Ties the module input, the module output and the keyboard-controller input to the session and to
 * the Midi Setup window. The constructor wires the callbacks: the session sends through the
 * output, the input's SysEx reaches the output as answers, identity replies come back to
 * DeviceInq, and every port's errors go to PortTrouble. Load reads both settings files, fills the
 * lists, resets saved positions that no longer exist and, when start-up opening is ticked, opens
 * the ports and sends a device inquiry. WatchDevices is polled to mark ports whose device
 * vanished, to reattach them when it returns, and to report messages that wait for the module.
 */
#include "midi/midi_link.h"

#include <algorithm>

#include "core/sysex_messages.h"
#include "midi/device_inquiry.h"
#include "midi/dispatcher.h"

namespace tb {

namespace {
// These status bytes are set as filtered on each input while it is open and cleared again when it
// closes.
constexpr Byte kFilteredKinds[] = {0xF9, 0xFE, 0xF8};
constexpr int kNoteOn = 0x90;
constexpr const char* kCrLf = "\r\n";
// A position counts only inside a non-empty list: a saved position of 3 with two devices listed
// fails.
bool ValidPosition(int position, const std::vector<std::string>& list) {
  return !list.empty() && position >= 0 && position < static_cast<int>(list.size());
}
}  // namespace

MidiLink::MidiLink(Session& session, MidiDevices& devices)
    : m_session(session),
      m_devices(devices),
      m_in(devices, kTagMidiInX),
      m_out(devices, kTagMidiOutX),
      m_kbd(devices, kTagMIDIkbd) {
  m_session.SetOutput(&m_out);
  m_session.hooks.DeviceInq = [this](const Bytes& reply) { DeviceInq(reply); };
  m_in.onMessages = [this] { ReceiveFromModule(); };
  m_kbd.onMessages = [this] { KeyboardThru(); };
  // The output waits for the module's answers (when set to): they reach it as they arrive.
  m_in.SetSysExTap([this](std::span<const Byte> message) { m_out.AnswerArrived(message); });
  m_out.onNoAnswer = [this] { m_session.SetStatus(kStatMain, kNoAnswerText); };
  // Each callback captures its own port, so PortTrouble knows which port spoke and, for the
  // output, can report a cut send.
  for (MidiPort* port : std::initializer_list<MidiPort*>{&m_in, &m_out, &m_kbd})
    port->onError = [this, port](const std::string& text) { PortTrouble(*port, text); };
}

MidiLink::~MidiLink() {
  m_in.SetSysExTap(nullptr);  // the output goes before the input
  // The session's output is cleared only if it still points at this output.
  if (m_session.Output() == &m_out) m_session.SetOutput(nullptr);
  m_session.hooks.DeviceInq = nullptr;
}

std::filesystem::path MidiLink::SettingsPath() const { return m_session.DataDir() / SettingsFileName(); }

std::filesystem::path MidiLink::OutputSettingsPath() const { return m_session.DataDir() / kOutputSettingsFileName; }

// Without a readable file the output keeps its current settings; any notice from reading is shown
// without stopping the user.
void MidiLink::ReadOutputSettings() {
  std::string notice;
  if (auto settings = ReadOutputSettingsFile(OutputSettingsPath(), &notice)) m_out.SetSettings(*settings);
  if (!notice.empty()) Tell(notice);
}

std::optional<std::string> MidiLink::SetOutputSettings(const OutputSettings& settings) {
  // The output takes the settings even when writing the file fails; the error only goes to the
  // status line and the caller.
  m_out.SetSettings(settings);
  auto error = WriteOutputSettingsFile(OutputSettingsPath(), settings);
  if (error) m_session.SetStatus(kStatMain, " Settings not saved: " + *error);
  return error;
}

void MidiLink::PortTrouble(MidiPort& port, const std::string& text) {
  std::string notice = port.Tag() + kCrLf + text;
  if (&port == &m_out) {
    const SendProgress cut = m_out.TakeCut();
    // A cut with total 500 and sent 200 adds "200 of 500 bytes went out."; a total of 0 adds
    // nothing.
    if (cut.total > 0)
      notice += std::string(kCrLf) + "A send was cut short: " + std::to_string(cut.sent) + " of " + std::to_string(cut.total) +
                " bytes went out.";
  }
  Tell(notice);
}

void MidiLink::Tell(const std::string& text) {
  if (view.Notice)
    view.Notice(text);
  else
    ShowMessage(text);
}

void MidiLink::ShowMessage(const std::string& text) {
  if (view.MessageBox) view.MessageBox(text);
}

void MidiLink::Changed() {
  if (view.Refresh) view.Refresh();
}

// With outputs A and B, cbo becomes "Default - A", "A", "B"; with no outputs it holds only
// "Default - ". Both input lists get the same names.
void MidiLink::FillLists() {
  m_devices.Refresh();
  m_cbo.clear();
  m_cbo.push_back(kDefaultOutputPrefix + m_devices.OutputName(-1));
  for (const auto& name : m_devices.OutputNames()) m_cbo.push_back(name);
  m_cbi = m_devices.InputNames();
  m_cbk = m_devices.InputNames();
}

void MidiLink::Load() {
  ReadIni();
  ReadOutputSettings();
  FillLists();
  // A position outside its list falls back to 0. m_cbo always holds at least the default entry, so
  // front() has an element; an empty input list gives "Default to " with no name.
  if (!ValidPosition(m_settings.inPort, m_cbi)) {
    ShowMessage(m_in.Tag() + kCrLf + "Midi IN Interface not set! Default to " + (m_cbi.empty() ? "" : m_cbi.front()));
    m_settings.inPort = 0;
  }
  if (!ValidPosition(m_settings.outPort, m_cbo)) {
    ShowMessage(m_out.Tag() + kCrLf + "Midi OUT Interface not set! Default to " + m_cbo.front());
    m_settings.outPort = 0;
  }
  // The keyboard position is reset without a message, and the keyboard input is unticked as well.
  if (!ValidPosition(m_settings.keyboardPort, m_cbk)) {
    LoadingGuard loading(m_session);
    m_settings.ChKbd = 0;
    m_settings.keyboardPort = 0;
  }
  // Enable is offered unless both start-up opening and CheKK are ticked; with both, the ports open
  // here and Disable is offered instead.
  const bool start = m_settings.ChekStart != 0;
  m_enableIO = !(start && m_settings.CheKK);
  m_disableIO = !m_enableIO;
  Changed();
  if (start) {
    MIDI_x_ACTIVATE();
    Test();
  }
}

void MidiLink::Unload() { MIDI_x_DEACTIVATE(); }

void MidiLink::MIDI_x_ACTIVATE() {
  // Closing first makes activating twice reopen each port afresh. The module ports open only with
  // CheKK; the keyboard input depends on ChKbd alone.
  MIDI_x_DEACTIVATE();
  if (m_settings.CheKK) {
    MDINopen(m_in, m_settings.inPort);
    MDOUTopen(m_out, m_settings.outPort);
  }
  if (m_settings.inPort == m_settings.keyboardPort && m_settings.ChKbd) {
    LoadingGuard loading(m_session);
    m_settings.ChKbd = 0;  // one device cannot be opened twice
  }
  if (m_settings.ChKbd) MDINopen(m_kbd, m_settings.keyboardPort);
  Changed();
}

void MidiLink::MIDI_x_DEACTIVATE() {
  MDINclose(m_in);
  MDOUTclose(m_out);
  MDINclose(m_kbd);
}

bool MidiLink::MDINopen(MidiInPort& input, int position) {
  // Filters are set before the port opens, so the filtered kinds never reach the receive loop.
  for (const Byte kind : kFilteredKinds) input.SetFilter(kind, true);
  input.SetDeviceID(position);
  if (!input.Open()) {
    ShowMessage(input.Tag() + kCrLf + kInterfaceFailed);
    return false;
  }
  input.Start();
  return true;
}

bool MidiLink::MDOUTopen(MidiOutPort& output, int position) {
  // The position is shifted because cbo holds the default at 0: position 0 becomes device -1 (the
  // default output), position 2 becomes output 1.
  output.SetDeviceID(position - 1);
  if (!output.Open()) {
    ShowMessage(output.Tag() + kCrLf + kInterfaceFailed);
    return false;
  }
  output.Start();
  return true;
}

void MidiLink::MDINclose(MidiInPort& input) {
  // A port that is not open is left as it is, so closing twice does nothing.
  if (input.State() < kPortOpen) return;
  input.Stop();
  input.Close();
  for (const Byte kind : kFilteredKinds) input.SetFilter(kind, false);
}

void MidiLink::MDOUTclose(MidiOutPort& output) {
  // An output set to the default device (-1) goes on to Close even when not open; any other output
  // returns early unless it is open.
  if (output.DeviceID() != -1 && output.State() < kPortOpen) return;
  if (output.State() >= kPortOpen) {
    // No note is left sounding: the note-offs go out before the output closes.
    if (&output == &m_out && hooks.ReleaseNotes) hooks.ReleaseNotes();
    // A dump under way is finished (or ended at a message boundary), never cut; the module's
    // answers are not waited for any more.
    output.StopWaitingForAnswers();
    // Nothing goes to a device that has gone: what waits for it is let go with the output.
    if (output.SendingSysEx() && !output.DeviceMissing() && view.FinishSending) view.FinishSending(output);
  }
  output.Close();
}

void MidiLink::Test() {
  // The frame caption is cleared and shown before the inquiry, so an earlier device's caption does
  // not stay when no reply comes.
  m_frame.clear();
  Changed();
  m_out.send(BuildDeviceInquiry());
}

void MidiLink::DeviceInq(const Bytes& reply) {
  const auto info = ParseIdentityReply(reply);
  // Replies that do not parse are ignored. A reply with a global channel sets the session's
  // channel and shows it one-based: channel 0 shows "Global Chn: 1".
  if (!info) return;
  if (!info->korg) {
    m_labelGlb = "Midi Port Access";
  } else if (info->globalChannel) {
    m_session.GlobalChannel = *info->globalChannel;
    m_labelGlb = "Global Chn: " + std::to_string(*info->globalChannel + 1);
  }
  m_frame = info->text;
  const PortCaptions captions = CaptionsForDevice(m_frame);
  m_labelIn = captions.Labelin;
  m_labelOut = captions.Labelout;
  m_in.SetTag(captions.inTag);
  m_out.SetTag(captions.outTag);
  Changed();
}

void MidiLink::ReceiveFromModule() {
  // Messages are taken until none is left or events are disabled, so SetInputEventsEnabled(false)
  // stops the loop between messages and the rest waits.
  while (m_in.EventsEnabled()) {
    auto message = m_in.Take();
    if (!message) break;
    ReceiveMessage(m_session, *message);
  }
}

void MidiLink::KeyboardThru() {
  // Every note-on on the global channel reaches the key zone window in the order it came, also when
  // the input delivers several at once (a chord, or notes queued while a dialog was open).
  const bool zonesListen = hooks.KeyZoneOpen && hooks.Set_Kval && hooks.KeyZoneOpen();
  while (m_kbd.EventsEnabled()) {
    auto message = m_kbd.Take();
    if (!message) break;
    const Bytes& m = *message;
    if (m.empty() || m[0] < 0x80 || m[0] >= 0xF0) continue;  // channel messages only
    Byte status = m[0];
    // Missing data bytes are sent as 0, so a two-byte message still goes out through SendShort
    // with a third byte of 0.
    const Byte data1 = m.size() > 1 ? m[1] : 0;
    const Byte data2 = m.size() > 2 ? m[2] : 0;
    // Without CheckThru each channel message is moved to PlayChannel clamped to 0..15: 0x93 with
    // play channel 5 becomes 0x95. With CheckThru it keeps its own channel.
    if (!m_settings.CheckThru) {
      const int channel = hooks.PlayChannel ? std::clamp(hooks.PlayChannel(), 0, 15) : 0;
      status = static_cast<Byte>((status & 0xF0) | channel);
    }
    if (hooks.ShowThruValue) hooks.ShowThruValue(data2);
    // The drum key set-up learns the channel the pad really sent on, whatever the thru setting.
    if (hooks.DrumKeySetupActive && hooks.Calib && hooks.DrumKeySetupActive()) hooks.Calib(data1, data2, m[0]);
    m_out.SendShort(status, data1, data2);
    // The test uses the status after rechannelling: with global channel 2, only status 0x92
    // reaches the zone window.
    if (zonesListen && status == kNoteOn + m_session.GlobalChannel) hooks.Set_Kval(data1, data2);
  }
}

void MidiLink::TakePositions(int in, int out, int keyboard) {
  m_settings.inPort = in;
  m_settings.outPort = out;
  m_settings.keyboardPort = keyboard;
}

// Ticks CheKK, swaps the buttons, stores the positions, opens the ports, writes the settings file
// and sends the inquiry; Disable_IO writes no settings.
void MidiLink::Enable_IO(int in, int out, int keyboard) {
  m_settings.CheKK = 1;
  m_enableIO = false;
  m_disableIO = true;
  TakePositions(in, out, keyboard);
  MIDI_x_ACTIVATE();
  WriteIni();
  Test();
}

void MidiLink::Disable_IO(int in, int out, int keyboard) {
  m_disableIO = false;
  m_enableIO = true;
  TakePositions(in, out, keyboard);
  MIDI_x_DEACTIVATE();
  Changed();
  Test();
}

void MidiLink::ChKbd_Click(bool ticked, int in, int out, int keyboard) {
  m_settings.ChKbd = ticked ? 1 : 0;
  // While a record loads, the tick is only stored; otherwise controller 123 goes out on all 16
  // channels before the ports reopen.
  if (m_session.LoadingRecord) return;
  for (int channel = 0; channel < 16; ++channel) m_out.SendShort(static_cast<Byte>(0xB0 + channel), 123, 0);
  Enable_IO(in, out, keyboard);
}

void MidiLink::WatchDevices() {
  for (MidiPort* port : std::initializer_list<MidiPort*>{&m_in, &m_out, &m_kbd}) {
    // A stopped server is told by the port itself; reopening then is the user's (STOP / START).
    if (port->State() < kPortOpen || port->Device().name.empty() || port->TransportGone()) continue;
    const bool present =
        port == &m_out ? MidiDevices::OutputPresent(port->Device()) : MidiDevices::InputPresent(port->Device());
    const std::string& name = port->Device().name;
    // DeviceMissing makes the departure told once; it is cleared only after a successful Reattach.
    if (!present && !port->DeviceMissing()) {
      port->SetDeviceMissing(true);
      Tell(port->Tag() + kCrLf + "The device \"" + name + "\" has gone. It is connected again when it is back" +
           (port == &m_out ? "; what is sent meanwhile waits for it." : "."));
    } else if (present && port->DeviceMissing()) {
      // A reconnection that fails is tried again at the next look.
      if (!port->Reattach()) continue;
      port->SetDeviceMissing(false);
      m_session.SetStatus(kStatMain, " \"" + name + "\" is connected again");
    }
  }
  const std::size_t waiting = m_out.Waiting();
  // The status changes only when the count changes; a drop to 0 records the count but sets no
  // text.
  if (waiting != m_shownWaiting) {
    m_shownWaiting = waiting;
    if (waiting > 0) m_session.SetStatus(kStatMain, WaitingText(waiting));
  }
}

std::string MidiLink::WaitingText(std::size_t waiting) {
  if (waiting == 0) return {};
  return " " + std::to_string(waiting) + (waiting == 1 ? " message waits" : " messages wait") +
         " for the module (Midi > Drop Waiting Messages)";
}

void MidiLink::DropWaiting() {
  const std::size_t waiting = m_out.Waiting();
  // CancelSysEx runs only when something waits. Waiting is read again afterwards, so when nothing
  // was dropped but messages remain, the text says only notes and controllers wait.
  const std::size_t dropped = waiting > 0 ? m_out.CancelSysEx() : 0;
  m_shownWaiting = m_out.Waiting();
  std::string text = dropped == 1 ? " 1 message dropped" : " " + std::to_string(dropped) + " messages dropped";
  if (dropped == 0)
    text = m_shownWaiting > 0 ? " Only notes and controllers wait; they go out when the device is back"
                              : " No message waits for the module";
  m_session.SetStatus(kStatMain, text);
}

void MidiLink::SetInputEventsEnabled(bool on) {
  m_in.SetEventsEnabled(on);
  m_kbd.SetEventsEnabled(on);
}

void MidiLink::ReadIni() {
  // The current settings with the session's global channel and the other parts' options serve as
  // the defaults for the read. The result replaces m_settings, its channel goes back to the
  // session, and the options are handed out.
  InterfaceSettings current = m_settings;
  current.GlobalChannel = m_session.GlobalChannel;
  if (hooks.OptionsToWrite) hooks.OptionsToWrite(current);  // the defaults, should the file be new
  const SettingsReadResult result = ReadSettingsFile(SettingsPath(), current);
  {
    LoadingGuard loading(m_session);  // setting the ticks acts on nothing
    m_settings = result.settings;
  }
  m_session.GlobalChannel = m_settings.GlobalChannel;
  if (hooks.OptionsRead) hooks.OptionsRead(m_settings);
  if (result.writeError) m_session.SetStatus(kStatMain, " Settings not saved: " + *result.writeError);
  if (!result.notice.empty()) Tell(result.notice);
}

std::optional<std::string> MidiLink::WriteIni() {
  // The file always holds a channel in 0..15: a session channel of 16 is written as 15.
  m_settings.GlobalChannel = std::clamp(m_session.GlobalChannel, 0, 15);
  if (hooks.OptionsToWrite) hooks.OptionsToWrite(m_settings);
  auto error = WriteSettingsFile(SettingsPath(), m_settings);
  if (error) m_session.SetStatus(kStatMain, " Settings not saved: " + *error);
  return error;
}

}  // namespace tb
