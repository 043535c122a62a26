// The editor's MIDI system module, loaded as the program loads it.
#include <gtest/gtest.h>

#include "midi/rtmidi_module.h"

namespace tb {
namespace {

TEST(MidiModule, LoadsBesideTheProgramAndMakesTheSystem) {
  std::string error;
  auto system = LoadMidiSystem(TB_MIDI_MODULE_FILE, "Tonebench test", error);
  EXPECT_EQ(error, "");
  // This machine has JACK (with or without a running server), so a system is always found.
  ASSERT_NE(system, nullptr);
  EXPECT_TRUE(system->Name() == "ALSA" || system->Name() == "JACK") << system->Name();
  std::vector<std::string> in, out;
  system->Enumerate(in, out);  // without a server: empty lists, no failure
}

TEST(MidiModule, AMissingOrForeignModuleIsReportedAndGivesNoSystem) {
  std::string error;
  EXPECT_EQ(LoadMidiSystem("/nonexistent/tonebench-midi.so", "Tonebench test", error), nullptr);
  EXPECT_NE(error.find("could not be loaded"), std::string::npos) << error;
  EXPECT_NE(error.find("/nonexistent/tonebench-midi.so"), std::string::npos) << error;

  // A library without the entry point.
  error.clear();
  EXPECT_EQ(LoadMidiSystem("libm.so.6", "Tonebench test", error), nullptr);
  EXPECT_NE(error.find("has no entry tb_create_midi_system"), std::string::npos) << error;
}

}  // namespace
}  // namespace tb
