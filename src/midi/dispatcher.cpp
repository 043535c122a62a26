/*
 * Acts on whole messages received from the module. Each is recognised by its function byte, and
 * most dumps also by their exact length; its record then goes into the session store, list hooks
 * run and the status bar is set. ReceiveMessage is the entry point: it hands universal messages to
 * the device-inquiry hook, dispatches, and notes an undo step named by ReceivedStepName. The
 * card-name answers are written to files that the sound tables are rebuilt from.
 */
#include "midi/dispatcher.h"

#include "core/packing.h"
#include "core/sysex_messages.h"
#include "files/file_io.h"
#include "midi/message_set.h"

namespace tb {

namespace {

// An unset refresh hook is skipped.
void RefreshPrograms(Session& s) {
  if (s.hooks.RefreshProgramList) s.hooks.RefreshProgramList();
}
void RefreshCombis(Session& s) {
  if (s.hooks.RefreshCombiList) s.hooks.RefreshCombiList();
}

// Writes the names file and reloads the sound table from it. Returns the reason when the file
// could not be written (the table then keeps what the old file held).
std::optional<std::string> StoreCardNames(Session& s, const Bytes& m, const char* fileName, bool drums) {
  std::optional<std::string> error;
  // Without a data folder nothing is written, and the error names the file.
  if (s.DataDir().empty())
    error = std::string("no data folder to keep ") + fileName + " in";
  else
    error = WritePcmNameFile(s.DataDir() / fileName, m);
  if (drums)
    s.tables.BuildDrumSoundNames(s.DataDir());
  else
    s.tables.BuildMultisoundNames(s.DataDir());
  return error;
}

}  // namespace

std::optional<std::string> WritePcmNameFile(const std::filesystem::path& path, const Bytes& message) {
  std::string text;
  // The whole text is built first and handed to WriteFileAtomic, whose error text, if any, is
  // returned.
  for (const auto& name : CardNamesFromMessage(message)) text += name + "\r\n";
  return WriteFileAtomic(path, std::string_view(text));
}

DispatchResult DispatchMessage(Session& s, const Bytes& m) {
  // Fewer than five bytes leave no function byte at index 4 to read.
  if (m.size() < 5 || !IsModuleMessage(m)) return DispatchResult::Ignored;
  const Byte function = m[4];
  const std::size_t length = m.size();

  // A known function byte with the wrong length falls through; when no later test matches, the
  // message is ignored.
  if (function == fn::kGlobalDump && length == kGlobalDumpLength) {
    s.store.SetGlobalRecord(*GlobalFromDump(m));
    if (s.hooks.Glob_Change) s.hooks.Glob_Change();
    s.SetStatus(kStatMain, " Global Setup received!");
    return DispatchResult::Global;
  }
  if (function == fn::kProgramBankDump && length == kProgramBankDumpLength) {
    {
      // BusyScope lives only for the unpacking, so the list refresh and status run after it ends.
      BusyScope busy(s);
      // The packed data runs from index 6 to just before the final byte: length minus 7 bytes.
      s.store.FillProgramBankFromPacked(std::span<const Byte>(m).subspan(6, length - 7));
    }
    RefreshPrograms(s);
    s.SetStatus(kStatMain, " Program Bank received!");
    // The progress display is reset once a whole bank has arrived.
    s.progress.Reset();
    return DispatchResult::ProgramBank;
  }
  if (function == fn::kCombiBankDump && length == kCombiBankDumpLength) {
    {
      BusyScope busy(s);
      s.store.FillCombiBankFromPacked(std::span<const Byte>(m).subspan(6, length - 7));
    }
    RefreshCombis(s);
    s.SetStatus(kStatMain, " Combination Bank received!");
    s.progress.Reset();
    return DispatchResult::CombiBank;
  }
  if (function == fn::kProgramDump && length == kProgramDumpLength) {
    {
      LoadingGuard loading(s);
      s.store.program.Replace(*ProgramFromDump(m));
    }
    // The module holds what it sent.
    s.store.program.SetModuleBehind(false);
    const std::string name = RecordTextToUtf8(s.store.program.Name());
    s.SetStatus(kStatMain, " PRG : " + name + " - received!");
    return DispatchResult::Program;
  }
  if (function == fn::kCombiDump && length == kCombiDumpLength) {
    {
      LoadingGuard loading(s);
      s.store.combination.Replace(*CombiFromDump(m));
    }
    s.store.combination.SetModuleBehind(false);
    const std::string name = RecordTextToUtf8(s.store.combination.Name());
    s.SetStatus(kStatMain, " CMB : " + name + " - received!");
    return DispatchResult::Combi;
  }
  if (function == fn::kDrumKitsDump && length == kDrumKitsDumpLength) {
    s.SetStatus(kStatMain, " Drum Kits Data received!");
    s.store.SetDrumKitRecord(*DrumKitsFromDump(m));
    if (s.hooks.Activate_Form) s.hooks.Activate_Form(0);
    return DispatchResult::DrumKits;
  }
  if (function == fn::kMultiDump && length == kMultiDumpLength) {
    s.SetStatus(kStatMain, " Multi Set Data received!");
    const Bytes data = UnpackDump(m, 6, length - 7);  // 35 bytes: the first 29 are the multi record
    {
      LoadingGuard loading(s);
      s.store.multi.Replace(data);
    }
    s.store.multi.SetModuleBehind(false);
    s.LoadingRecord = false;
    return DispatchResult::Multi;
  }
  if (function == fn::kAllDataDump && length == kAllDataDumpLength) {
    Bytes image;
    {
      BusyScope busy(s);
      image = *AllDataFromDump(m);
    }
    // The image is unpacked under the busy scope, then split by SplitAllDataImage after that scope
    // has ended.
    SplitAllDataImage(s, image);
    s.SetStatus(kStatMain, " 03W ALL Data received!");
    s.progress.Reset();
    return DispatchResult::AllData;
  }
  switch (function) {
    // A format error sets no status text; the caller sees it only in the result.
    case fn::kDataFormatError: return DispatchResult::DataFormatError;
    case fn::kDataLoadCompleted:
      s.SetStatus(kStatAck, " 03W - received OK");
      return DispatchResult::DataLoadCompleted;
    case fn::kWriteCompleted:
      s.SetStatus(kStatAck, " WRITE COMPLETED");
      return DispatchResult::WriteCompleted;
    case fn::kWriteError:
      s.SetStatus(kStatAck, " WRITE ERROR");
      return DispatchResult::WriteError;
    case fn::kDataLoadError:
      s.SetStatus(kStatAck, " DATA LOAD ERROR");
      return DispatchResult::DataLoadError;
    case fn::kCardDrumNames: {
      const auto error = StoreCardNames(s, m, kDrumSoundCardFile, true);
      if (!error) s.SetStatus(kStatMain, " PCM CARD Drum Names received!");
      // The drum names answer chains the request for the multisound names, so one card request
      // fetches both lists.
      s.Send(BuildRequest(Request::CardMultisoundNames, s.GlobalChannel));
      s.SetStatus(kStatMain, " Requesting CARD PCM Multisound Names...");
      // A names file that could not be kept is the last thing the status bar shows.
      if (error) s.SetStatus(kStatMain, " PCM CARD Drum Names not saved: " + *error);
      return DispatchResult::CardDrumNames;
    }
    case fn::kCardMultisoundNames: {
      const auto error = StoreCardNames(s, m, kMultisoundCardFile, false);
      // When the write fails, the failure text takes the place of the received text, so the status
      // says the names were not kept.
      s.SetStatus(kStatMain, error ? " PCM CARD Multisound Names not saved: " + *error
                                   : std::string(" PCM CARD Multisound Names received!"));
      return DispatchResult::CardMultisoundNames;
    }
    default: break;
  }
  if (function == fn::kModeChange && length == kModeMessageLength) {
    // Only a module mode that maps to a device mode (a non-negative result) switches the session
    // mode; the reply is reported either way.
    const int mode = DeviceModeForModuleMode(m[5]);
    if (mode >= 0) {
      LoadingGuard loading(s);
      s.ChangeKMode(mode);
    }
    return DispatchResult::ModeReply;
  }
  return DispatchResult::Ignored;
}

std::string ReceivedStepName(const Session& s, DispatchResult result) {
  const auto named = [](const std::string& name) {
    // Trailing spaces of the padded record name are dropped; a name of spaces only gives just
    // "Receive ".
    const auto end = name.find_last_not_of(' ');
    return "Receive " + (end == std::string::npos ? std::string() : RecordTextToUtf8(name.substr(0, end + 1)));
  };
  switch (result) {
    case DispatchResult::Program: return named(s.store.program.Name());
    case DispatchResult::Combi: return named(s.store.combination.Name());
    case DispatchResult::Global: return "Receive Global Setup";
    case DispatchResult::ProgramBank: return "Receive Program Bank";
    case DispatchResult::CombiBank: return "Receive Combination Bank";
    case DispatchResult::DrumKits: return "Receive Drum Kits";
    case DispatchResult::Multi: return "Receive Multi Set";
    case DispatchResult::AllData: return "Receive ALL Data";
    // Acknowledgements, errors, card names and mode replies give an empty string, so no undo step
    // is noted for them.
    default: return {};
  }
}

DispatchResult ReceiveMessage(Session& s, const Bytes& message) {
  // Requiring six bytes also keeps the read of index 1 in range.
  if (message.size() <= 5) return DispatchResult::Ignored;
  // The inquiry hook sees the message before dispatch, and the message is dispatched as well.
  if (message[1] == kUniversalNonRealtime && s.hooks.DeviceInq) s.hooks.DeviceInq(message);
  const DispatchResult result = DispatchMessage(s, message);
  // A received record is a step of its own: undo never crosses it silently.
  if (const std::string step = ReceivedStepName(s, result); !step.empty()) s.NoteLoaded(step);
  return result;
}

}  // namespace tb
