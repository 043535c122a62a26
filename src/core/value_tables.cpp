/*
 * Supplies the text tables that turn parameter values into display strings. Fixed tables are
 * function-local statics built on first call, either formatted from the constant name arrays with
 * a number prefix or generated (key names, modulation frequencies, TRI/SIN steps). ValueTables
 * keeps its own multisound and drum-sound tables, which start as the ROM tables and, in
 * BuildValueTables, are rebuilt with names read by ReadCardLines from card-name files in a data
 * directory, recording any problems; TakeProblems hands those over and resets them. TableText maps
 * an index to its entry or falls back to the number as text.
 */
#include "core/value_tables.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <system_error>

#include "core/plain_file.h"

namespace tb {

namespace {

// Effect types 1 to 47.
constexpr std::array<std::string_view, 47> kEffectTypes = {
    "Hall",          "Ensemble Hall",   "Concert Hall",    "Room",
    "Large Room",    "Live Stage",      "Wet Plate",       "Dry Plate",
    "Spring Rev",    "Early Reflect 1", "Early Reflect 2", "Early Reflect 3",
    "Stereo Delay",  "Cross Delay",     "Dual Delay",      "Multi-Tap 1",
    "Multi-Tap 2",   "Multi-Tap 3",     "Chorus 1",        "Chorus 2",
    "Quad Chorus",   "Xover Chorus",    "Harmonic Chorus", "Symphonic Ens",
    "Flanger 1",     "Flanger 2",       "Xover Flanger",   "Exciter",
    "Enhancer",      "Distortion",      "Over Drive",      "Phaser 1",
    "Phaser 2",      "Rotary Spkr",     "Auto Pan",        "Tremolo",
    "Parametric EQ", "Chorus/Delay",    "Flanger/Delay",   "Delay/Hall",
    "Delay/Room",    "Delay/Chorus",    "Delay/Flanger",   "Delay/Distor",
    "Delay/OverDr",  "Delay/Phaser",    "Delay/RotSpk",
};

// The ROM multisounds 0 to 254.
constexpr std::array<std::string_view, 255> kRomMultisounds = {
    "A.Piano",    "E.Piano 1",   "E. Piano1LP",  "E.Piano 2",    "E.Piano 2LP", "Hard EP",
    "Hard EP LP", "Soft EP",     "Soft EP LP",   "PianoPad 1",   "P.Pad 1 LP",  "PianoPad 2",
    "P.Pad 2 LP", "Clav",        "Clav LP",      "Harpsicord",   "HarpsicdLP",  "PercOrgan1",
    "PercOrg1LP", "PercOrgan2",  "PercOrg2LP",   "Organ 1",      "Organ 1 LP",  "Organ 2",
    "Organ 2 LP", "PipeOrgan1",  "PipeOrgan1LP", "PipeOrgan2LP", "Accordion",   "AcordionLP",
    "G.Guitar",   "G.Guitar LP", "F.Guitar",     "F.Guitar LP",  "A.Gtr Harm",  "Hard Pick",
    "E.Guitar",   "MuteGuitar",  "Gtr Harm 1",   "Grt Harm 2",   "DistGuitar",  "Dist GtrLP",
    "Sitar",      "Banjo",       "Shamisen",     "Koto",         "Harp",        "A. Bass 1",
    "A. Bass 2",  "A. Bass2LP",  "A. Bass 3",    "A. Bass3LP",   "Fretless",    "FretlessLP",
    "E. Bass 1",  "E. Bass 2",   "E. Bass 3",    "E. Bass3LP",   "Slap Bass1",  "SlpBass1LP",
    "Slap Bass2", "SynthBass1",  "SynthBass2",   "Tech Bass",    "TechBassLP",  "Kalimba",
    "Music Box",  "Log Drum",    "Marimba",      "Vibe",         "BrightBell",  "B.Bell LP",
    "Metal Bell", "M.Bell LP",   "Gamelan",      "Pole",         "Pole LP",     "Tubular",
    "Gong 1",     "Gong 1 LP",   "Gong 2",       "Gong 2LP",     "Split Bell",  "Tuned Bell",
    "Harmonica",  "HardFlute1",  "HardFlute2",   "Pan Flute",    "PanFluteLP",  "Shakuhachi",
    "Bottle",     "Bassoon",     "Oboe",         "EnglishHrn",   "Eng.HornLP",  "BassonOboe",
    "BsonOboeLP", "Clarinet",    "ClarinetLP",   "Bari.Sax",     "Bari.SaxLP",  "Tenor Sax",
    "T.Sax LP",   "Alto Sax",    "A.Sax LP",     "SopranoSax",   "S.Sax LP",    "Tuba/FrH",
    "Tuba/FrHLP", "Trombone 1",  "Trombone 2",   "Mute Tromb",   "Trumpet",     "Trumpet LP",
    "Mute TP",    "Mute LP TP",  "Brass 1",      "Brass 2",      "StringEns.",  "StrEns.LP1",
    "StrEns.LP2", "StrEns.LP3",  "AnaString",    "PWM",          "Violin",      "Cello",
    "Pizzicato",  "Voice",       "Choir",        "Soft Choir",   "Air Vox",     "Chorello",
    "Do Vox",     "Syn Vox",     "Syn Vox LP",   "Lub Wave",     "Ether Bell",  "Ghostly",
    "Spectrum",   "Stadium",     "Stadium LP",   "Belltree",     "BellTreeLP",  "Tri Roll",
    "TriRol NT",  "Clicker",     "ClickerNT",    "Lore",         "Lore NT",     "Crickets",
    "CricktsNT",  "MagicBell",   "Tron Up",      "TronUp LP",    "TronUp NT",   "Flutter",
    "Flutter LP", "Tap 1",       "Tap 2",        "Tap 3",        "Tap 4",       "Tap 5",
    "Tap 6",      "Orch Hit",    "Snare Cast",   "Syn Snare",    "Rev Snare",   "Fist",
    "CrshCymbal", "Orch Perc",   "Hi Hat",       "HI Hat NT",    "Bell Ride",   "Ping Ride",
    "ProccesTom", "Timpani",     "Timpani LP",   "Cabasa",       "Cabasa NT",   "Agogo",
    "Cowbell",    "Low Bongo",   "Claves",       "Timbales",     "WoodBlock1",  "WoodBlock2",
    "Vibe Hit",   "Syn Claves",  "A. Tom",       "Syn Tom",      "Zap 1",       "Zap 2",
    "Industry 1", "Industr1NT",  "Industry 2",   "Industr2NT",   "Rev Thing",   "FingerSnap",
    "FngrSnapNT", "Pop",         "Tambourine",   "Hand Claps",   "HandClpsNT",  "Castanet",
    "CastanetNT", "Snap",        "Slurp",        "Slurp NT",     "Gt Scratch",  "Side Stick",
    "SideStckNt", "Syn Rim",     "Syn Rim NT",   "L-Shaker",     "Open HH",     "CloseSynHH",
    "Open SynHH", "Taiko",       "Lo Bongo",     "Slap Bongo",   "Stick Hit",   "StickHiNT",
    "Open Conga", "Slap Conga",  "Palm Conga",   "Mute Conga",   "Maracas",     "MuteTriang",
    "OpenTriang", "Scratch Hi",  "Scratch Lo",   "ScratchDbl",   "Mini 1a",     "VS 102",
    "VS 58",      "VS 71",       "VS 72",        "VS 88",        "VS 89",       "13-35",
    "DWGS Clav",  "DWGSOrgan1",  "DWGSOrgan2",   "DWGS E.P.1",   "DWGS E.P.2",  "Saw",
    "Ramp",       "Square",      "Pulse 25%",    "Pulse 16%",    "Pulse  8%",   "Pulse  4%",
    "Syn Sine 1", "Syn Sine 2",  "Sine",
};

// The ROM drum sounds 0 to 113 (table entries 1 to 114).
constexpr std::array<std::string_view, 114> kRomDrumSounds = {
    "Fat Kick",    "Rock Kick",   "Ambi Kick",   "Crisp Kick",  "Punch Kick",  "Real Kick",
    "Dance Kick",  "Gated Kick",  "Proces Kick", "Metal Kick",  "Syn Kick 1",  "Syn Kick 2",
    "Snare 1",     "Snare 2",     "PicloSnare",  "Soft Snare",  "TightSnare",  "AmbiSnare",
    "Rev Snare",   "RollSnare1",  "RollSnare2",  "Rock Snare",  "Gated Snare", "HouseSnare",
    "Syn Snare 1", "Syn Snare 2", "Fist",        "Side Kick",   "Syn Rim",     "CrsCymbal",
    "Tite HH",     "Close HH",    "Open HH",     "Pedal HH",    "CloseSyn HH", "Open Syn HH",
    "Ride Edge",   "Ride Cup",    "Tom",         "Process Tom", "Syn Tom 1",   "Syn Tom 2",
    "Agogo",       "Lo Bongo",    "Hi Bongo",    "Slap Bongo",  "Claves",      "Syn Claves",
    "Open Conga",  "Slap Conga",  "Palm Conga",  "Mute Conga",  "Maracas",     "L-Shaker",
    "S-Shaker",    "Cabasa",      "Mute Triang", "Open Triang", "Tamburine",   "Cowbell",
    "R-Timbal",    "Hi Timbal",   "Lo Timbal",   "WoodBlock H", "WoodBlock M", "WoodBlock L",
    "Hand Claps",  "Zap 1",       "Zap 2",       "Stick Hat",   "Scratch Hi",  "Scratch Lo",
    "Scratch Dbl", "Castanet",    "FingerSnap",  "Industry",    "Rev Thing",   "Kalimba",
    "Marimba 1",   "Marimba 2",   "Marimba 3",   "Log Drum 1",  "Log Drum 2",  "Digi Bell",
    "Brite Bell",  "Metal Bell1", "Metal Bell2", "Gamelan 1",   "Gamelan 2",   "Pole",
    "TabulBell 1", "TabulBell 2", "Gong",        "Gt Scratch",  "Spectrum a",  "Spectrum b",
    "Carton Box",  "Stadium",     "Pop",         "BellTree",    "Tri Roll",    "Slurp",
    "Flutter",     "Timpani",     "Taiko",       "Music Box 1", "Music Box 2", "Tron Up",
    "Clicker 1",   "Clicker 2",   "Clicker 3",   "Crickets",    "Crash 2",     "Orch Hit",
};

// The General MIDI programs 1 to 129.
constexpr std::array<std::string_view, 129> kGmPrograms = {
    "Piano",      "BritePiano", "HammerPno",  "HonkeyTonk", "New Tines",  "Digi Piano",
    "Harpsicord", "Clav",       "Celesta",    "Glocken",    "Music Box",  "Vibes",
    "Marimba",    "Xylophon",   "Tubular",    "Santur",     "Full Organ", "Perc Organ",
    "BX-3 Organ", "ChurchPipe", "Positive",   "Musette",    "Harmonica",  "Tango",
    "ClassicGtr", "A.Guitar",   "JazzGuitar", "Clean Gtr",  "MuteGuitar", "Over Drive",
    "DistGuitar", "RockMonics", "Jazz Bass",  "Deep Bass",  "Pick Bass",  "Fretless",
    "SlapBass 1", "SlapBass 2", "SynthBass1", "SynthBass2", "Violin",     "Viola",
    "Cello",      "ContraBass", "TremoloStr", "Pizzicato",  "Harp",       "Timpani",
    "Marcato",    "SlowString", "Analog Pad", "String Pad", "Choir",      "Doo Voice",
    "Voices",     "Orch Hit",   "Trumpet",    "Trombone",   "Tuba",       "Muted Trpt",
    "FrenchHorn", "Brass",      "SynBrass 1", "SynBrass 2", "SopranoSax", "Alto Sax",
    "Tenor Sax",  "Bari Sax",   "Sweet Oboe", "EnglishHrn", "BasoonOboe", "Clarinet",
    "Piccolo",    "Flute",      "Recorder",   "Pan Flute",  "Bottle",     "Shakuhachi",
    "Whistle",    "Ocarina",    "SquareWave", "Saw Wave",   "SynCaliope", "Syn Chiff",
    "Charang",    "AirChorus",  "Rezzo4ths",  "Bass&Lead",  "Fantasia",   "Warm Pad",
    "Poly Pad",   "Ghost Pad",  "BowedGlass", "Metal Pad",  "Halo Pad",   "Sweep",
    "Ice Rain",   "SoundTrack", "Crystal",    "Atmosphere", "Brightness", "Goblin",
    "Echo Drop",  "Star Theme", "Sitar",      "Banjo",      "Shamisen",   "Koto",
    "Kalimba",    "Scotland",   "Fiddle",     "Shanai",     "Metal Bell", "Agogo",
    "SteelDrums", "Woodblock",  "Taiko",      "Tom",        "Synth Tom",  "Rev Cymbal",
    "Fret Noise", "NoiseChiff", "Seashore",   "Birds",      "Telephone",  "Helicopter",
    "Stadium!!",  "GunShot",    "GM Kit",
};

// Index 0 is C, so octave tables place C at every multiple of 12.
constexpr std::array<std::string_view, 12> kNoteNames = {"C",  "C#", "D",  "D#", "E",  "F",
                                                         "F#", "G",  "G#", "A",  "A#", "B"};

// Card-name files come from outside; reading stops at these limits so that a huge or
// binary file cannot swamp the tables.
constexpr std::size_t kMaxCardLines = 1000;
// Longer lines are cut to this length, not rejected.
constexpr std::size_t kMaxCardLineLength = 1000;
// 1000 lines of 1000 characters plus CR LF each: 1,002,000 bytes.
constexpr std::size_t kMaxCardBytes = kMaxCardLines * (kMaxCardLineLength + 2);
// A card-name file of this size or smaller carries no names.
constexpr std::uintmax_t kMinCardFileSize = 9;

// Copies each name into the table in array order, so table index equals array index.
template <std::size_t N>
TextTable ToTable(const std::array<std::string_view, N>& names) {
  return TextTable(names.begin(), names.end());
}

// 11 octaves of note names, the first octave numbered firstOctave.
TextTable BuildKeyNames(int firstOctave) {
  TextTable table;
  // 11 octaves of 12 notes; with firstOctave -1 index 0 is C-1 and index 60 is C4, while with
  // firstOctave 0 index 60 is C5.
  table.reserve(132);
  for (int octave = firstOctave; octave < firstOctave + 11; ++octave) {
    for (std::string_view note : kNoteNames)
      table.push_back(std::string(note) + std::to_string(octave));
  }
  return table;
}

// The 32-byte buffer suits the short fixed formats used here; snprintf cuts longer output to 31
// characters plus the terminator.
std::string Printf(const char* format, int a, int b) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, a, b);
  return buffer;
}

