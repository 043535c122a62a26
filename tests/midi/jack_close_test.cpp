// Closing JACK outputs while the server's thread is slow. RtMidi frees a JACK output's buffer when
// the object goes; a process callback that saw the port open and is still running then reads freed
// memory. This executable puts its own jack_port_get_buffer and jack_ringbuffer_free in front of
// libjack's (it exports its symbols): for the ports of the outputs under test it holds the
// server's thread a few milliseconds and counts the calls during which a ring buffer was freed
// (the callback reads its output's buffer right after). There must be none.
#include <dlfcn.h>
#include <jack/jack.h>
#include <jack/ringbuffer.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "jack_required.h"
#include "jack_server.h"
#include "midi/rtmidi_backend.h"

namespace {
constexpr const char* kClosingClient = "TbClosing";
std::atomic<bool> g_slow{false};
std::atomic<int> g_freed{0};      // ring buffers freed while the outputs open and close
std::atomic<int> g_slowed{0};     // calls held
std::atomic<int> g_overlapped{0}; // calls during which an output was destroyed
}  // namespace

extern "C" void* jack_port_get_buffer(jack_port_t* port, jack_nframes_t frames) {
  using Real = void* (*)(jack_port_t*, jack_nframes_t);
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "jack_port_get_buffer"));
  const char* name = g_slow ? jack_port_name(port) : nullptr;
  if (!name || std::strncmp(name, kClosingClient, std::strlen(kClosingClient)) != 0) return real(port, frames);
  const int before = g_freed.load();
  void* buffer = real(port, frames);
  std::this_thread::sleep_for(std::chrono::milliseconds(1 + g_slowed++ % 4));
  if (g_freed.load() != before) ++g_overlapped;
  return buffer;
}

extern "C" void jack_ringbuffer_free(jack_ringbuffer_t* buffer) {
  using Real = void (*)(jack_ringbuffer_t*);
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "jack_ringbuffer_free"));
  if (g_slow) ++g_freed;
  real(buffer);
}

namespace tb {
namespace {

using namespace std::chrono_literals;

TEST(JackClose, OutputsClosedWhileTheServerIsSlowLeaveNoCallbackBehind) {
  testing::JackServer jack;
  TB_START_JACK_OR_FAIL(jack);
  auto sinkBackend = RtMidiBackend::Create("TbSink", {MidiApi::Jack});
  ASSERT_TRUE(sinkBackend);
  std::string error;
  InputSink sink;
  sink.bytes = [](std::span<const Byte>) {};
  auto sinkPort = sinkBackend->OpenOwnInput("in", sink, error);
  ASSERT_TRUE(sinkPort) << error;

  auto backend = RtMidiBackend::Create(kClosingClient, {MidiApi::Jack});
  ASSERT_TRUE(backend);
  std::string target;
  for (int i = 0; i < 100 && target.empty(); ++i) {
    for (const std::string& name : backend->OutputNames())
      if (name.rfind("TbSink", 0) == 0) target = name;
    if (target.empty()) std::this_thread::sleep_for(50ms);
  }
  ASSERT_FALSE(target.empty()) << "the sink's port did not show";

  g_slow = true;
  const Bytes note{0x90, 0x3C, 0x40};
  for (int round = 0; round < 40; ++round) {
    auto output = backend->OpenOutput(target, error);
    ASSERT_TRUE(output) << error;
    for (int i = 0; i < 8; ++i) output->Write(note);
    output.reset();
  }
  g_slow = false;
  EXPECT_GT(g_slowed.load(), 40) << "the server's thread was not held: the test shows nothing";
  EXPECT_GE(g_freed.load(), 40) << "the outputs' buffers were not seen being freed: the test shows nothing";
  EXPECT_EQ(g_overlapped.load(), 0) << "a process callback was still running when its output's buffer was freed";
  backend.reset();
  sinkPort.reset();
  sinkBackend.reset();
  jack.Stop();
}

}  // namespace
}  // namespace tb
