// Any bytes as a drum pad file ("DrumKit.ini"), as drum kit entries shown in the drum kit window,
// and as a global settings record shown in the global window: every value must come out within
// its range.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "editors/drums/drum_kit_model.h"
#include "editors/drums/drum_pad_file.h"
#include "editors/global/global_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tb::DrumPads pads = tb::ParseDrumPadFile(text);
  for (const tb::DrumPad& p : pads) {
    if (p.note < 0 || p.note > 127 || p.channel < 0 || p.channel > 15 || p.name.size() > tb::kMaxPadNameLength ||
        p.name.find('\n') != std::string::npos)
      __builtin_trap();
  }
  if (tb::ParseDrumPadFile(tb::FormatDrumPadFile(pads))[15].note != pads[15].note) __builtin_trap();

  tb::Session session;
  tb::PlayState play;
  tb::DrumKitModel kit(session, play);
  session.store.SetDrumKitRecord(tb::Bytes(data, data + size));
  for (int k : {tb::drum::kKit1, tb::drum::kKit2}) {
    kit.Activate_Form(k);
    (void)kit.KeyListRows();
    for (int key = 0; key < tb::drum::kKeysPerKit; ++key) {
      const tb::DrumPanel p = kit.Panel(key);
      if (p.values.group > 9 || p.values.pan > 15 || p.values.sendC > 9 || p.values.tune < -99) __builtin_trap();
    }
  }

  const tb::GlobalSettings g = tb::ReadGlobalSettings(tb::Bytes(data, data + size));
  if (g.masterTune < -50 || g.masterTune > 50 || g.velocityCurve < 1 || g.velocityCurve > 8) __builtin_trap();
  (void)tb::MasterTuneText(g.masterTune);
  return 0;
}