// One-argument form of the same bounded formatting.
std::string Printf(const char* format, int a) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, a);
  return buffer;
}

// Calls add(line) for every line of a card-name file, in file order. A file that is missing or
// too short gives no lines; a line may end in LF or CR LF. A line holding control characters is
// no name: it is added empty (the card numbers of the lines after it stay) and named in
// problem.unreadLines. A file that is there but cannot be read, is larger than any card's names,
// or holds no readable line gives no lines and is marked unusable.
template <typename Add>
void ReadCardLines(const std::filesystem::path& dataDir, const char* fileName, CardFileProblem& problem, Add add) {
  // Reset first so that nothing from an earlier read of the same file survives.
  problem = {fileName, {}, false};
  // No data directory means no card files, which is not a problem.
  if (dataDir.empty()) return;
  const std::filesystem::path path = dataDir / fileName;
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  // Checked before the error code so that a missing file counts as merely absent, however status
  // reports it.
  if (status.type() == std::filesystem::file_type::not_found) return;
  // A directory, device or other non-regular entry cannot be a card file.
  if (error || status.type() != std::filesystem::file_type::regular) {
    problem.unusable = true;
    return;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // The size cap keeps an oversized file out before any bytes are read.
  if (error || size > kMaxCardBytes) {
    problem.unusable = true;
    return;
  }
  // A file this small counts as empty: no names and no problem.
  if (size <= kMinCardFileSize) return;
  PlainFile in(path, PlainFile::Mode::Read);
  if (!in.IsOpen()) {
    problem.unusable = true;
    return;
  }
  // A read failure in the middle ends reading: the lines read so far stay.
  std::vector<std::byte> bytes(static_cast<std::size_t>(size));
  std::size_t filled = 0;
  // Read may return fewer bytes than asked, so the loop continues until the buffer is full or a
  // read returns zero or less.
  while (filled < bytes.size()) {
    const std::ptrdiff_t got = in.Read(bytes.data() + filled, bytes.size() - filled);
    if (got <= 0) break;
    filled += static_cast<std::size_t>(got);
  }
  // Shrinking to what was actually read keeps a partial read from leaving trailing zero bytes to
  // be parsed as text.
  bytes.resize(filled);

  std::vector<std::string> lines;
  std::string line;
  // Strips one CR so that CR LF endings work. Only bytes below 0x20 and 0x7F count as unreadable;
  // bytes 0x80 and up pass, so UTF-8 names survive. An unreadable line is recorded by its 1-based
  // number and added empty.
  const auto finishLine = [&] {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const bool readable = std::none_of(line.begin(), line.end(), [](char c) {
      const auto b = static_cast<unsigned char>(c);
      return b < 0x20 || b == 0x7F;
    });
    if (!readable) {
      problem.unreadLines.push_back(static_cast<int>(lines.size()) + 1);
      line.clear();
    }
    // A line may hold one character over the limit (kept by the loop below); after any CR is
    // removed, it is trimmed, e.g. 1000 characters plus CR leaves 1000, and 1001 ordinary
    // characters are cut to 1000.
    if (line.size() > kMaxCardLineLength) line.resize(kMaxCardLineLength);
    lines.push_back(std::move(line));
    line.clear();
  };
  // Lets a last line without a newline still count, while a file ending in a newline adds no empty
  // extra line.
  bool pending = false;  // characters read since the last line end
  for (const std::byte b : bytes) {
    const char ch = static_cast<char>(b);
    if (ch == '\n') {
      finishLine();
      pending = false;
      continue;
    }
    pending = true;
    // One character beyond the limit is kept so that a CR ending a full-length line is seen.
    if (line.size() <= kMaxCardLineLength) line.push_back(ch);
  }
  if (pending) finishLine();
  // Too many lines, or all lines unreadable, makes the whole file unusable and drops the per-line
  // list. A read that gave no bytes yields zero lines, which equals zero unread lines, so it is
  // unusable too.
  if (lines.size() > kMaxCardLines || problem.unreadLines.size() == lines.size()) {
    problem.unreadLines.clear();
    problem.unusable = true;
    return;
  }
  // Names reach the caller only after the whole file has passed, so an unusable file adds nothing.
  for (const std::string& name : lines) add(name);
}

}  // namespace

