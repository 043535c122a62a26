// The port objects: a MIDI input and a MIDI output as the program uses them. Device numbers,
// open / start / stop / close, state, tag, filters, the queue of received messages, the events
// switch, the message-received and error events.
//
// Threads: a backend delivers on its own thread; the port queues and calls its wake function from
// there. Events are raised only by DeliverEvents(), which the owner calls on the user-interface
// thread (the Qt bridge posts it; tests call it directly).
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "core/session.h"
#include "midi/midi_devices.h"
#include "midi/midi_stream.h"
#include "midi/monitor_log.h"
#include "midi/paced_sender.h"

namespace tb {

enum PortState : int { kPortClosed = 0, kPortOpen = 1, kPortStarted = 2 };

// The error raised when the input's queue is full and messages arriving are dropped.
inline constexpr const char* kMessagesLostError = "Too many MIDI messages are waiting: incoming messages were lost.";

// What the input and the output share: tag, device number, state, the error event.
class MidiPort {
 public:
  MidiPort(MidiDevices& devices, std::string tag) : m_devices(devices), m_tag(std::move(tag)) {}
  virtual ~MidiPort() = default;
  MidiPort(const MidiPort&) = delete;
  MidiPort& operator=(const MidiPort&) = delete;

  // Distinct error texts raised per opening; later new texts are dropped.
  static constexpr std::size_t kMaxDistinctErrors = 16;

  const std::string& Tag() const { return m_tag; }
  void SetTag(std::string tag) { m_tag = std::move(tag); }
  int DeviceID() const { return m_deviceId; }
  void SetDeviceID(int id) { m_deviceId = id; }
  int State() const { return m_state; }
  // Why the last open failed.
  const std::string& LastError() const { return m_lastError; }

  // The device the port was last opened on.
  const MidiDeviceRef& Device() const { return m_device; }
  // Whether the device has gone since the port was opened (the link looks now and then); an
  // output holds what it is handed meanwhile.
  bool DeviceMissing() const { return m_missing; }
  virtual void SetDeviceMissing(bool missing) { m_missing = missing; }
  // Connects the open port again to its device, which is back; false with LastError().
  virtual bool Reattach() = 0;
  // True when the port is open on a transport that has gone for good (its server stopped).
  virtual bool TransportGone() const = 0;

  // The error event, with the text the transport reported: raised once for each distinct text in
  // an opening of the port (the same error repeated is not raised again).
  std::function<void(const std::string& text)> onError;
  // Called on any thread when an event waits; the owner then calls DeliverEvents on its thread.
  // May be changed while the backend delivers (the wake is called under a lock of its own).
  void SetWake(std::function<void()> wake) {
    std::lock_guard lock(m_wakeMutex);
    m_wake = std::move(wake);
  }

  // Raises the waiting events on the calling thread.
  virtual void DeliverEvents();

  // The MIDI monitor: every message the input queues, or the output is handed, is also appended to
  // the log under this direction. Null detaches (then nothing is copied); once this returns the
  // old log is no longer touched.
  void SetMonitor(MonitorLog* log, MonitorDirection direction);

 protected:
  void QueueError(const std::string& text);  // any thread
  bool QueueErrorLocked(const std::string& text);  // with m_mutex held; true when queued
  void RequestWake();                        // any thread
  void ResetErrors();
  void Monitor(std::span<const Byte> message);  // any thread

  MidiDevices& m_devices;
  std::string m_tag;
  int m_deviceId = 0;
  int m_state = kPortClosed;
  std::string m_lastError;
  MidiDeviceRef m_device;
  bool m_missing = false;
  mutable std::mutex m_mutex;  // guards the queues
  std::deque<std::string> m_errors;
  std::set<std::string> m_errorsSeen;  // the texts queued since the opening
  std::atomic<bool> m_wakePending{false};
  std::mutex m_wakeMutex;
  std::function<void()> m_wake;
  std::atomic<bool> m_monitored{false};
  std::mutex m_monitorMutex;
  MonitorLog* m_monitor = nullptr;
  MonitorDirection m_monitorDirection = MonitorDirection::In;
};

class MidiInPort final : public MidiPort {
 public:
  // Limits of the queue; a message beyond them is lost and reported.
  static constexpr std::size_t kMaxQueuedMessages = 100000;
  static constexpr std::size_t kMaxQueuedBytes = 64u * 1024 * 1024;

  using MidiPort::MidiPort;
  ~MidiInPort() override;

  // Filters by status byte (0xF0 for SysEx): filtered kinds are never queued.
  void SetFilter(Byte status, bool on) { m_filter[status].store(on); }
  bool Filter(Byte status) const { return m_filter[status].load(); }

