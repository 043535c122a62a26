// Any bytes handed to the receive loop as one message, also framed as a module message, and also
// fitted to the exact length of one of the dispatcher's rows so that every row sees random data.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "core/session.h"
#include "core/sysex_messages.h"
#include "midi/dispatcher.h"

namespace {

struct Row {
  tb::Byte function;
  std::size_t length;  // 0: any length
};
constexpr Row kRows[] = {
    {tb::fn::kGlobalDump, tb::kGlobalDumpLength},       {tb::fn::kProgramBankDump, tb::kProgramBankDumpLength},
    {tb::fn::kCombiBankDump, tb::kCombiBankDumpLength}, {tb::fn::kProgramDump, tb::kProgramDumpLength},
    {tb::fn::kCombiDump, tb::kCombiDumpLength},         {tb::fn::kDrumKitsDump, tb::kDrumKitsDumpLength},
    {tb::fn::kMultiDump, tb::kMultiDumpLength},         {tb::fn::kAllDataDump, tb::kAllDataDumpLength},
    {tb::fn::kModeChange, tb::kModeMessageLength},      {tb::fn::kCardDrumNames, 0},
    {tb::fn::kCardMultisoundNames, 0},                  {tb::fn::kWriteCompleted, 0},
};

// F0 42 3n 30 fn, the payload repeated or cut to fill the row's length, F7.
tb::Bytes Fitted(const Row& row, tb::Byte channel, const std::uint8_t* payload, std::size_t size) {
  tb::Bytes m = {0xF0, 0x42, static_cast<tb::Byte>(0x30 | (channel & 0x0F)), 0x30, row.function};
  const std::size_t body = row.length ? row.length - 6 : size;
  for (std::size_t i = 0; i < body; ++i) m.push_back(size ? payload[i % size] : tb::Byte{0});
  m.push_back(0xF7);
  return m;
}

// Receiving never talks back to the module, except that card drum names ask for the card's
// multisound names (F0 42 30 30 16 00 F7 on global channel 0). Anything else sent is a fault.
struct OnlyCardNamesRequest : tb::MidiOutput {
  void send(const tb::Bytes& message) override {
    static const tb::Bytes kCardMultisoundRequest = {0xF0, 0x42, 0x30, 0x30, 0x16, 0x00, 0xF7};
    if (message != kCardMultisoundRequest) __builtin_trap();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / "tonebench-fuzz-dispatch";
    std::filesystem::create_directories(d);
    return d;
  }();
  tb::Session session(dir);
  OnlyCardNamesRequest output;
  session.SetOutput(&output);
  session.DeviceMode = size > 0 ? data[0] % 4 : 0;
  tb::Bytes message(data, data + size);
  tb::ReceiveMessage(session, message);
  // The same payload inside a module frame reaches every row of the table.
  if (size >= 2) {
    tb::Bytes framed = {0xF0, 0x42, 0x30, 0x30};
    framed.insert(framed.end(), data + 1, data + size);
    framed.push_back(0xF7);
    tb::DispatchMessage(session, framed);
  }
  if (size >= 3) {
    const Row& row = kRows[data[1] % std::size(kRows)];
    tb::DispatchMessage(session, Fitted(row, data[2], data + 3, size - 3));
  }
  const tb::Bytes image = session.store.BuildAllDataImage();
  if (image.size() != tb::kAllDataImageSize) __builtin_trap();
  if (session.store.CurrentProgram().size() != tb::kProgramRecordSize ||
      session.store.CurrentCombi().size() != tb::kCombiRecordSize ||
      session.store.ProgramCount(tb::kBankA) != tb::kBankSize || session.store.CombiCount(tb::kBankA) != tb::kBankSize)
    __builtin_trap();
  return 0;
}
