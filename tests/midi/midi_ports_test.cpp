/*
 * Tests the MIDI ports against a fake backend whose injected byte chunks arrive as from a device
 * and whose writes are recorded in order. Each port is bound to the shared device list, given a
 * device number, then opened and started. An input cuts chunks into whole messages and queues
 * them, and raises its message and error callbacks only through DeliverEvents. An output passes
 * only well-formed messages to the backend. Errors are shown once per distinct text and opening,
 * and both the queue and the error list have fixed limits.
 */
#include <gtest/gtest.h>

#include "fake_backend.h"
#include "midi/midi_devices.h"
#include "midi/midi_ports.h"

namespace tb {
namespace {

using testing::FakeBackend;

class Ports : public ::testing::Test {
 protected:
  // Device numbers index these lists in order, so number 1 is "In B" or "Out B" and 5 names no
  // device.
  FakeBackend backend{{"In A", "In B"}, {"Out A", "Out B"}};
  MidiDevices devices{{&backend}};
};

TEST_F(Ports, InputQueuesWholeMessagesInOrderOnlyWhileStarted) {
  MidiInPort in(devices, "tag");
  in.SetDeviceID(1);
  ASSERT_TRUE(in.Open());
  EXPECT_EQ(in.State(), kPortOpen);
  backend.Inject("In B", {0x90, 0x40, 0x64});  // before start: not queued
  in.Start();
  EXPECT_EQ(in.State(), kPortStarted);
  // With 0xF8 filtered, the clock inside the SysEx and the one ending the last chunk are taken
  // out. The SysEx then joins across two chunks as F0 01 02 F7, and the note off joins as 80 40
  // 00.
  in.SetFilter(0xF8, true);
  backend.Inject("In B", {0xF0, 0x01, 0xF8});
  backend.Inject("In B", {0x02, 0xF7, 0x80, 0x40});
  backend.Inject("In B", {0x00, 0xF8});
  ASSERT_EQ(in.Count(), 2u);
  EXPECT_EQ(*in.Current(), (Bytes{0xF0, 0x01, 0x02, 0xF7}));
  // Current peeks at the oldest message and Discard drops it, so Take returns the note off, and an
  // empty result once the queue is empty.
  in.Discard();
  EXPECT_EQ(*in.Take(), (Bytes{0x80, 0x40, 0x00}));
  EXPECT_FALSE(in.Take());
}

TEST_F(Ports, EventsWaitWhileSwitchedOffAndAreNeverNested) {
  MidiInPort in(devices, "tag");
  int wakes = 0;
  // The wake callback counts how often the port asks its owner to call DeliverEvents.
  in.SetWake([&] { ++wakes; });
  in.SetDeviceID(0);
  ASSERT_TRUE(in.Open());
  in.Start();
  std::vector<Bytes> got;
  int depth = 0;
  in.onMessages = [&] {
    ++depth;
    // The inner DeliverEvents must not enter the handler again; the loop's next Take reaches the
    // second message instead.
    EXPECT_EQ(depth, 1);
    while (auto m = in.Take()) {
      got.push_back(*m);
      in.DeliverEvents();  // a modal box inside the handler spins the event loop
    }
    --depth;
  };
  // While events are off, messages still queue and the port still wakes, but DeliverEvents raises
  // nothing.
  in.SetEventsEnabled(false);
  backend.Inject("In A", {0xC0, 0x01, 0xC0, 0x02});
  EXPECT_EQ(wakes, 1) << "one wake for a burst";
  in.DeliverEvents();
  EXPECT_TRUE(got.empty());
  in.SetEventsEnabled(true);
  // Switching events on again wakes once more, so the waiting messages get delivered.
  EXPECT_EQ(wakes, 2);
  in.DeliverEvents();
  EXPECT_EQ(got, (std::vector<Bytes>{{0xC0, 0x01}, {0xC0, 0x02}}));
}

TEST_F(Ports, EachDistinctErrorIsReportedOncePerOpeningAndQueuedMessagesSurviveClose) {
  MidiInPort in(devices, "tag");
  std::vector<std::string> errors;
  in.onError = [&](const std::string& t) { errors.push_back(t); };
  in.SetDeviceID(0);
  ASSERT_TRUE(in.Open());
  in.Start();
  backend.Inject("In A", {0x90, 0x40, 0x64});
  backend.InjectInputError("In A", "device gone");
  backend.InjectInputError("In A", "buffer overrun");
  backend.InjectInputError("In A", "device gone");
  in.DeliverEvents();
  // The repeated "device gone" is dropped, and the texts keep the order in which they first came.
  EXPECT_EQ(errors, (std::vector<std::string>{"device gone", "buffer overrun"}));
  backend.InjectInputError("In A", "buffer overrun");  // already shown in this opening
  in.DeliverEvents();
  EXPECT_EQ(errors.size(), 2u);
  in.Close();
  EXPECT_EQ(in.Count(), 1u) << "closing loses no queued message";
  ASSERT_TRUE(in.Open());
  backend.InjectInputError("In A", "device gone");  // a new opening shows it again
  in.DeliverEvents();
  EXPECT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors.back(), "device gone");
}

TEST_F(Ports, FullQueueLosesNewMessagesAndSaysSoOnceAfterAnEarlierError) {
  MidiInPort in(devices, "tag");
  std::vector<std::string> errors;
  in.onError = [&](const std::string& t) { errors.push_back(t); };
  in.SetDeviceID(0);
  ASSERT_TRUE(in.Open());
  in.Start();
  backend.InjectInputError("In A", "buffer overrun");
  Bytes burst;
  // Each pass appends one two-byte program change, so the burst holds five whole messages more
  // than the queue takes.
  for (std::size_t i = 0; i < MidiInPort::kMaxQueuedMessages + 5; ++i) burst.insert(burst.end(), {0xC0, 0x01});
  backend.Inject("In A", burst);
  backend.Inject("In A", {0xC0, 0x02, 0xC0, 0x03});
  // The queue stops at its limit: the last five of the burst and both messages of the next chunk
  // are lost.
  EXPECT_EQ(in.Count(), MidiInPort::kMaxQueuedMessages);
  in.DeliverEvents();
  // Seven messages were lost over two chunks, yet the loss text comes once, after the overrun
  // reported earlier.
  EXPECT_EQ(errors, (std::vector<std::string>{"buffer overrun",
                                              "Too many MIDI messages are waiting: incoming messages were lost."}));
}

TEST_F(Ports, AStreamOfDifferentErrorsIsCutOff) {
  MidiInPort in(devices, "tag");
  std::vector<std::string> errors;
  in.onError = [&](const std::string& t) { errors.push_back(t); };
  in.SetDeviceID(0);
  ASSERT_TRUE(in.Open());
  // The port is open but not started, and its errors are still delivered.
  for (int i = 0; i < 1000; ++i) backend.InjectInputError("In A", "error " + std::to_string(i));
  in.DeliverEvents();
  // Reporting stops after kMaxDistinctErrors texts, and the earliest ones are the ones kept.
  EXPECT_EQ(errors.size(), MidiPort::kMaxDistinctErrors);
  EXPECT_EQ(errors.front(), "error 0");
}

TEST_F(Ports, OpenFailsForMissingOrBusyDevices) {
  MidiInPort in(devices, "tag");
  // Number 5 is past both inputs, so Open fails and the state stays closed.
  in.SetDeviceID(5);
  EXPECT_FALSE(in.Open());
  EXPECT_EQ(in.State(), kPortClosed);
  // The backend refuses this device, so Open fails and the reason is kept in LastError.
  backend.failing.insert("Out B");
  MidiOutPort out(devices, "tag");
  out.SetDeviceID(1);
  EXPECT_FALSE(out.Open());
  EXPECT_EQ(out.LastError(), "busy");
}

TEST_F(Ports, OutputSendsOnlyWellFormedMessages) {
  MidiOutPort out(devices, "tag");
  out.send({0x90, 0x40, 0x64});  // closed: nothing
  // A new output has no device chosen.
  EXPECT_EQ(out.DeviceID(), -1);
  ASSERT_TRUE(out.Open());  // -1: the default output, the first one
  out.Start();
  out.send({0xF0, 0x42, 0x30, 0x30, 0x10, 0xF7});
  out.send({0xF0, 0x42, 0x90, 0x10, 0xF7});  // a status byte inside: dropped
  out.SendShort(0xC3, 0x05, 0x99);            // two bytes for a program change
  // A control change keeps all three bytes.
  out.SendShort(0xB0, 0x7B, 0x00);
  // A file sent in pieces: only whole messages leave, in order.
  out.send({0xF0, 0x01, 0x02});
  // This piece completes the first SysEx and starts another, which the next piece ends.
  out.send({0x03, 0xF7, 0xF0, 0x04});
  out.send({0xF7});
  const std::vector<std::pair<std::string, Bytes>> expected = {
      {"Out A", {0xF0, 0x42, 0x30, 0x30, 0x10, 0xF7}}, {"Out A", {0xC3, 0x05}}, {"Out A", {0xB0, 0x7B, 0x00}},
      {"Out A", {0xF0, 0x01, 0x02, 0x03, 0xF7}},       {"Out A", {0xF0, 0x04, 0xF7}}};
  // Nothing from the closed-port send or the broken SysEx appears, and every write went to "Out
  // A".
  EXPECT_EQ(backend.written, expected);
}

// Notes played through while a file goes out in pieces: both arrive whole, and a channel message
// with a bad data byte sends nothing at all (not even a realtime byte).
TEST_F(Ports, ChannelMessagesPassAFileHalfSentAndBadOnesAreNotSent) {
  MidiOutPort out(devices, "tag");
  ASSERT_TRUE(out.Open());
  out.Start();
  out.send({0xF0, 0x01, 0x02});
  // The note goes out at once, ahead of the SysEx that is still waiting for its F7.
  out.SendShort(0x90, 0x3C, 0x64);
  // FF as a data byte makes the whole control change unsendable.
  out.SendShort(0xB0, 0x7B, 0xFF);
  out.SendShort(0x90, 0xF0, 0x10);
  // A status byte in the data position drops this message but leaves the half-sent SysEx intact,
  // as the expected list shows.
  out.send({0xC0, 0x80});
  // This piece closes the pending SysEx, which then leaves whole after the note.
  out.send({0x03, 0xF7});
  out.SendShort(0x80, 0x3C, 0x00);
  const std::vector<std::pair<std::string, Bytes>> expected = {
      {"Out A", {0x90, 0x3C, 0x64}}, {"Out A", {0xF0, 0x01, 0x02, 0x03, 0xF7}}, {"Out A", {0x80, 0x3C, 0x00}}};
  EXPECT_EQ(backend.written, expected);
}

}  // namespace
}  // namespace tb
