// tonebench-module: the virtual Korg 03R/W on a real MIDI port, for testing the editor over a real
// transport. It opens an input "in" and an output "out" of its own, answers what arrives, and on
// SIGINT or SIGTERM saves its memory (with --save) and ends.
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <iostream>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include <signal.h>

#include "files/file_io.h"
#include "midi/midi_stream.h"
#include "midi/paced_sender.h"
#include "midi/rtmidi_backend.h"
#include "sim/virtual_module.h"

namespace {

// Command-line settings. The defaults name the client, offer ALSA and JACK to the backend, and use
// channel 0 (shown to the user as 1). Unset pacing values keep the sender's defaults.
struct Options {
  std::string client = "03RW-module";
  std::vector<tb::MidiApi> apis{tb::MidiApi::Alsa, tb::MidiApi::Jack};
  int channel = 0;
  std::string memoryFile;
  std::string saveFile;
  // When left empty, each one keeps whatever OutputSettings, or the JACK branch below, gives it.
  std::optional<int> pieceSize, pauseMs, lineRate;
  bool log = false;  // each message received is printed ("got F0 42 ...")
};

const char* const kUsage =
    "usage: tonebench-module [--jack | --alsa] [--name CLIENT] [--channel 1-16]\n"
    "                        [--memory FILE] [--save FILE] [--piece BYTES] [--pause MS] [--line-rate BPS]\n"
    "                        [--log]\n";

// The whole text must parse as a decimal int within lo..hi. For example, "12x", "" or 17 with hi
// 16 give nullopt.
std::optional<int> Number(std::string_view text, int lo, int hi) {
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return std::nullopt;
  return v;
}

// Any unknown option, missing value or value out of range makes the whole parse fail, which prints
// the usage and exits with 2. A later option overrides an earlier one, so "--jack --alsa" means
// ALSA only.
std::optional<Options> Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    // Moves i past the value it takes. Thanks to the && chains below, it is called only once the
    // option name has matched.
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string_view(argv[++i]);
    };
    std::optional<std::string_view> v;
    if (a == "--jack") {
      o.apis = {tb::MidiApi::Jack};
    } else if (a == "--alsa") {
      o.apis = {tb::MidiApi::Alsa};
    } else if (a == "--name" && (v = value()) && !v->empty()) {
      o.client = *v;
    } else if (a == "--channel" && (v = value()) && Number(*v, 1, 16)) {
      // The user gives the channel as 1..16; it is stored as 0..15.
      o.channel = *Number(*v, 1, 16) - 1;
    } else if (a == "--memory" && (v = value())) {
      o.memoryFile = *v;
    } else if (a == "--save" && (v = value())) {
      o.saveFile = *v;
    } else if (a == "--piece" && (v = value()) && Number(*v, 1, 1 << 20)) {
      o.pieceSize = Number(*v, 1, 1 << 20);
    } else if (a == "--pause" && (v = value()) && Number(*v, 0, 10000)) {
      o.pauseMs = Number(*v, 0, 10000);
    } else if (a == "--line-rate" && (v = value()) && Number(*v, 0, 100000000)) {
      o.lineRate = Number(*v, 0, 100000000);
    } else if (a == "--log") {
      o.log = true;
    } else {
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = Parse(argc, argv);
  if (!options) {
    std::cerr << kUsage;
    return 2;
  }
  // SIGINT and SIGTERM are taken by a thread of ours (blocked everywhere else, also in the threads
  // the MIDI system starts), so the stop is an ordinary variable.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // The mask is set before the backend and the waiter thread exist, so every thread started later
  // inherits it with both signals blocked and only sigwait receives them.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  tb::VirtualModule module(options->channel);
  if (!options->memoryFile.empty()) {
    const auto read = tb::ReadFileBytes(options->memoryFile);
    if (!read.data) {
      std::cerr << "tonebench-module: " << options->memoryFile << ": " << tb::ReadErrorText(read.error) << "\n";
      return 1;
    }
    // Both the raw memory image and the packed all-data dump are accepted; any other size is
    // refused with exit 1.
    if (!module.LoadMemory(*read.data)) {
      std::cerr << "tonebench-module: " << options->memoryFile
                << ": not an all-data file (30890 or 35310 bytes expected)\n";
      return 1;
    }
  }

  auto backend = tb::RtMidiBackend::Create(options->client, options->apis);
  if (!backend) {
    std::cerr << "tonebench-module: no MIDI system (ALSA or JACK) can be used\n";
    return 1;
  }

  // The mutex guards both the parser and the queue: the sink callback feeds them, possibly from
  // another thread, while the main loop drains the queue.
  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<tb::Bytes> queue;
  tb::MidiStreamParser parser(tb::MidiStreamParser::Mode::Receive);
  tb::InputSink sink;
  sink.bytes = [&](std::span<const tb::Byte> bytes) {
    {
      std::lock_guard lock(mutex);
      // The parser keeps any partial message between calls, and only complete messages reach the
      // queue.
      parser.Feed(bytes, [&](tb::Bytes&& m) { queue.push_back(std::move(m)); });
    }
    // The notify comes after the lock is released, so the woken loop does not block on it at once.
    arrived.notify_one();
  };
  sink.error = [](const std::string& text) { std::cerr << "tonebench-module: input: " << text << "\n"; };

  std::string error;
  auto input = backend->OpenOwnInput("in", sink, error);
  if (!input) {
    std::cerr << "tonebench-module: cannot open the input port: " << error << "\n";
    return 1;
  }
  auto output = backend->OpenOwnOutput("out", error);
  if (!output) {
    std::cerr << "tonebench-module: cannot open the output port: " << error << "\n";
    return 1;
  }
  output->onError = [](const std::string& text) { std::cerr << "tonebench-module: output: " << text << "\n"; };

  tb::OutputSettings settings;
  if (backend->Api() == tb::MidiApi::Jack) {  // no cable: only JACK's own limits matter
    settings.pieceSize = tb::kJackMaxWrite;
    settings.pauseMs = 12;
    settings.lineRate = 0;
  }
  // Command-line values override both the defaults and the JACK settings.
  if (options->pieceSize) settings.pieceSize = static_cast<std::size_t>(*options->pieceSize);
  if (options->pauseMs) settings.pauseMs = *options->pauseMs;
  if (options->lineRate) settings.lineRate = *options->lineRate;
  tb::PacedSender sender(*output);

  std::atomic<bool> stop{false};
  // stop is set only here, after SIGINT or SIGTERM arrives. notify_all wakes the loop, which sees
  // the stop when its wait times out or a message comes.
  std::thread signalWaiter([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    stop = true;
    arrived.notify_all();
  });
  std::cout << "ready " << backend->Name() << " " << options->client << std::endl;

  while (!stop) {
    tb::Bytes message;
    {
      std::unique_lock lock(mutex);
      // Because the predicate only checks the queue, a notify from the stop alone does not end the
      // wait; the 100 ms timeout bounds how late the stop is seen.
      arrived.wait_for(lock, std::chrono::milliseconds(100), [&] { return !queue.empty(); });
      if (queue.empty()) continue;
      message = std::move(queue.front());
      queue.pop_front();
    }
    if (options->log) {
      std::string line = "got";
      char hex[4];
      for (const tb::Byte b : message) {
        std::snprintf(hex, sizeof hex, " %02X", b);
        line += hex;
      }
      std::cout << line << std::endl;
    }
    // Only this thread calls the module, so the module itself needs no locking. Every answer is
    // handed to the paced sender in order.
    for (auto& answer : module.Receive(message)) sender.Enqueue(std::move(answer), settings);
  }
  // By now the waiter has already set stop and returned, so the join does not block.
  signalWaiter.join();
  // Waits up to 2 s for queued answers to go out before the ports are closed.
  sender.Flush(std::chrono::milliseconds(2000));
  // Closing the input first stops new bytes from arriving during the save.
  input.reset();

  if (!options->saveFile.empty()) {
    // A ".03w" name, in any case, gets the raw image; any other name gets the framed all-data
    // dump.
    const bool raw = tb::EndsWithNoCase(options->saveFile, ".03w");
    const tb::Bytes data = raw ? module.Memory() : module.MemoryDump();
    // WriteFileAtomic returns an error text on failure, which ends the program with exit 1.
    if (const auto failed = tb::WriteFileAtomic(options->saveFile, data)) {
      std::cerr << "tonebench-module: " << options->saveFile << ": " << *failed << "\n";
      return 1;
    }
  }
  return 0;
}
