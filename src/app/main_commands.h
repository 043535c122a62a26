// The main window's commands on the session: list selection, the clipboard and record commands,
// the name box, "&New Bank", the activation step and the start-up records. The window calls these
// and then redraws what they changed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/session.h"

namespace tb {

// Start-up: DeviceMode becomes program and the current records take their initial values.
void InitStartupRecords(Session& s);

// A selection in the program or combination list (a click, or one set by the program). Nothing
// happens while LoadingRecord is set or without a line (index < 0). Otherwise: EditorStale, mode
// change, the selected number, bank select and program change on the global channel, then
// RequestCurrent. Returns the bank label text.
std::optional<std::string> SelectProgram(Session& s, int index, const std::string& line);
std::optional<std::string> SelectCombi(Session& s, int index, const std::string& line);

// The record commands of the "&Edit" menu and the lists' pop-up menu, by DeviceMode; in multi and
// drum kit mode they do nothing and return false. A true result means the editor of the mode
// should refresh itself.
void CopyCurrent(Session& s);
bool PasteClipboard(Session& s);
bool EditFromBank(Session& s);
bool NewRecord(Session& s);
// Save: the current record assembled with its name, as its dump message, and that name.
struct RecordMessage {
  Bytes message;
  std::string name;
};
std::optional<RecordMessage> CurrentRecordMessage(Session& s);
// Load / drop: a 203-byte program or 153-byte combination file read whole, handed to the receive
// dispatcher as if it had arrived, then sent to the module. Returns false when the file could not
// be read or has another length (nothing changes then).
bool LoadSingleRecordFile(Session& s, const std::filesystem::path& path);

// The user typed in the name box `box`: the text fitted to 10 characters names the current record
// of the mode. Typing on in the box until it loses the focus is one undo step.
void NameBoxTyped(Session& s, const std::string& text, const void* box = nullptr);

// "&New Bank": the shown bank of the mode becomes 100 initial records. Returns the mode whose list
// must be refilled (kModeProgram / kModeCombi) or -1.
int NewBank(Session& s);

}  // namespace tb