  bool Open();   // opens device DeviceID(); false with LastError() on failure
  bool Reattach() override;
  bool TransportGone() const override { return m_connection && m_connection->Gone(); }
  void Start();  // from now on messages are queued
  void Stop();   // messages are no longer queued
  void Close();

  std::size_t Count() const;
  std::optional<Bytes> Current() const;  // the oldest queued message
  void Discard();                        // removes the oldest queued message
  std::optional<Bytes> Take();           // Current() and Discard() in one

  bool EventsEnabled() const { return m_eventsEnabled; }
  void SetEventsEnabled(bool on);

  // The message-received event: raised while messages wait and events are enabled. The handler
  // takes the messages (all of them or some); it is never raised inside itself.
  std::function<void()> onMessages;
  void DeliverEvents() override;

  // Malformed or oversized messages dropped since the port was opened.
  std::size_t Dropped() const;

  // Sees every SysEx message as it is queued, on the transport's thread (the output's wait for the
  // module's answer listens here). Null detaches; once this returns the old tap is not called.
  void SetSysExTap(std::function<void(std::span<const Byte> message)> tap);

 private:
  void Receive(std::span<const Byte> bytes);  // backend thread

  std::array<std::atomic<bool>, 256> m_filter{};
  std::unique_ptr<InputConnection> m_connection;
  MidiStreamParser m_parser{MidiStreamParser::Mode::Receive};
  std::deque<Bytes> m_queue;
  std::size_t m_queuedBytes = 0;
  std::atomic<bool> m_started{false};
  bool m_eventsEnabled = true;
  bool m_delivering = false;
  std::function<void(std::span<const Byte>)> m_sysExTap;  // guarded by m_mutex
};

class MidiOutPort final : public MidiPort, public MidiOutput {
 public:
  MidiOutPort(MidiDevices& devices, std::string tag) : MidiPort(devices, std::move(tag)) { m_deviceId = -1; }
  ~MidiOutPort() override;

  bool Open();  // opens device DeviceID() (-1 the default output)
  bool Reattach() override;
  bool TransportGone() const override { return m_connection && m_connection->Gone(); }
  void SetDeviceMissing(bool missing) override;
  void Start();
  // Everything handed over still goes out, whole, before the device closes (at once when its
  // transport has gone away). FinishSending beforehand shows how far it is and can cut it short.
  void Close();

  // Sends bytes: whole messages (a SysEx up to any length, channel and system messages) or a piece
  // of a file of messages; only complete, well-formed messages leave. Nothing while not open.
  void send(const Bytes& bytes) override;
  void SendShort(Byte status, Byte data1, Byte data2);

  const OutputSettings& Settings() const { return m_settings; }
  void SetSettings(const OutputSettings& s) { m_settings = s; }
  // Waits until everything sent has left (real transports); false when the time ran out.
  bool Flush(std::chrono::milliseconds timeout);
  // Something handed over has not yet left (real transports).
  bool Busy() const { return m_sender && m_sender->Pending() > 0; }
  // A SysEx message is being written or waits: closing now would take the cable's time.
  bool SendingSysEx() const { return m_sender && m_sender->SendingSysEx(); }
  SendProgress Progress() const { return m_sender ? m_sender->Progress() : SendProgress{}; }
  SendProgress TakeCut() { return m_sender ? m_sender->TakeCut() : SendProgress{}; }
  // Ends the transfer at the next message boundary (channel messages still go out); returns how
  // many messages were dropped.
  std::size_t CancelSysEx() { return m_sender ? m_sender->CancelSysEx() : 0; }
  // Messages that wait because the module does not answer or its device is gone.
  std::size_t Waiting() const { return m_sender ? m_sender->Waiting() : 0; }

  // No answer is waited for any more until the output opens again (it is about to close).
  void StopWaitingForAnswers() {
    if (m_sender) m_sender->StopWaitingForAnswers();
  }
  // A complete message from the module (any thread): the answer an output that waits for one
  // may be holding its queue for.
  void AnswerArrived(std::span<const Byte> message);
  // Raised by DeliverEvents when a message the module answers went unanswered in the set time
  // (once while the module stays silent, however many messages it leaves unanswered).
  std::function<void()> onNoAnswer;
  void DeliverEvents() override;

 private:
  std::unique_ptr<OutputConnection> m_connection;
  std::unique_ptr<PacedSender> m_sender;
  std::mutex m_senderMutex;  // the sender, as AnswerArrived reaches it from another thread
  bool m_noAnswerDue = false;  // guarded by m_mutex
  MidiStreamParser m_parser{MidiStreamParser::Mode::Send};
  OutputSettings m_settings;
};

}  // namespace tb
