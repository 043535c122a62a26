/*
 * Wraps a MIDI system whose creation and first device listing run on an async task, so each call
 * first waits for that task. When the presence check said no at construction, each later System
 * call checks again and finds the system on the calling thread once it is present. Enumerate hands
 * over the worker's lists once, then asks the system.
 */
#include "midi/background_backend.h"

#include <exception>

namespace tb {

namespace {
constexpr const char* kNoSystem = "There is no MIDI system on this computer.";
}

BackgroundBackend::Found BackgroundBackend::Find(const Factory& factory) {
  Found found;
  // A system that fails while it is being found counts as none.
  try {
    found.system = factory();
    if (found.system) found.system->Enumerate(found.inputs, found.outputs);
  } catch (const std::exception&) {
    found = Found{};
  }
  return found;
}

BackgroundBackend::BackgroundBackend(Factory factory, Presence present)
    : m_factory(std::move(factory)), m_present(std::move(present)) {
  if (m_present && !m_present()) {
    m_deferred = true;
    return;
  }
  // The lambda captures its own copy of the factory, so the worker reads no member.
  m_worker = std::async(std::launch::async, [factory = m_factory] { return Find(factory); });
}

BackgroundBackend::~BackgroundBackend() { Wait(); }

void BackgroundBackend::Wait() const {
  // A future's get can run only once; after it the future is invalid, so later Waits leave m_found
  // as it is.
  if (m_worker.valid()) m_found = m_worker.get();
}

MidiBackend* BackgroundBackend::System() {
  Wait();
  // Only a deferred backend checks presence again; a found system ends the deferral, and its fresh
  // lists count as not yet taken.
  if (m_deferred && m_present()) {
    m_found = Find(m_factory);
    m_deferred = !m_found.system;
    m_listsTaken = false;
  }
  return m_found.system.get();
}

std::string BackgroundBackend::Name() const {
  Wait();
  return m_found.system ? m_found.system->Name() : "none";
}

std::vector<std::string> BackgroundBackend::InputNames() {
  MidiBackend* system = System();
  return system ? system->InputNames() : std::vector<std::string>{};
}

std::vector<std::string> BackgroundBackend::OutputNames() {
  MidiBackend* system = System();
  return system ? system->OutputNames() : std::vector<std::string>{};
}

void BackgroundBackend::Enumerate(std::vector<std::string>& inputs, std::vector<std::string>& outputs) {
  MidiBackend* system = System();
  // The first call moves the lists out, emptying the copies kept in m_found.
  if (!m_listsTaken) {
    m_listsTaken = true;
    inputs = std::move(m_found.inputs);
    outputs = std::move(m_found.outputs);
    return;
  }
  if (system) {
    system->Enumerate(inputs, outputs);
  } else {
    inputs.clear();
    outputs.clear();
  }
}

std::unique_ptr<InputConnection> BackgroundBackend::OpenInput(const std::string& name, InputSink sink,
                                                              std::string& error) {
  if (MidiBackend* system = System()) return system->OpenInput(name, std::move(sink), error);
  error = kNoSystem;
  return nullptr;
}

std::unique_ptr<OutputConnection> BackgroundBackend::OpenOutput(const std::string& name, std::string& error) {
  if (MidiBackend* system = System()) return system->OpenOutput(name, error);
  error = kNoSystem;
  return nullptr;
}

}  // namespace tb