const TextTable& OscModeNames() {
  // Initialised once on first call; later calls return the same table.
  static const TextTable table{"SINGLE", "DOUBLE", "DRUMS"};
  return table;
}

const TextTable& AssignNames() {
  static const TextTable table{"POLY", "MONO"};
  return table;
}

const TextTable& OctaveNames() {
  // The footage mark is U+00B9 (superscript one), UTF-8 bytes C2 B9.
  static const TextTable table{"32 \xC2\xB9", "16 \xC2\xB9", "8 \xC2\xB9", "4 \xC2\xB9"};
  return table;
}

const TextTable& SwPolNames() {
  // Entry 0 is a single space, so it still shows as a cell.
  static const TextTable table{" ", "+", "-"};
  return table;
}

const TextTable& KbdTrackModeNames() {
  static const TextTable table{"OFF", "LOW", "HIGH", "ALL"};
  return table;
}

const TextTable& WaveNames() {
  static const TextTable table{"TRIANGLE", "SAW UP", "SAW DOWN", "SQUARE", "RANDOM"};
  return table;
}

const TextTable& OffOnNames() {
  static const TextTable table{"OFF", "ON"};
  return table;
}

const TextTable& MgOscNames() {
  static const TextTable table{"OFF", "OSC1", "OSC2", "BOTH"};
  return table;
}

