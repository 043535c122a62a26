// Any 29 bytes as an effect block: decoded, listed in every mode, encoded and decoded again (the
// encoding must be stable), then edited through the model by the bytes that follow, with the
// virtual module's reading of every change applied to a copy of the block.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/session.h"
#include "editors/effects/effect_block.h"
#include "editors/effects/effect_editor_model.h"
#include "sim/module_effect_params.h"

namespace {

class NullOutput : public tb::MidiOutput {
 public:
  void send(const tb::Bytes&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tb::Bytes block(29, 0);
  for (std::size_t i = 0; i < 29 && i < size; ++i) block[i] = data[i];
  for (int mode = 0; mode < 3; ++mode) (void)tb::EffectListing(block, mode);
  tb::EffectSettings s;
  tb::DecodeEffectBlock(block, s);
  const tb::Bytes once = tb::EncodeEffectBlock(s);
  tb::EffectSettings again;
  tb::DecodeEffectBlock(once, again);
  if (tb::EncodeEffectBlock(again) != once) std::abort();

  NullOutput out;
  tb::Session session;
  session.SetOutput(&out);
  session.DeviceMode = size % 3;
  session.store.EffectOwnerOfMode(session.DeviceMode).ReplaceEffectBlock(block);
  tb::EffectEditorModel model(session);
  model.Activate();
  tb::Bytes module = block;
  for (std::size_t i = 29; i + 2 < size; i += 3) {
    const int u = data[i] & 1;
    const int what = (data[i] >> 1) % 6;
    const int value = static_cast<std::int8_t>(data[i + 2]) * 4 + data[i + 1];
    switch (what) {
      case 0: model.ChooseType(u, data[i + 1]); break;
      case 1: model.SetRow(u, data[i + 1] % 9, value); break;
      case 2: model.SetIntensity(u, value); break;
      case 3: model.SetSource(u, data[i + 1]); break;
      case 4: model.SetMix(u, value); break;
      default: model.CycleRow(u, data[i + 1] % 8); break;
    }
    tb::sim::ApplyEffectParameter(module, 151, 100 + data[i + 1], value);
    if (model.Encode().size() != 29) std::abort();
  }
  model.Deactivate();
  return 0;
}
