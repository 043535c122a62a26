// The value display tables: every value the module shows as a name, with its exact texts.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tb {

using TextTable = std::vector<std::string>;

// Fixed tables (built once, index from 0 unless said otherwise).
const TextTable& OscModeNames();          // "SINGLE", "DOUBLE", "DRUMS"
const TextTable& AssignNames();           // "POLY", "MONO"
const TextTable& OctaveNames();           // "32 ¹" .. "4 ¹" (U+00B9, UTF-8), index octave + 2
const TextTable& SwPolNames();            // " ", "+", "-"
const TextTable& KbdTrackModeNames();     // "OFF", "LOW", "HIGH", "ALL"
const TextTable& WaveNames();             // "TRIANGLE" .. "RANDOM"
const TextTable& OffOnNames();            // "OFF", "ON"
const TextTable& MgOscNames();            // "OFF", "OSC1", "OSC2", "BOTH"
const TextTable& KeyNames();              // 132 names C0 .. B10
const TextTable& KeyNamesFromMinus1();    // C-1 .. B9
const TextTable& KeyNamesFromMinus2();    // C-2 .. B8
const TextTable& PanNames();              // 16 entries
const TextTable& EffectPlacementNames();  // 6 entries
const TextTable& EffectTypeNames();       // 48 entries, "     OFF", " 01  Hall" ..
const TextTable& ModFrequencyNames();     // 217 entries, six characters each
const TextTable& ModWaveNames();          // 42 entries, looked up at value + 21
// 129 entries; GM program g (1..129) is at index g - 1: "01  Piano" .. "129 GM Kit".
const TextTable& GmProgramNames();
// The plain GM program names (without numbers), GM program g at index g - 1.
const TextTable& GmProgramPlainNames();

// The ROM parts of the sound tables.
const TextTable& RomMultisoundNames();  // 255 entries " 000  A.Piano" .. " 254  Sine"
const TextTable& RomDrumSoundNames();   // 115 entries " ---  No Assign", " 000  Fat Kick" ..

inline constexpr int kRomMultisoundCount = 255;
inline constexpr int kRomDrumSoundCount = 115;
inline constexpr const char* kMultisoundCardFile = "multicrd.nam";
inline constexpr const char* kDrumSoundCardFile = "drumcrd.nam";

// The entry at index, or the plain number where the table has no entry.
std::string TableText(const TextTable& table, long long index);

// What reading a card-name file found wrong: lines that are no name (1-based; shown without a
// name), or a file of no use (left out whole).
struct CardFileProblem {
  std::string file;
  std::vector<int> unreadLines;
  bool unusable = false;
};

// The two sound tables, which grow by the names of a PCM card read from the card-name files.
class ValueTables {
 public:
  ValueTables();
  // Builds every table; the sound tables read their card parts from dataDir.
  void BuildValueTables(const std::filesystem::path& dataDir);
  void BuildMultisoundNames(const std::filesystem::path& dataDir);
  void BuildDrumSoundNames(const std::filesystem::path& dataDir);

  const TextTable& MultisoundNames() const { return m_multisounds; }
  const TextTable& DrumSoundNames() const { return m_drumSounds; }
  // What the last builds found wrong with the card-name files (each told once: taking forgets).
  std::vector<CardFileProblem> TakeProblems();

 private:
  TextTable m_multisounds;
  TextTable m_drumSounds;
  CardFileProblem m_multisoundProblem;
  CardFileProblem m_drumSoundProblem;
};

}  // namespace tb