const TextTable& KeyNames() {
  // Starts at C0; the two variants below start one and two octaves lower.
  static const TextTable table = BuildKeyNames(0);
  return table;
}

const TextTable& KeyNamesFromMinus1() {
  static const TextTable table = BuildKeyNames(-1);
  return table;
}

const TextTable& KeyNamesFromMinus2() {
  static const TextTable table = BuildKeyNames(-2);
  return table;
}

const TextTable& PanNames() {
  // Entries 0 to 10 step from A to B in ratio steps, with CNT at index 5.
  static const TextTable table{"A",   "9:1", "8:2", "7:3", "6:4", "CNT", "4:6", "3:7",
                               "2:8", "1:9", "B",   "C",   "C D", "D",   "All", "PRG"};
  return table;
}

const TextTable& EffectPlacementNames() {
  static const TextTable table{"SERIAL",    "PARALLEL",  "PARALLEL2",
                               "PARALLEL3", "PARALLEL4", "PARALLEL5"};
  return table;
}

const TextTable& EffectTypeNames() {
  // 48 entries: index 0 is OFF, and index n is type n with a two-digit number, e.g. 1 gives " 01
  // Hall" and 47 gives " 47  Delay/RotSpk".
  static const TextTable table = [] {
    TextTable t{"     OFF"};
    for (std::size_t n = 1; n <= kEffectTypes.size(); ++n) {
      t.push_back(Printf(" %02d  ", static_cast<int>(n)) + std::string(kEffectTypes[n - 1]));
    }
    return t;
  }();
  return table;
}

