/*
 * Builds the module's SysEx messages with the Build functions and hands them to Session::Send,
 * with status text and progress where a reply is awaited. Most senders do nothing while
 * LoadingRecord is set; SendSysEx, SendBank and SendCurrent send regardless. With offline editing,
 * RequestCurrent copies a bank record into the edit buffer instead of sending. WriteToModule runs
 * commit, SendCurrent, store update, list refresh and the write message in that order.
 */
#include "midi/message_set.h"

#include <algorithm>

namespace tb {

void SendSysEx(Session& s, const Bytes& message) { s.Send(message); }

void SendParameterChange(Session& s, int parameter, int value) {
  if (s.LoadingRecord) return;
  s.Send(BuildParameterChange(s.GlobalChannel, parameter, value));
}

void SendParameterChange(Session& s, Byte pl, Byte ph, Byte vl, Byte vh) {
  if (s.LoadingRecord) return;
  s.Send(BuildParameterChangeRaw(s.GlobalChannel, pl, ph, vl, vh));
}

void SendDrumParameterChange(Session& s, int entry, int parameter, int value) {
  if (s.LoadingRecord) return;
  s.Send(BuildDrumParameterChange(s.GlobalChannel, entry, parameter, value));
}

void SendModeChange(Session& s, int mode) {
  if (s.LoadingRecord) return;
  s.Send(BuildModeChange(s.GlobalChannel, mode));
  s.SetStatus(kStatMain, " Change Mode Request");
}

int ModuleModeForDeviceMode(int deviceMode) {
  switch (deviceMode) {
    case kModeProgram: return 2;
    case kModeCombi: return 0;
    case kModeMulti: return 4;
    case kModeDrumKit: return 5;
    // Drum kit sends 5, but DeviceModeForModuleMode maps 5 to -1, so a received 5 selects no
    // DeviceMode.
    default: return -1;
  }
}

int DeviceModeForModuleMode(int moduleMode) {
  switch (moduleMode) {
    // The edit variants 1 and 3 select the same DeviceMode as 0 and 2.
    case 0:
    case 1: return kModeCombi;
    case 2:
    case 3: return kModeProgram;
    case 4: return kModeMulti;
    default: return -1;
  }
}

namespace {
void SendRequest(Session& s, Request r, const char* status) {
  if (s.LoadingRecord) return;
  s.Send(BuildRequest(r, s.GlobalChannel));
  // A null status leaves the status line as it was, as RequestGlobal uses.
  if (status) s.SetStatus(kStatMain, status);
}

}  // namespace

void RequestCurrent(Session& s) {
  if (s.EditOffline) {
    s.SetStatus(kStatMain, " OFF - LINE");
    if (s.DeviceMode == kModeProgram) {
      const Bank& bank = s.store.ProgramBank(s.CurrentProgramBank);
      // A negative number reads slot 0; a slot past the bank's end loads nothing, though " OFF -
      // LINE" is still shown. Multi and drum kit modes only show the status.
      const auto slot = static_cast<std::size_t>(std::max(0, s.CurrentProgramNumber));
      if (slot < bank.size()) {
        // The edit buffer is replaced with LoadingGuard held.
        LoadingGuard loading(s);
        s.store.program.Replace(bank[slot]);
      }
    } else if (s.DeviceMode == kModeCombi) {
      const Bank& bank = s.store.CombiBank(s.CurrentCombiBank);
      const auto slot = static_cast<std::size_t>(std::max(0, s.CurrentCombiNumber));
      if (slot < bank.size()) {
        LoadingGuard loading(s);
        s.store.combination.Replace(bank[slot]);
      }
    }
    return;
  }
  switch (s.DeviceMode) {
    case kModeProgram: SendRequest(s, Request::CurrentProgram, " Requesting Program"); break;
    case kModeCombi: SendRequest(s, Request::CurrentCombi, " Requesting Combi"); break;
    case kModeMulti: SendRequest(s, Request::Multi, " Requesting Multi"); break;
    case kModeDrumKit: SendRequest(s, Request::DrumKits, " Requesting Drum Kits"); break;
    default: break;
  }
}

void RequestBank(Session& s) {
  if (s.LoadingRecord) return;
  if (s.DeviceMode == kModeProgram) {
    SendRequest(s, Request::ProgramBank, " Requesting Program Bank...");
    // Other modes send nothing and start no progress.
    s.progress.Start(75);
  } else if (s.DeviceMode == kModeCombi) {
    SendRequest(s, Request::CombiBank, " Requesting Combi Bank...");
    s.progress.Start(50);
  }
}

void RequestAllData(Session& s) {
  if (s.LoadingRecord) return;
  SendRequest(s, Request::AllData, " Requesting All Data...wait!");
  s.progress.Start(150);
}

void RequestGlobal(Session& s) { SendRequest(s, Request::Global, nullptr); }

void RequestCardNames(Session& s) {
  if (s.LoadingRecord) return;
  // Open card windows are unloaded before the names are asked for.
  if (s.hooks.UnloadCardWindows) s.hooks.UnloadCardWindows();
  SendRequest(s, Request::CardDrumNames, " Requesting CARD PCM Drum Names...");
}

void SendBank(Session& s) {
  if (s.DeviceMode == kModeProgram) {
    s.SetStatus(kStatMain, " Sending Program Bank...");
    Bytes message;
    {
      BusyScope busy(s);
      // Always bank A of the store, whatever bank is selected; BusyScope covers only building the
      // dump, not sending it.
      message = BuildProgramBankDump(s.GlobalChannel, s.store.ProgramBank(kBankA));
    }
    s.Send(message);
  } else if (s.DeviceMode == kModeCombi) {
    s.SetStatus(kStatMain, " Sending Combination Bank...");
    Bytes message;
    {
      BusyScope busy(s);
      message = BuildCombiBankDump(s.GlobalChannel, s.store.CombiBank(kBankA));
    }
    s.Send(message);
  } else {
    // Multi and drum kit modes send nothing and leave the status line unchanged.
    return;
  }
  s.SetStatus(kStatMain, " Done");
}

void SendCurrent(Session& s) {
  if (s.DeviceMode == kModeProgram) {
    ResendCurrentDump(s, BuildProgramDump(s.GlobalChannel, s.store.program.Record()));
    // The module now holds the editor's record, so it is no longer marked behind.
    s.store.program.SetModuleBehind(false);
  } else if (s.DeviceMode == kModeCombi) {
    ResendCurrentDump(s, BuildCombiDump(s.GlobalChannel, s.store.combination.Record()));
    s.store.combination.SetModuleBehind(false);
  }
}

void CatchUpModule(Session& s) {
  RecordBuffer* buffer = s.store.BufferOfMode(s.DeviceMode);
  // Nothing when the mode has no buffer, the module is up to date, or editing is offline.
  if (!buffer || !buffer->ModuleBehind() || s.EditOffline) return;
  if (s.DeviceMode == kModeMulti) {
    s.Send(BuildMultiDump(s.GlobalChannel, buffer->Record()));
    buffer->SetModuleBehind(false);
  } else {
    // SendCurrent handles program and combination; in drum kit mode it sends nothing.
    SendCurrent(s);
  }
}

void ResendCurrentDump(Session& s, const Bytes& message) {
  const std::size_t length = message.size();
  Byte function = 0;
  std::size_t dataFrom = 5;
  // The length must be the current mode's dump length; a combination dump while in program mode is
  // dropped.
  if (s.DeviceMode == kModeProgram && length == kProgramDumpLength) {
    function = fn::kProgramDump;
  } else if (s.DeviceMode == kModeCombi && length == kCombiDumpLength) {
    function = fn::kCombiDump;
  } else if (s.DeviceMode == kModeMulti && length == kMultiDumpLength) {
    function = fn::kMultiDump;
  } else {
    return;
  }
  Bytes out = {kSysExStart, kKorgId, FormatByte(s.GlobalChannel), kModel03RW, function};
  // Header bytes 0 to 4 are rebuilt and bytes from 5 up to, not including, the final F7 copied: a
  // 203-byte program dump gives 5 + 197 + 1 = 203 bytes.
  out.insert(out.end(), message.begin() + static_cast<std::ptrdiff_t>(dataFrom), message.end() - 1);
  out.push_back(kSysExEnd);
  s.Send(out);
}

void WriteToModule(Session& s, int bank, int slot) {
  if (s.DeviceMode != kModeProgram && s.DeviceMode != kModeCombi) return;
  // Bank G and out-of-range banks such as -1 or kBankCount write to bank A.
  if (bank == kBankG || bank < 0 || bank >= kBankCount) bank = kBankA;
  slot = std::clamp(slot, 0, static_cast<int>(kBankSize) - 1);
  // A name given for the write is an edit of its own, before the write.
  if (s.edits) s.edits->CommitPending();
  SendCurrent(s);
  Bytes message;
  if (s.DeviceMode == kModeProgram) {
    s.CurrentProgramBank = bank;
    s.CurrentProgramNumber = slot;
    message = BuildProgramWrite(s.GlobalChannel, bank, slot);
    s.store.ReplaceProgramAt(bank, static_cast<std::size_t>(slot), s.store.program.Record());
    // The list refresh and slot selection run under the guard, which closes with this block,
    // before the write message goes out.
    LoadingGuard loading(s);
    if (s.hooks.RefreshProgramList) s.hooks.RefreshProgramList();
    if (s.hooks.SelectProgramSlot) s.hooks.SelectProgramSlot(slot);
  } else {
    s.CurrentCombiBank = bank;
    s.CurrentCombiNumber = slot;
    message = BuildCombiWrite(s.GlobalChannel, bank, slot);
    s.store.ReplaceCombiAt(bank, static_cast<std::size_t>(slot), s.store.combination.Record());
    LoadingGuard loading(s);
    if (s.hooks.RefreshCombiList) s.hooks.RefreshCombiList();
    if (s.hooks.SelectCombiSlot) s.hooks.SelectCombiSlot(slot);
  }
  s.Send(message);
  if (s.hooks.BankFont) s.hooks.BankFont(bank);
  // Indexed by BankIndex 0 to 3; as bank G is replaced above, "G" does not show here.
  static constexpr const char* kLetters[] = {"A", "G", "C", "D"};
  // Slots below 10 get a leading zero: slot 7 in bank A gives "Write A07".
  const std::string number = (slot < 10 ? "0" : "") + std::to_string(slot);
  s.NoteWritten(std::string("Write ") + kLetters[bank] + number);
}

}  // namespace tb
