/*
 * Holds the fixed names of program record bytes 0..141 and derives display titles from them.
 * ProgramParameterTitle trims the surrounding spaces and a trailing " Value" from a byte's name.
 * ProgramParameterChangeName goes from a parameter-change number through FieldOfParameter to its
 * byte's title, adding a part word where one byte carries several parameters. The table is built
 * on the first call, and every later call shares it.
 */
#include "editors/program/program_parameter_names.h"

#include <string_view>

#include "editors/program/program_layout.h"

namespace tb {

// A function-local static, so the 142 strings are built on the first call (such initialization is
// thread-safe since C++11) and every caller gets a reference to the same vector; a name's position
// is its record offset.
const std::vector<std::string>& ProgramParameterNames() {
  static const std::vector<std::string> names = {
    " PROGRAM Name 0",  // 0
    " PROGRAM Name 1",  // 1
    " PROGRAM Name 2",  // 2
    " PROGRAM Name 3",  // 3
    " PROGRAM Name 4",  // 4
    " PROGRAM Name 5",  // 5
    " PROGRAM Name 6",  // 6
    " PROGRAM Name 7",  // 7
    " PROGRAM Name 8",  // 8
    " PROGRAM Name 9",  // 9
    " OSCILLATOR MODE",  // 10
    " ASSIGN/HOLD",  // 11
    " OSC-1 MULTISOUND",  // 12
    " OSC-1 MULTISND BANK",  // 13
    " OSC-1 OCTAVE",  // 14
    " OSC-2 MULTISOUND",  // 15
    " OSC-2 MULTISND BANK",  // 16
    " OSC-2 OCTAVE",  // 17
    " INTERVAL",  // 18
    " DETUNE",  // 19
    " DELAY Start",  // 20
    " PEG START Level",  // 21
    " PEG ATTACK Time",  // 22
    " PEG ATTACK Level",  // 23
    " PEG DECAY Time",  // 24
    " PEG Release Time",  // 25
    " PEG Release Level",  // 26
    " PEG TIME VELOCITY SENSE",  // 27
    " PEG LEVEL VELOCITY SENSE",  // 28
    " CUT MG WAVE Form",  // 29
    " CUT MG FREQUENCY",  // 30
    " CUT MG DELAY",  // 31
    " CUT MG INTENSITY",  // 32
    " AFT PITCH BEND RANGE",  // 33
    " AFT VDF CUTOFF",  // 34
    " AFT VDG MG INT",  // 35
    " AFT VDA AMPLITUDE",  // 36
    " JSK PITCH BEND RANGE",  // 37
    " JSK VDF SWEEP INT.",  // 38
    " JSK VDF MG INT.",  // 39
    " OSC-1 PITCH EG INTENSITY",  // 40
    " PMG1 WAVE Form",  // 41
    " PGM1 FREQUENCY",  // 42
    " PGM1 DELAY",  // 43
    " PGM1 FADE IN",  // 44
    " PGM1 INTENSITY",  // 45
    " PGM1 FREQ MOD BY KBD TRK",  // 46
    " PGM1 INTENSITY MOD BY AT",  // 47
    " PGM1 INTENSITY MOD BY JS",  // 48
    " PGM1 FREQ MOD BY AT+JS",  // 49
    " VDF1 CUTOFF Value",  // 50
    " VDF1 KBD TRACK KEY",  // 51
    " VDF1 CUTOFF KBD TRACK",  // 52
    " VDF1 EG INTENSITY",  // 53
    " VDF1 EG TIME KBD TRACK",  // 54
    " VDF1 EG TIME VEL. SENSE",  // 55
    " VDF1 EG INT. VEL. SENSE",  // 56
    " VDF1 ATTACK Time",  // 57
    " VDF1 ATTACK Level",  // 58
    " VDF1 DECAY Time",  // 59
    " VDF1 BREAK Point",  // 60
    " VDF1 SLOPE Time",  // 61
    " VDF1 SUSTAIN Level",  // 62
    " VDF1 Release Time",  // 63
    " VDF1 Release Level",  // 64
    " VDA1 OSCILLATOR Level",  // 65
    " VDA1 KBD TRACK KEY",  // 66
    " VDA1 AMP. KBD TRACK INT.",  // 67
    " VDA1 AMP.VELOCITY SENSE",  // 68
    " VDA1 EG TIME KBD TRACK ",  // 69
    " VDA1 EG TIME VELOCITY SENSE",  // 70
    " VDA1 ATTACK Time",  // 71
    " VDA1 ATTACK Level",  // 72
    " VDA1 DECAY Time",  // 73
    " VDA1 BREAK Point",  // 74
    " VDA1 SLOPE Time",  // 75
    " VDA1 SUSTAIN Level",  // 76
    " VDA1 Release Time",  // 77
    " VDF1 EG TIME K.T SW&POL",  // 78
    " VDF1 EG TIME VEL. SW&POL",  // 79
    " VDA1 EG TIME K.T SW&POL",  // 80
    " VDA1 EG TIME VEL. SW&POL",  // 81
    " WSH1 TABLE NO.",  // 82
    " WSH1 START level",  // 83
    " WSH1 DECAY Time",  // 84
    " WSH1 SUSTAIN Level",  // 85
    " WSH1 VELOCITY SENSE",  // 86
    " EMPH1 INTENSITY",  // 87
    " EMPH1 VELOCITY SENSE",  // 88
    " F-1:A-1 KBD TRACK MODE",  // 89
    " OSC-1 PANPOT",  // 90
    " OSC-2 PITCH EG INTENSITY",  // 91
    " PMG2 WAVE Form",  // 92
    " PGM2 FREQUENCY",  // 93
    " PGM2 DELAY",  // 94
    " PGM2 FADE IN",  // 95
    " PGM2 INTENSITY",  // 96
    " PGM2 FREQ MOD BY KBD TRK",  // 97
    " PGM2 INTENSITY MOD BY AT",  // 98
    " PGM2 INTENSITY MOD BY JS",  // 99
    " PGM2 FREQ MOD BY AT+JS",  // 100
    " VDF2 CUTOFF Value",  // 101
    " VDF2 KBD TRACK KEY",  // 102
    " VDF2 CUTOFF KBD TRACK",  // 103
    " VDF2 EG INTENSITY",  // 104
    " VDF2 EG TIME KBD TRACK",  // 105
    " VDF2 EG TIME VEL. SENSE",  // 106
    " VDF2 EG INT. VEL. SENSE",  // 107
    " VDF2 ATTACK Time",  // 108
    " VDF2 ATTACK Level",  // 109
    " VDF2 DECAY Time",  // 110
    " VDF2 BREAK Point",  // 111
    " VDF2 SLOPE Time",  // 112
    " VDF2 SUSTAIN Level",  // 113
    " VDF2 Release Time",  // 114
    " VDF2 Release Level",  // 115
    " VDA2 OSCILLATOR Level",  // 116
    " VDA2 KBD TRACK KEY",  // 117
    " VDA2 AMP. KBD TRACK INT.",  // 118
    " VDA2 AMP.VELOCITY SENSE",  // 119
    " VDA2 EG TIME KBD TRACK ",  // 120
    " VDA2 EG TIME VELOCITY SENSE",  // 121
    " VDA2 ATTACK Time",  // 122
    " VDA2 ATTACK Level",  // 123
    " VDA2 DECAY Time",  // 124
    " VDA2 BREAK Point",  // 125
    " VDA2 SLOPE Time",  // 126
    " VDA2 SUSTAIN Level",  // 127
    " VDA2 Release Time",  // 128
    " VDF2 EG TIME K.T SW&POL",  // 129
    " VDF2 EG TIME VEL. SW&POL",  // 130
    " VDA2 EG TIME K.T SW&POL",  // 131
    " VDA2 EG TIME VEL. SW&POL",  // 132
    " Reserved",  // 133
    " Reserved",  // 134
    " Reserved",  // 135
    " Reserved",  // 136
    " Reserved",  // 137
    " EMPH2 INTENSITY",  // 138
    " EMPH2 VELOCITY SENSE",  // 139
    " F-2:A-2 KBD TRACK MODE",  // 140
    " OSC-2 PANPOT",  // 141
  };
  return names;
}

namespace {

// The part of a byte that holds several parameters; nothing for the byte's main field.
std::string_view PartWord(Field field) {
  // Only sub-fields that share a byte with another parameter get a word. Wave, the main field of
  // the MG wave bytes, gives "", so that parameter keeps the bare title while MgOsc and KeySync on
  // byte 29 read "CUT MG WAVE Form OSC" and "CUT MG WAVE Form KEY SYNC".
  switch (field) {
    case Field::Assign: return "ASSIGN";
    case Field::Hold: return "HOLD";
    case Field::MgOsc: return "OSC";
    case Field::KeySync: return "KEY SYNC";
    case Field::KbdTrackVdf: return "VDF";
    case Field::KbdTrackVda: return "VDA";
    case Field::SwPolA: return "ATTACK";
    case Field::SwPolD: return "DECAY";
    case Field::SwPolS: return "SLOPE";
    case Field::SwPolR: return "RELEASE";
    default: return "";
  }
}

}  // namespace

std::string ProgramParameterTitle(int offset) {
  const auto& names = ProgramParameterNames();
  if (offset < 0 || static_cast<std::size_t>(offset) >= names.size()) return "";
  std::string name = names[static_cast<std::size_t>(offset)];
  // Trims spaces at both ends, so " VDA1 EG TIME KBD TRACK " becomes "VDA1 EG TIME KBD TRACK"; a
  // name made only of spaces leaves begin at npos and gives an empty result.
  const auto begin = name.find_first_not_of(' ');
  const auto end = name.find_last_not_of(' ');
  name = begin == std::string::npos ? std::string() : name.substr(begin, end - begin + 1);
  constexpr std::string_view kValue = " Value";
  // Runs on the trimmed name, so only a " Value" that really ends the name is cut; names where
  // Value is not last stay whole.
  if (name.ends_with(kValue)) name.resize(name.size() - kValue.size());
  return name;
}

std::string ProgramParameterChangeName(int parameter) {
  // FieldOfParameter gives nullptr for numbers outside 0..150, and those become an empty name.
  const ParamField* f = FieldOfParameter(parameter);
  if (!f) return "";
  // The multisound parameter's field sits on the bank byte, whose name reads "MULTISND BANK", so
  // its title comes from the multisound byte instead: offset 15 ("OSC-2 MULTISOUND") for osc 1,
  // offset 12 for any other osc value.
  if (f->field == Field::Multisound) return ProgramParameterTitle(kOffsetMultisound[f->osc == 1 ? 1 : 0]);
  std::string name = ProgramParameterTitle(f->offset);
  const std::string_view part = PartWord(f->field);
  // A packed sub-field gets its part after a space; for example, KbdTrackVda on byte 140 gives
  // "F-2:A-2 KBD TRACK MODE VDA".
  if (!part.empty()) name.append(" ").append(part);
  return name;
}

}  // namespace tb
