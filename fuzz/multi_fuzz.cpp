// Any bytes as a multi set-up file (as they come and fitted to 141 bytes): loaded into the multi
// set-up, sent whole to the virtual module, and every message checked to carry only data bytes
// below 0x80; the module must end with the parts the set-up holds.
#include <cstddef>
#include <cstdint>

#include "editors/multi/multi_model.h"
#include "editors/multi/multi_setup_file.h"
#include "sim/virtual_module.h"

namespace {

struct CheckedModule : tb::MidiOutput {
  tb::VirtualModule module;
  void send(const tb::Bytes& m) override {
    for (std::size_t i = 1; i + 1 < m.size(); ++i)
      if (m[i] >= 0x80) __builtin_trap();
    module.Receive(m);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tb::Session session;
  CheckedModule out;
  session.SetOutput(&out);
  session.DeviceMode = tb::kModeMulti;
  out.module.Receive(tb::Bytes{0xF0, 0x42, 0x30, 0x30, 0x4E, 0x04, 0x00, 0xF7});
  tb::MultiModel model(session);
  model.Load();
  const tb::Bytes raw(data, data + size);
  if (model.LoadMultiSetup(raw) != (size == tb::kMultiSetupFileSize)) __builtin_trap();
  tb::Bytes fitted(tb::kMultiSetupFileSize);
  for (std::size_t i = 0; i < fitted.size(); ++i) fitted[i] = size ? data[i % size] : 0;
  if (!model.LoadMultiSetup(fitted)) __builtin_trap();
  model.SendAllMulti();
  for (int c = 0; c < tb::kMultiChannelCount; ++c) {
    const tb::MultiChannel& ch = model.Channel(c);
    const tb::sim::ModulePart& p = out.module.MultiParts().Part(c);
    if (p.program != ch.program || p.volume != ch.volume || p.pan != ch.pan || p.transpose != ch.transpose ||
        p.detune != ch.detune || p.bend != ch.bend || p.pSwitch != ch.pSwitch)
      __builtin_trap();
  }
  return 0;
}