const TextTable& ModFrequencyNames() {
  // Worked in hundredths and tenths of a hertz so that no text depends on float rounding.
  static const TextTable table = [] {
    TextTable t;
    t.reserve(217);
    // 217 entries. Up to 99 each step is 0.03 Hz: 0 gives "0.03hz", 31 gives "0.96hz", 32 gives
    // "0.99Hz" and 99 gives "3.00Hz". 101 to 199 step 0.1 Hz from 3.2: 168 gives "9.9 hz", 169
    // gives "10.0hz", 199 gives "13.0hz". 200 to 216 step 1 Hz: 200 gives "14.0hz", 216 gives
    // "30.0hz".
    for (int i = 0; i <= 216; ++i) {
      if (i <= 99) {
        const int hundredths = 3 * (i + 1);
        t.push_back(
            Printf(i <= 31 ? "%d.%02dhz" : "%d.%02dHz", hundredths / 100, hundredths % 100));
      } else if (i == 100) {
        t.push_back("3.1 Hz");
      } else if (i <= 199) {
        const int tenths = 30 + (i - 99);
        t.push_back(Printf(tenths < 100 ? "%d.%d hz" : "%d.%dhz", tenths / 10, tenths % 10));
      } else {
        t.push_back(Printf("%d.0hz", 13 + (i - 199)));
      }
    }
    return t;
  }();
  return table;
}

