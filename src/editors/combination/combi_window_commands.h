// The combination editor window's rules without the window: activation, the captions and commands
// of its menu, transmitting, dropped files, the name box and the size limits.
#pragma once

#include <filesystem>
#include <string>

#include "core/session.h"
#include "editors/combination/combi_editor_model.h"

namespace tb {

inline constexpr int kCombiEditMode = 1;  // the module's combination edit mode

// `Combi_Activate` without the window's own part: the record is decoded when EditorStale is set,
// EditorStale is cleared, and every value is shown again (nothing is sent).
void CombiActivate(Session& session, CombiEditorModel& model);
// "Combination - " followed by the name.
std::string CombiWindowCaption(const std::string& name);

// The captions of the menu as it opens.
struct CombiMenuState {
  std::string save;      // "&Save " + the first 10 characters of CurrentCombi
  std::string copy;      // "&Copy " + ...
  std::string transmit;  // "&Transmit " + ...
  std::string paste;     // "&Paste " + the first 10 characters of CombiClipboard
  bool pasteEnabled = false;
};
CombiMenuState CombiMenuFor(const Session& session);

// Transmit: CurrentCombi = the encoded combination, decoded again, sent as a combination dump.
void TransmitCombi(Session& session, CombiEditorModel& model);
// "&New": CurrentCombi = InitCombi, decoded, transmitted.
void NewCombi(Session& session, CombiEditorModel& model);
// "&Copy": CombiClipboard = the encoded combination.
void CopyCombi(Session& session, const CombiEditorModel& model);
// "&Paste": CurrentCombi = CombiClipboard, decoded, transmitted. False (nothing done) while the
// clipboard is empty.
bool PasteCombi(Session& session, CombiEditorModel& model);
// "&Save": the single-combination dump of the encoded combination.
Bytes CombiSaveMessage(const Session& session, const CombiEditorModel& model);
// A single-combination message read from a file or dropped: handled as a received message; when
// it was a combination dump it is decoded and transmitted. False (nothing changed) otherwise.
bool TakeCombiMessage(Session& session, CombiEditorModel& model, const Bytes& buffer);
// A file dropped on the window: only a file of exactly 153 bytes is read and taken.
bool DropCombiFile(Session& session, CombiEditorModel& model, const std::filesystem::path& path);
// The name box changed: the text (cut to 10 characters) is the combination's name. Typing on in
// the box until it loses the focus is one undo step.
inline constexpr std::string_view kCombiNameBox = "Combi scnam";
// `box` is the editor whose box it is (it shows the text already).
void CombiNameTyped(Session& session, const std::string& text, const void* box = nullptr);

// Outer size limits in twips: a width above 8190 or a height above 6930 is set back, each on its own.
inline constexpr int kCombiMaxWidthTwips = 8190;
inline constexpr int kCombiMaxHeightTwips = 6930;

}  // namespace tb
