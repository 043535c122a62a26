/*
 * Buffers MIDI traffic for an input port and an output port, and raises their events only when the
 * owner calls DeliverEvents. Input bytes arrive in Receive on the backend thread, where the stream
 * parser reassembles them into messages that are filtered, limited, copied to the monitor and the
 * SysEx tap, queued, and followed by a wake. Output bytes go through send, which passes complete
 * messages either to a paced sender or straight to the connection. Both ports deduplicate errors
 * per opening and share one wake flag.
 */
#include "midi/midi_ports.h"

#include <algorithm>

namespace tb {

// ---- MidiPort ---------------------------------------------------------------------------------

void MidiPort::QueueError(const std::string& text) {
  // The wake is requested after the lock is released, so the wake function never runs with m_mutex
  // held.
  bool queued = false;
  {
    std::lock_guard lock(m_mutex);
    queued = QueueErrorLocked(text);
  }
  if (queued) RequestWake();
}

// Returns false for a repeated text and for any new text once 16 distinct ones are recorded.
bool MidiPort::QueueErrorLocked(const std::string& text) {
  // Each distinct text once per opening: a transport that fails on every message would otherwise
  // flood the user (and the queue).
  if (m_errorsSeen.size() >= kMaxDistinctErrors || !m_errorsSeen.insert(text).second) return false;
  m_errors.push_back(text);
  return true;
}

// Only the caller that flips the flag from false to true calls the wake function, so a burst of
// arrivals costs one wake until DeliverEvents clears the flag.
void MidiPort::RequestWake() {
  if (m_wakePending.exchange(true)) return;
  std::lock_guard lock(m_wakeMutex);
  if (m_wake) m_wake();
}

// Open calls this, so an error raised in an earlier opening is raised once more in the next one.
void MidiPort::ResetErrors() {
  std::lock_guard lock(m_mutex);
  m_errors.clear();
  m_errorsSeen.clear();
}

// m_monitored lets Monitor skip the lock when no log is attached, but the pointer is read only
// under m_monitorMutex, so after this returns the old log is never reached.
void MidiPort::SetMonitor(MonitorLog* log, MonitorDirection direction) {
  std::lock_guard lock(m_monitorMutex);
  m_monitor = log;
  m_monitorDirection = direction;
  m_monitored = log != nullptr;
}

void MidiPort::Monitor(std::span<const Byte> message) {
  if (!m_monitored.load(std::memory_order_relaxed)) return;
  std::lock_guard lock(m_monitorMutex);
  if (m_monitor) m_monitor->Append(m_monitorDirection, Bytes(message.begin(), message.end()));
}

// The flag is cleared before the errors are taken, so an error queued during delivery asks for a
// new wake. The handlers run without the lock and may call back into the port.
void MidiPort::DeliverEvents() {
  m_wakePending = false;
  std::deque<std::string> errors;
  {
    std::lock_guard lock(m_mutex);
    errors.swap(m_errors);
  }
  for (const auto& text : errors)
    if (onError) onError(text);
}

// ---- MidiInPort -------------------------------------------------------------------------------

MidiInPort::~MidiInPort() { m_connection.reset(); }

// A successful open leaves the port open but not started: Receive discards messages until Start
// sets m_started. The sink lambdas capture this, which is why Close and the destructor reset
// m_connection. m_missing is cleared even when the open fails.
bool MidiInPort::Open() {
  Close();
  ResetErrors();
  {
    std::lock_guard lock(m_mutex);
    m_parser.Reset();
  }
  InputSink sink;
  sink.bytes = [this](std::span<const Byte> bytes) { Receive(bytes); };
  sink.error = [this](const std::string& text) { QueueError(text); };
  std::string error;
  m_connection = m_devices.OpenInput(m_deviceId, std::move(sink), error, &m_device);
  m_missing = false;
  if (!m_connection) {
    m_lastError = error;
    return false;
  }
  m_state = kPortOpen;
  return true;
}

bool MidiInPort::Reattach() {
  if (!m_connection) return false;
  {
    std::lock_guard lock(m_mutex);
    m_parser.Reset();  // what a device that went left half-way is not finished by the new one
  }
  std::string error;
  if (m_connection->Reattach(error)) return true;
  m_lastError = error;
  return false;
}

void MidiInPort::Start() {
  if (m_state == kPortClosed) return;
  m_started = true;
  m_state = kPortStarted;
}

void MidiInPort::Stop() {
  m_started = false;
  if (m_state == kPortStarted) m_state = kPortOpen;
}

void MidiInPort::Close() {
  m_started = false;
  m_connection.reset();  // no more deliveries after this
  m_state = kPortClosed;
  std::lock_guard lock(m_mutex);
  m_parser.Reset();
}

// Each completed message is dropped if the port is not started or its status is filtered. It is
// also dropped, with the lost-messages error queued once per opening, when 100000 messages are
// waiting or it would push the total past 64 MiB. Monitor and the SysEx tap run under m_mutex on
// this thread.
void MidiInPort::Receive(std::span<const Byte> bytes) {
  bool queued = false;
  {
    std::lock_guard lock(m_mutex);
    m_parser.Feed(bytes, [&](Bytes&& message) {
      if (!m_started || Filter(message.front())) return;
      if (m_queue.size() >= kMaxQueuedMessages || m_queuedBytes + message.size() > kMaxQueuedBytes) {
        queued = QueueErrorLocked(kMessagesLostError) || queued;
        return;
      }
      m_queuedBytes += message.size();
      Monitor(message);
      if (m_sysExTap && message.front() == 0xF0) m_sysExTap(message);
      m_queue.push_back(std::move(message));
      queued = true;
    });
  }
  if (queued) RequestWake();
}

std::size_t MidiInPort::Count() const {
  std::lock_guard lock(m_mutex);
  return m_queue.size();
}

std::optional<Bytes> MidiInPort::Current() const {
  std::lock_guard lock(m_mutex);
  if (m_queue.empty()) return std::nullopt;
  return m_queue.front();
}

void MidiInPort::Discard() {
  std::lock_guard lock(m_mutex);
  if (m_queue.empty()) return;
  m_queuedBytes -= m_queue.front().size();
  m_queue.pop_front();
}

std::optional<Bytes> MidiInPort::Take() {
  std::lock_guard lock(m_mutex);
  if (m_queue.empty()) return std::nullopt;
  Bytes message = std::move(m_queue.front());
  m_queue.pop_front();
  m_queuedBytes -= message.size();
  return message;
}

std::size_t MidiInPort::Dropped() const {
  std::lock_guard lock(m_mutex);
  return m_parser.Dropped();
}

void MidiInPort::SetSysExTap(std::function<void(std::span<const Byte>)> tap) {
  std::lock_guard lock(m_mutex);
  m_sysExTap = std::move(tap);
}

void MidiInPort::SetEventsEnabled(bool on) {
  m_eventsEnabled = on;
  if (on && Count() > 0) RequestWake();
}

// The handler is called again while it keeps shrinking the queue. For example, with 5 waiting it
// takes 2, is called again with 3 waiting, takes none, and the loop stops.
void MidiInPort::DeliverEvents() {
  MidiPort::DeliverEvents();
  if (m_delivering) return;  // a handler is running (a modal box spins the event loop)
  m_delivering = true;
  while (m_eventsEnabled && onMessages) {
    const std::size_t before = Count();
    if (before == 0) break;
    onMessages();
    if (Count() >= before) break;  // the handler took nothing: try again on the next wake
  }
  m_delivering = false;
}

// ---- MidiOutPort ------------------------------------------------------------------------------

MidiOutPort::~MidiOutPort() { Close(); }

// The no-answer callback can come from another thread, so it only sets m_noAnswerDue and asks for
// a wake. onNoAnswer itself is raised by DeliverEvents.
bool MidiOutPort::Open() {
  Close();
  ResetErrors();
  std::string error;
  m_connection = m_devices.OpenOutput(m_deviceId, error, &m_device);
  m_missing = false;
  if (!m_connection) {
    m_lastError = error;
    return false;
  }
  m_connection->onError = [this](const std::string& text) { QueueError(text); };
  if (m_connection->Paced()) {
    auto sender = std::make_unique<PacedSender>(*m_connection);
    sender->onNoAnswer = [this] {
      {
        std::lock_guard lock(m_mutex);
        m_noAnswerDue = true;
      }
      RequestWake();
    };
    sender->onResend = [this](const Bytes& message) { Monitor(message); };
    std::lock_guard lock(m_senderMutex);
    m_sender = std::move(sender);
  }
  m_state = kPortOpen;
  return true;
}

bool MidiOutPort::Reattach() {
  if (!m_connection) return false;
  std::string error;
  if (m_connection->Reattach(error)) return true;
  m_lastError = error;
  return false;
}

void MidiOutPort::SetDeviceMissing(bool missing) {
  MidiPort::SetDeviceMissing(missing);
  std::lock_guard lock(m_senderMutex);
  if (m_sender) m_sender->SetHeld(missing);
}

void MidiOutPort::Start() {
  if (m_state != kPortClosed) m_state = kPortStarted;
}

// The sender is swapped out under the lock and destroyed outside it, so AnswerArrived never
// reaches a sender that is being destroyed. It was built on *m_connection, so it is destroyed
// first.
void MidiOutPort::Close() {
  std::unique_ptr<PacedSender> sender;
  {
    std::lock_guard lock(m_senderMutex);
    sender.swap(m_sender);
  }
  sender.reset();  // finishes what was handed over (without waiting for answers)
  m_connection.reset();
  m_parser.Reset();
  m_state = kPortClosed;
}

// Example: 90 3C 64 passes the short path and is written at once, even while a SysEx is half
// assembled. 90 3C has the wrong length and goes to the Send-mode parser, which waits for its last
// byte.
void MidiOutPort::send(const Bytes& bytes) {
  if (m_state == kPortClosed || !m_connection) return;
  auto write = [this](Bytes&& message) {
    Monitor(message);
    if (m_sender)
      m_sender->Enqueue(std::move(message), m_settings);
    else
      m_connection->Write(message);
  };
  // A channel message handed over whole (notes, controllers, program changes) leaves on its own:
  // a file being sent in pieces may have a SysEx half assembled, which must neither swallow the
  // message nor be broken by it. One with a data byte of 0x80 or more is not sent at all.
  if (!bytes.empty() && bytes[0] >= 0x80 && bytes[0] < 0xF0 && bytes.size() == ShortMessageLength(bytes[0])) {
    if (std::all_of(bytes.begin() + 1, bytes.end(), [](Byte b) { return b < 0x80; })) write(Bytes(bytes));
    return;
  }
  m_parser.Feed(bytes, write);
}

// SendShort(0xC5, 7, 99) sends C5 07, because a program change has length 2. A data byte or F0
// gives length 0 and sends nothing.
void MidiOutPort::SendShort(Byte status, Byte data1, Byte data2) {
  const std::size_t length = ShortMessageLength(status);
  if (length == 0) return;
  Bytes message{status, data1, data2};
  message.resize(length);
  send(message);
}

void MidiOutPort::AnswerArrived(std::span<const Byte> message) {
  std::lock_guard lock(m_senderMutex);
  if (m_sender) m_sender->AnswerArrived(message);
}

// Several no-answer reports before one delivery raise onNoAnswer only once.
void MidiOutPort::DeliverEvents() {
  MidiPort::DeliverEvents();
  bool due = false;
  {
    std::lock_guard lock(m_mutex);
    std::swap(due, m_noAnswerDue);
  }
  if (due && onNoAnswer) onNoAnswer();
}

// Without a sender, writes went straight to the connection, so there is nothing to wait for.
bool MidiOutPort::Flush(std::chrono::milliseconds timeout) { return !m_sender || m_sender->Flush(timeout); }

}  // namespace tb
