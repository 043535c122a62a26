// Any bytes decoded as a program record, encoded again, edited, read back and listed.
#include <cstddef>
#include <cstdint>

#include "core/session.h"
#include "editors/program/program_editor_model.h"

namespace {

class NullOutput : public tb::MidiOutput {
 public:
  void send(const tb::Bytes& message) override {
    if (message.size() != 10 || message.front() != 0xF0 || message.back() != 0xF7) __builtin_trap();
    for (std::size_t i = 1; i + 1 < message.size(); ++i)
      if (message[i] >= 0x80) __builtin_trap();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tb::Session session;
  NullOutput output;
  session.SetOutput(&output);
  tb::ProgramEditorModel model(session);
  const tb::Bytes record(data, data + size);
  model.DecodeProgram(record);
  const tb::Bytes encoded = model.EncodeProgram(session.store.program.Name());
  if (encoded.size() != tb::kProgramRecordSize) __builtin_trap();
  // A decoded record decodes to itself: the rewrites are done once.
  model.DecodeProgram(encoded);
  if (model.EncodeProgram(session.store.program.Name()) != encoded) __builtin_trap();
  // The input's bytes as edits of every numeric slot and every setter.
  for (std::size_t i = 0; i + 2 < size && i < 64; i += 3) {
    const int osc = static_cast<int>(data[i] % 3) - 1;
    model.SetProgramParameter(osc, data[i + 1] % 110, static_cast<std::int8_t>(data[i + 2]));
    model.SetByte(data[i + 1] % 172, data[i + 2]);
  }
  model.SetProgramRanges();
  model.RefreshProgramEditor();
  (void)model.ShowProgramSummary();
  const std::string listing = tb::DecodeListing(session, record);
  if (listing.empty()) __builtin_trap();
  return 0;
}
