// Dump files of the right length but not the 03R/W's own frame (F0 42 3n 30 ... F7) are ignored by
// every loader of the editor: the store, the current records and the status bar stay as they were.
#include <gtest/gtest.h>

#include <fstream>

#include "app/main_commands.h"
#include "core/sysex_messages.h"
#include "files/device_file.h"
#include "files/device_files.h"
#include "midi/recording_output.h"
#include "temp_dir.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

Bytes Named(Bytes record, const char* name) {
  SetRecordName(record, name);
  return record;
}

struct Form {
  const char* name;
  Bytes dump;
  FileKind kind;
};

std::vector<Form> Forms() {
  const Bank programs(kBankSize, Named(MakeInitProgram(), "Foreign"));
  const Bank combis(kBankSize, Named(MakeInitCombi(), "Foreign"));
  DeviceStore other;
  other.SetDefaults();
  other.ReplaceProgramAt(kBankA, 0, Named(MakeInitProgram(), "Foreign"));
  return {
      {"program bank", BuildProgramBankDump(0, programs), FileKind::ProgramBankDump},
      {"combination bank", BuildCombiBankDump(0, combis), FileKind::CombiBankDump},
      {"all data", BuildAllDataDump(0, other.BuildAllDataImage()), FileKind::AllDataDump},
      {"program", BuildProgramDump(0, Named(MakeInitProgram(), "Foreign")), FileKind::ProgramDump},
      {"combination", BuildCombiDump(0, Named(MakeInitCombi(), "Foreign")), FileKind::CombiDump},
      {"drum kits", BuildDrumKitsDump(0, Bytes(kDrumKitRecordSize, 5)), FileKind::DrumKitsDump},
  };
}

// One byte of the frame changed: another maker, another model, not a Korg format byte, no end.
struct Change {
  const char* what;
  std::size_t at;  // from the start; kLast for the last byte
  Byte value;
};
constexpr std::size_t kLast = ~std::size_t{0};
constexpr Change kChanges[] = {
    {"Roland", 1, 0x41},     {"Yamaha", 1, 0x43},         {"Korg M1", 3, 0x19},
    {"Korg 01/W", 3, 0x2B},  {"format byte 0x40", 2, 0x40}, {"not SysEx", 0, 0x00},
    {"no F7 at the end", kLast, 0x00},
};

class ForeignDumps : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = MakeTestDir("tb-foreign-");
    s.SetOutput(&out);
    status.Attach(s);
    InitStartupRecords(s);
    s.store.SetDefaults();
  }
  void TearDown() override { fs::remove_all(m_dir); }

  fs::path Write(const Bytes& bytes) {
    const fs::path p = m_dir / ("file" + std::to_string(m_count++) + ".syx");
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<std::streamsize>(bytes.size()));
    return p;
  }
  // Every loader that takes this form; returns whether any of them took it.
  bool Load(const Form& form, const fs::path& path) {
    bool taken = false;
    const LoadResult r = LoadDeviceFile(s, path);
    taken |= r != LoadResult::Ignored && r != LoadResult::Unreadable;
    for (int mode : {kModeProgram, kModeCombi}) {
      s.DeviceMode = mode;
      taken |= LoadSingleRecordFile(s, path);
    }
    s.DeviceMode = kModeProgram;
    taken |= LoadDrumKitsFile(s, path, 0);
    const auto read = ReadAcceptedFile(path, {});
    taken |= ClassifyFile(*read, "syx") == form.kind;
    return taken;
  }
  bool Unchanged() const {
    return s.store.BuildAllDataImage() == m_before &&
           s.store.CurrentProgram() == MakeInitProgram() && s.store.CurrentCombi() == MakeInitCombi();
  }

  fs::path m_dir;
  int m_count = 0;
  Session s;
  RecordingOutput out;
  StatusRecorder status;
  // The image of a store with its defaults.
  Bytes m_before = [] {
    DeviceStore d;
    d.SetDefaults();
    return d.BuildAllDataImage();
  }();
};

TEST_F(ForeignDumps, AreIgnoredByEveryLoaderWhileTheModulesOwnLoad) {
  for (const Form& form : Forms()) {
    for (const Change& change : kChanges) {
      Bytes bytes = form.dump;
      bytes[change.at == kLast ? bytes.size() - 1 : change.at] = change.value;
      EXPECT_FALSE(Load(form, Write(bytes))) << form.name << ", " << change.what;
      EXPECT_TRUE(Unchanged()) << form.name << ", " << change.what;
      EXPECT_TRUE(status.texts.empty()) << form.name << ", " << change.what;
      EXPECT_TRUE(out.sent.empty()) << form.name << ", " << change.what;
    }
    // The module's own frame, on any global channel, is taken.
    Bytes own = form.dump;
    own[2] = 0x3A;
    EXPECT_TRUE(Load(form, Write(own))) << form.name;
    EXPECT_FALSE(status.texts.empty()) << form.name;
    s.store.SetDefaults();
    s.store.SetCurrentProgram(MakeInitProgram());
    s.store.SetCurrentCombi(MakeInitCombi());
    status.texts.clear();
    out.sent.clear();
  }
}

}  // namespace
}  // namespace tb
