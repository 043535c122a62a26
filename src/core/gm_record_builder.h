// Turns a bank G voice description into its 172-byte program record through the program map.
#pragma once

#include <optional>

#include "core/gm_voice.h"
#include "core/records.h"

namespace tb {

// The ROM multisound number of a multisound name ("A.Piano" is 0), or nothing for an unknown name.
std::optional<int> RomMultisoundNumber(std::string_view name);

// The program record of a voice; nothing when it names a multisound the module does not have.
std::optional<Bytes> BuildGmVoiceRecord(const GmVoice& voice);

}  // namespace tb
