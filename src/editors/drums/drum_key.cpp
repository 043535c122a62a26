/*
 * Turns the bytes of one drum kit entry into clamped display values and builds fresh entries. It
 * also gives the texts that the kit window and the MIDI monitor show for keys, sounds and drum
 * parameter changes. Reading accepts short entries, and each text helper handles values outside
 * its table.
 */
#include "editors/drums/drum_key.h"

#include <cstdio>

namespace tb {

using namespace drum;

namespace {
constexpr int Limit(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
int ByteAt(const Bytes& e, std::size_t offset) { return offset < e.size() ? e[offset] : 0; }
// Reads a byte as two's complement: 200 gives -56, and 99 stays 99.
int Signed(int byte) { return byte >= 128 ? byte - 256 : byte; }
}  // namespace

DrumKeyValues ReadDrumKey(const Bytes& entry) {
  DrumKeyValues v;
  v.sound = ByteAt(entry, kSound);
  v.note = Limit(ByteAt(entry, kNote), 0, 127);
  // The high nibble can reach 15, so groups above 9 are clamped to 9; the pan nibble needs no
  // clamp because it is at most 15.
  v.group = Limit(ByteAt(entry, kGroupPan) >> 4, 0, kGroupMax);
  v.pan = ByteAt(entry, kGroupPan) & 0x0F;
  v.tune = Limit(Signed(ByteAt(entry, kTune)), kSignedMin, kSignedMax);
  v.level = Limit(Signed(ByteAt(entry, kLevel)), kSignedMin, kSignedMax);
  v.decay = Limit(Signed(ByteAt(entry, kDecay)), kSignedMin, kSignedMax);
  v.sendC = Limit(ByteAt(entry, kSends) & 0x0F, 0, kSendMax);
  v.sendD = Limit(ByteAt(entry, kSends) >> 4, 0, kSendMax);
  return v;
}

Bytes InitDrumKey(int key) {
  Bytes e(kDrumKitEntrySize, 0);
  // The key is clamped to 0..59, so fresh notes run from 35 to 94.
  e[kNote] = static_cast<Byte>(kFirstNote + Limit(key, 0, kKeysPerKit - 1));
  return e;
}

std::string DrumSoundText(const TextTable& sounds, int sound) {
  const auto size = static_cast<int>(sounds.size());
  if (sound >= 0 && sound < size) return sounds[static_cast<std::size_t>(sound)];
  // Sounds past the table are numbered from its end: with 200 names, sound 203 reads "C3".
  return "C" + std::to_string(sound - size);
}

std::string DrumKeyListRow(const TextTable& sounds, int key, int sound) {
  // Card sounds show only their "C" text, without the key caption.
  if (sound < 0 || sound >= static_cast<int>(sounds.size())) return DrumSoundText(sounds, sound);
  return KeyCaption(key) + "  " + sounds[static_cast<std::size_t>(sound)];
}

std::string ExclusiveText(int group) {
  if (group <= 0 || group > kGroupMax) return "---";
  return "EX " + std::to_string(group) + " ";
}

// Sends 0..8 show as "1".."9", and 9 shows as "P".
std::string SendText(int send) { return send < 9 ? std::to_string(send + 1) : "P"; }

std::string PanText(int pan) { return TableText(PanNames(), pan); }

std::string DrumNoteText(int note) { return TableText(KeyNamesFromMinus2(), Limit(note, 0, 127)); }

std::string KeyCaption(int key) {
  char text[8];
  // Key 5 gives "05"; the clamp keeps the result at two digits.
  std::snprintf(text, sizeof text, "%02d", Limit(key, 0, 99));
  return text;
}

std::optional<std::string> DrumParameterName(int entry, int parameter) {
  if (entry < 0 || entry >= kEntryCount) return std::nullopt;
  std::string_view words;
  switch (parameter) {
    case kParamSound: words = "SOUND"; break;
    case kParamTune: words = "TUNE"; break;
    case kParamLevel: words = "LEVEL"; break;
    case kParamDecay: words = "DECAY"; break;
    case kParamPan: words = "PAN"; break;
    case kParamGroup: words = "GROUP"; break;
    default: return std::nullopt;
  }
  // The entry selects the kit and the key inside it: entry 65 is kit 2, key 5, which gives "D-KIT
  // 2 KEY 05 " followed by the parameter word.
  return std::string(kKitCaptions[static_cast<std::size_t>(entry / kKeysPerKit)]) + " KEY " +
         KeyCaption(entry % kKeysPerKit) + " " + std::string(words);
}

std::optional<std::string> DrumValueText(const TextTable& sounds, int parameter, int value) {
  switch (parameter) {
    case kParamSound:
      if (value < 0 || value > 255) return std::nullopt;
      return DrumSoundText(sounds, value);
    case kParamPan:
      if (value < 0 || value > kPanMax) return std::nullopt;
      return PanText(value);
    case kParamGroup:
      if (value < 0 || value > kGroupMax) return std::nullopt;
      return ExclusiveText(value);
    case kParamTune:
    case kParamLevel:
    case kParamDecay:
      if (value < kSignedMin || value > kSignedMax) return std::nullopt;
      return std::to_string(value);
    default: return std::nullopt;
  }
}

}  // namespace tb
