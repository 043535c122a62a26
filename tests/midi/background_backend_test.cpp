/*
 * Tests BackgroundBackend, which runs a factory on a worker thread to make a MIDI system and then
 * passes calls on to it. The first enumeration returns the lists the worker collected, and later
 * ones ask the system again. A factory that returns null or throws leaves a backend that lists
 * nothing and fails every open. Destruction waits for the worker, and an optional presence check
 * holds back the factory until it returns true. CountingBackend shares a counter and an output
 * list with the test by reference, so the test can change the devices and count the queries after
 * the backend is made.
 */
#include "midi/background_backend.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "fake_backend.h"
#include "midi/midi_devices.h"

namespace tb {
namespace {

// A system whose device lists change after it was made, and that counts how often it is asked.
class CountingBackend final : public MidiBackend {
 public:
  // Both references point at test locals declared before the BackgroundBackend, so they outlive
  // the system it owns.
  CountingBackend(std::atomic<int>& asked, std::vector<std::string>& outputs) : m_asked(asked), m_outputs(outputs) {}
  std::string Name() const override { return "counting"; }
  std::vector<std::string> InputNames() override { return {"In A"}; }
  std::vector<std::string> OutputNames() override {
    // Only output queries are counted, so asked is the number of times the output list was fetched
    // from the system.
    ++m_asked;
    return m_outputs;
  }
  std::unique_ptr<InputConnection> OpenInput(const std::string&, InputSink, std::string& error) override {
    error = "not here";
    return nullptr;
  }
  std::unique_ptr<OutputConnection> OpenOutput(const std::string&, std::string& error) override {
    error = "not here";
    return nullptr;
  }

 private:
  std::atomic<int>& m_asked;
  std::vector<std::string>& m_outputs;
};

TEST(BackgroundBackend, FirstEnumerationTakesTheWorkersListsLaterOnesAskAgain) {
  std::atomic<int> asked = 0;
  std::vector<std::string> outputs = {"Out A"};
  // The 20 ms sleep keeps the factory busy, so System() below must wait for the worker to finish.
  BackgroundBackend backend([&]() -> std::unique_ptr<MidiBackend> {
    // Slow to find, as a system looking for its server is.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return std::make_unique<CountingBackend>(asked, outputs);
  });
  // asked is already 1 when System() returns, so the worker has both made the system and listed
  // its devices by then.
  ASSERT_NE(backend.System(), nullptr);
  EXPECT_EQ(asked, 1);  // the worker listed the devices once
  // Changed after the worker listed, so a first Enumerate that still shows only "Out A" proves it
  // used the worker's lists.
  outputs = {"Out A", "Out B"};

  std::vector<std::string> in, out;
  backend.Enumerate(in, out);
  EXPECT_EQ(in, std::vector<std::string>{"In A"});
  EXPECT_EQ(out, std::vector<std::string>{"Out A"});
  EXPECT_EQ(asked, 1);

  // This second enumeration goes to the system: it sees "Out B" and raises asked to 2.
  backend.Enumerate(in, out);
  EXPECT_EQ(out, (std::vector<std::string>{"Out A", "Out B"}));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(backend.Name(), "counting");

  std::string error;
  // The error text comes from CountingBackend, so the open reached the system and was not answered
  // by the wrapper.
  EXPECT_EQ(backend.OpenOutput("Out B", error), nullptr);
  EXPECT_EQ(error, "not here");  // opening goes to the system
}

TEST(BackgroundBackend, WithoutASystemListsNothingAndOpeningFails) {
  BackgroundBackend backend([]() -> std::unique_ptr<MidiBackend> { return nullptr; });
  // Both lists start non-empty, so Enumerate must clear them rather than leave them alone.
  std::vector<std::string> in = {"stale"}, out = {"stale"};
  backend.Enumerate(in, out);
  EXPECT_TRUE(in.empty());
  EXPECT_TRUE(out.empty());
  // This is the call that would query a system again, and it still finds nothing.
  backend.Enumerate(in, out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(backend.InputNames().empty());
  std::string error;
  // With no system to fill it in, the wrapper still writes an error text.
  EXPECT_EQ(backend.OpenInput("x", {}, error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(backend.OpenOutput("x", error), nullptr);
}

TEST(BackgroundBackend, DeviceNumbersPutItsDevicesBeforeTheNextSystem) {
  testing::FakeBackend later({"Virtual"}, {"Virtual"});
  BackgroundBackend backend([]() -> std::unique_ptr<MidiBackend> {
    return std::make_unique<testing::FakeBackend>(std::vector<std::string>{"Port 1"},
                                                  std::vector<std::string>{"Port 1", "Port 2"});
  });
  // MidiDevices numbers outputs across its backends in order: "Port 1" is 0, "Port 2" is 1 and the
  // later system's "Virtual" is 2.
  MidiDevices devices({&backend, &later});
  devices.Refresh();
  EXPECT_EQ(devices.OutputNames(), (std::vector<std::string>{"Port 1", "Port 2", "Virtual"}));
  std::string error;
  // FakeBackend opens any name not in its failing set, so a null result would mean index 1 was not
  // routed to the worker's system.
  EXPECT_NE(devices.OpenOutput(1, error), nullptr) << error;  // "Port 2", through the worker's system
}

TEST(BackgroundBackend, ASystemThatFailsWhileFoundCountsAsNone) {
  // The exception is absorbed: neither the constructor nor System() lets it out, and the backend
  // behaves as if it had no system.
  BackgroundBackend backend([]() -> std::unique_ptr<MidiBackend> { throw std::runtime_error("driver fault"); });
  EXPECT_EQ(backend.System(), nullptr);
  std::vector<std::string> in, out;
  backend.Enumerate(in, out);
  EXPECT_TRUE(out.empty());
}

TEST(BackgroundBackend, DestroyedBeforeTheWorkerEndsWaitsForIt) {
  std::atomic<bool> done = false;
  {
    // The backend goes out of scope while the factory is still sleeping for 30 ms, so done can
    // only be true below if the destructor waited.
    BackgroundBackend backend([&]() -> std::unique_ptr<MidiBackend> {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      done = true;
      return nullptr;
    });
  }
  EXPECT_TRUE(done);
}

TEST(BackgroundBackend, NothingIsMadeUntilASystemIsPresent) {
  std::atomic<int> made = 0;
  std::atomic<int> asked = 0;
  std::vector<std::string> outputs = {"Out A"};
  // The second constructor argument is read before any system is made; while it returns false the
  // factory is never called.
  bool present = false;
  BackgroundBackend backend(
      [&]() -> std::unique_ptr<MidiBackend> {
        ++made;
        return std::make_unique<CountingBackend>(asked, outputs);
      },
      [&] { return present; });
  std::vector<std::string> in, out = {"stale"};
  backend.Enumerate(in, out);
  EXPECT_TRUE(out.empty());
  // With no system yet, the backend reports the name "none".
  EXPECT_EQ(backend.Name(), "none");
  std::string error;
  EXPECT_EQ(backend.OpenOutput("Out A", error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(made, 0);

  // The next Enumerate calls the factory. Two enumerations then make the system once and query its
  // outputs twice.
  present = true;  // a server was started
  backend.Enumerate(in, out);
  EXPECT_EQ(out, std::vector<std::string>{"Out A"});
  backend.Enumerate(in, out);
  EXPECT_EQ(made, 1);  // made once
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(backend.Name(), "counting");
}

}  // namespace
}  // namespace tb
