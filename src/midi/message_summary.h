// One-line summaries of MIDI messages in the module's terms, for the MIDI monitor: "Program dump
// ORGAN 2", "Parameter change 24 = 35", "Note on ch 1 C3 vel 100". With a namer, a parameter change
// carries its name and its value as the editors show them, after its number: "Parameter change 25
// VDA1 OSCILLATOR Level = 77", "Drum kit parameter change 4 D-KIT 2 KEY 05 LEVEL = -3"; what the
// namer does not know stays a number. Any bytes give a summary, one line without control
// characters (printable ASCII, and the UTF-8 of the editors' tables in named values such as the
// octaves' U+00B9), and nothing is read past the end.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "core/records.h"
#include "midi/parameter_namer.h"

namespace tb {

enum class MessageKind { SysEx, Channel, Other };

// SysEx: starts with F0; channel: starts with a status byte 0x80 to 0xEF; other: everything else
// (system common and realtime messages, stray data bytes, nothing).
MessageKind KindOf(std::span<const Byte> message);

// fromModule: the message came from the module (its 0x4E is the mode reply, not a request).
// namer and context: how parameter changes are named (without a namer they are numbers).
std::string MessageSummary(std::span<const Byte> message, bool fromModule = false,
                           const ParameterNamer* namer = nullptr, const ParameterContext& context = {});

// "F0 42 30 30 41 18 00 23 00 F7". With maxBytes, at most that many bytes are written, followed by
// " ..." when there are more.
std::string HexText(std::span<const Byte> message, std::size_t maxBytes = SIZE_MAX);

}  // namespace tb