const TextTable& ModWaveNames() {
  static const TextTable table = [] {
    // The sign is written explicitly and zero gets a space, e.g. "TRI+10", "TRI 0", "SIN-3".
    const auto entry = [](const char* wave, int value) {
      if (value == 0) return std::string(wave) + " 0";
      return std::string(wave) + (value > 0 ? "+" : "-") +
             std::to_string(value > 0 ? value : -value);
    };
    TextTable t;
    // 42 entries: 0 to 20 run TRI+10 down to TRI-10 (TRI 0 at 10), and 21 to 41 run SIN-10 up to
    // SIN+10 (SIN 0 at 31).
    t.reserve(42);
    for (int v = 10; v >= -10; --v) t.push_back(entry("TRI", v));
    for (int v = -10; v <= 10; ++v) t.push_back(entry("SIN", v));
    return t;
  }();
  return table;
}

const TextTable& GmProgramNames() {
  static const TextTable table = [] {
    TextTable t;
    t.reserve(kGmPrograms.size());
    for (std::size_t i = 0; i < kGmPrograms.size(); ++i) {
      const int g = static_cast<int>(i) + 1;
      // Index i shows program i + 1; below 100 the number is two digits plus two spaces and from
      // 100 three digits plus one, so names line up: "01  Piano", "129 GM Kit".
      t.push_back(Printf(g < 100 ? "%02d  " : "%d ", g) + std::string(kGmPrograms[i]));
    }
    return t;
  }();
  return table;
}

const TextTable& GmProgramPlainNames() {
  // The same names without numbers, in the same order.
  static const TextTable table = ToTable(kGmPrograms);
  return table;
}

