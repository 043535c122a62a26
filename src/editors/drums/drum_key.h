// One key of a drum kit (a 7-byte DrumKitEntry): offsets, ranges, parameter numbers of the drum
// parameter change, the values as shown and their texts.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/records.h"
#include "core/value_tables.h"

namespace tb {

namespace drum {
inline constexpr std::size_t kSound = 0;
inline constexpr std::size_t kNote = 1;
inline constexpr std::size_t kGroupPan = 2;  // high nibble exclusive group, low nibble pan
inline constexpr std::size_t kTune = 3;
inline constexpr std::size_t kLevel = 4;
inline constexpr std::size_t kDecay = 5;
inline constexpr std::size_t kSends = 6;  // high nibble send D, low nibble send C

// Parameter numbers of the drum parameter change.
inline constexpr int kParamSound = 1;
inline constexpr int kParamTune = 3;
inline constexpr int kParamLevel = 4;
inline constexpr int kParamDecay = 5;
inline constexpr int kParamPan = 6;
inline constexpr int kParamGroup = 7;

inline constexpr int kSignedMin = -99, kSignedMax = 99;  // tune, level, decay
inline constexpr int kPanMax = 15;
inline constexpr int kGroupMax = 9;
inline constexpr int kSendMax = 9;    // 9 is shown "P"
inline constexpr int kFirstNote = 35;  // note of key 0 in a fresh kit
inline constexpr int kKeysPerKit = 60;
inline constexpr int kKit1 = 0;
inline constexpr int kKit2 = 60;
inline constexpr int kEntryCount = 120;
inline constexpr std::array<std::string_view, 2> kKitCaptions = {"D-KIT 1", "D-KIT 2"};
}  // namespace drum

// The values of one key as shown, each limited to its control's range.
struct DrumKeyValues {
  int sound = 0;  // 0..255 (numbers beyond the sound table are card sounds without a name)
  int note = 0;   // 0..127
  int group = 0;  // 0..9
  int pan = 0;    // 0..15
  int tune = 0, level = 0, decay = 0;  // -99..99
  int sendC = 0, sendD = 0;            // 0..9
};

// Reads an entry of any length (missing bytes read as 0).
DrumKeyValues ReadDrumKey(const Bytes& entry);
// A fresh key: seven zero bytes with note 35 + key.
Bytes InitDrumKey(int key);

// Texts.
std::string DrumSoundText(const TextTable& sounds, int sound);      // entry, or "C" + (number - size)
std::string DrumKeyListRow(const TextTable& sounds, int key, int sound);  // "05  " + entry, or "C" + n
std::string ExclusiveText(int group);  // "---", "EX 1 " .. "EX 9 "
std::string SendText(int send);        // 1..9 below 9, "P" from 9 up
std::string PanText(int pan);
std::string DrumNoteText(int note);    // C-2 .. G8
std::string KeyCaption(int key);       // two digits

// A drum parameter change of entry 0..119 as the MIDI monitor names it: "D-KIT 2 KEY 05 LEVEL";
// nothing for another entry or a parameter number the drum kit window does not send.
std::optional<std::string> DrumParameterName(int entry, int parameter);
// What the drum kit window shows for the value a drum parameter change carries: the sound's name,
// the pan, the exclusive group or the number; nothing for a value its control cannot take.
std::optional<std::string> DrumValueText(const TextTable& sounds, int parameter, int value);

}  // namespace tb