const TextTable& RomMultisoundNames() {
  static const TextTable table = [] {
    TextTable t;
    t.reserve(kRomMultisounds.size());
    for (std::size_t n = 0; n < kRomMultisounds.size(); ++n) {
      // Index equals multisound number, e.g. " 000  A.Piano".
      t.push_back(Printf(" %03d  ", static_cast<int>(n)) + std::string(kRomMultisounds[n]));
    }
    return t;
  }();
  return table;
}

const TextTable& RomDrumSoundNames() {
  static const TextTable table = [] {
    // No Assign takes index 0, so ROM drum sound n sits at index n + 1.
    TextTable t{" ---  No Assign"};
    t.reserve(kRomDrumSounds.size() + 1);
    for (std::size_t n = 0; n < kRomDrumSounds.size(); ++n) {
      t.push_back(Printf(" %03d  ", static_cast<int>(n)) + std::string(kRomDrumSounds[n]));
    }
    return t;
  }();
  return table;
}

// An index that is negative or past the end comes back as its decimal number, e.g. -1 gives "-1";
// the unsigned cast is made only after the sign check.
std::string TableText(const TextTable& table, long long index) {
  if (index >= 0 && static_cast<unsigned long long>(index) < table.size()) {
    return table[static_cast<std::size_t>(index)];
  }
  return std::to_string(index);
}

// Starts from copies of the ROM tables so that lookups work before BuildValueTables runs.
ValueTables::ValueTables()
    : m_multisounds(RomMultisoundNames()), m_drumSounds(RomDrumSoundNames()) {}

void ValueTables::BuildValueTables(const std::filesystem::path& dataDir) {
  // The fixed tables are built on first use; touching them here builds them all at start-up.
  for (const auto table : {&EffectPlacementNames,
                           &KeyNamesFromMinus1,
                           &KeyNamesFromMinus2,
                           &PanNames,
                           &OscModeNames,
                           &AssignNames,
                           &OctaveNames,
                           &SwPolNames,
                           &KbdTrackModeNames,
                           &WaveNames,
                           &OffOnNames,
                           &MgOscNames,
                           &KeyNames,
                           &GmProgramNames,
                           &GmProgramPlainNames,
                           &ModFrequencyNames,
                           &ModWaveNames,
                           &EffectTypeNames,
                           &RomMultisoundNames,
                           &RomDrumSoundNames}) {
    // Calling each accessor builds its static table.
    table();
  }
  // Both card tables are rebuilt from the ROM tables each time, so a repeated call replaces card
  // names rather than appending them.
  BuildMultisoundNames(dataDir);
  BuildDrumSoundNames(dataDir);
}

// Only problems with an unusable file or unreadable lines are returned; both records are cleared,
// so a second call returns nothing until the next build.
std::vector<CardFileProblem> ValueTables::TakeProblems() {
  std::vector<CardFileProblem> problems;
  for (CardFileProblem* p : {&m_multisoundProblem, &m_drumSoundProblem}) {
    if (p->unusable || !p->unreadLines.empty()) problems.push_back(*p);
    *p = {};
  }
  return problems;
}

void ValueTables::BuildMultisoundNames(const std::filesystem::path& dataDir) {
  TextTable table = RomMultisoundNames();
  int card = 0;
  ReadCardLines(dataDir, kMultisoundCardFile, m_multisoundProblem, [&](const std::string& name) {
    // Card names are numbered from C00 by their own counter and go after the 255 ROM entries; an
    // empty line from an unreadable entry still takes its number.
    table.push_back(Printf(" C%02d  ", card++) + name);
  });
  m_multisounds = std::move(table);
}

void ValueTables::BuildDrumSoundNames(const std::filesystem::path& dataDir) {
  TextTable table = RomDrumSoundNames();
  ReadCardLines(dataDir, kDrumSoundCardFile, m_drumSoundProblem, [&](const std::string& name) {
    // The number is the table size at the time of the push, so card entries continue the table
    // index: the first one, after No Assign and 114 ROM sounds, is " C115  ".
    table.push_back(Printf(" C%d  ", static_cast<int>(table.size())) + name);
  });
  m_drumSounds = std::move(table);
}

}  // namespace tb
