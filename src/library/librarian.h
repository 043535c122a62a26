// One library with everything its window does to it: loading and saving its file, the source pane
// (a bank or a file), the clipboards, the row commands, sending an entry to the module and the
// remembered file list. Lives for the whole run, whether or not the window is open.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/session.h"
#include "library/library.h"
#include "library/library_reading.h"

namespace tb {

inline constexpr int kSourceNone = -1;
inline constexpr int kSourceFile = 4;

struct LoadOutcome {
  bool loaded = false;
  std::string message;  // for the message box; empty when there is nothing to tell
};

// The names an effect entry shows in FXLab(0) to FXLab(2).
struct EffectEntryNames {
  std::string type1, type2, placement;
};
EffectEntryNames NamesOfEffectEntry(std::span<const Byte> entry);

class Librarian {
 public:
  Librarian(Session& session, LibraryKind kind);

  LibraryKind Kind() const { return m_entries.Kind(); }
  Library& Entries() { return m_entries; }
  const Library& Entries() const { return m_entries; }
  const Library& Source() const { return m_source; }
  int SourceKind() const { return m_sourceKind; }
  // The effect librarian's source was built from a combination bank.
  bool SourceFromCombiBank() const { return m_sourceCombi; }
  const std::string& SourceLabel() const { return m_sourceLabel; }
  const std::string& SourceTip() const { return m_sourceTip; }
  // "Program Library" or "Program Library - " + the file.
  std::string Caption() const;

  std::vector<std::string>& Remembered() { return m_remembered; }
  const std::string& Folder() const { return m_folder; }
  void SetFolder(std::string folder) { m_folder = std::move(folder); }

  // Load_Lib_Files: the file replaces the entries (caption and file follow); a refusal changes
  // nothing. The message tells of a refusal or of bytes left over.
  LoadOutcome LoadLibFile(const std::filesystem::path& path);
  // The same from the window's own load commands: also clears Changed, remembers the path and
  // makes it the folder the dialogs start in.
  LoadOutcome LoadFromUser(const std::filesystem::path& path);

  // Saving needs a file name of the kind's extension; otherwise the save dialog is wanted.
  bool NeedsSaveName() const;
  // Writes the entries to the file (atomically). Returns why it failed; then nothing is marked saved.
  std::optional<std::string> SaveLibrary();
  // Saves under a new name; on failure the previous name stays.
  std::optional<std::string> SaveLibraryAs(const std::string& path);

  void NewLibrary();
  // The bank's records become the entries (program banks A, C, D; combination banks A, C, D).
  // False when the bank cannot be loaded or holds nothing.
  bool LoadFromBank(int bank);
  // Entries given back to back go to the end (the breeding window's best programs).
  std::size_t AppendEntries(std::span<const Byte> entries);

  // The source pane. For effects, combiBank picks the combination bank of that index.
  bool ShowSourceBank(int bank, bool combiBank = false);
  LoadOutcome InsertSourceFromFile(const std::filesystem::path& path);
  // A source pane that shows a bank takes the bank's records again (after the bank changed under
  // it). False when it shows no bank or the bank is empty now (the pane then stays as it was).
  bool ReloadSourceBank();

  // Inserts entries (back to back) before position current; at or past the end they are appended.
  // Returns the position of the entry that was current (it moves down).
  std::size_t PasteAdd(std::size_t current, std::span<const Byte> entries);
  // The single-entry clipboard takes the entry at current; the range clipboard the entries at the
  // selected positions (when more than one). From the library or the source list.
  void CopyRows(bool fromSource, std::size_t current, const std::vector<std::size_t>& selected);
  // Whether the single-entry clipboard holds a whole entry.
  bool CanPaste() const;
  // Pastes the range clipboard (two or more entries) or else the single-entry clipboard.
  std::size_t PasteAddClipboard(std::size_t current);
  void DeleteRows(const std::vector<std::size_t>& selected);
  void SortEntries() { m_entries.Sort(); }
  bool SwapEntries(std::size_t a, std::size_t b) { return m_entries.Swap(a, b); }
  void RenameEntry(std::size_t i, std::string_view text) { m_entries.Rename(i, text); }
  // Renames a record of bank A shown in the source pane, in the store and in the pane.
  bool RenameSourceEntry(std::size_t i, std::string_view text);
  const Bytes& RangeClipboard() const { return m_range; }

  // The entry goes to the module and becomes the current record (effects: the current effects).
  void SendEntry(std::span<const Byte> entry);

  // The list file in the data folder: read when the window loads (returns its first line, the
  // file pane's folder); written when the window is unloaded. Programs and combinations keep only
  // folder; the effect librarian writes its whole list.
  std::string ReadList();
  std::optional<std::string> WriteList(const std::string& folder);

 private:
  Bytes& Clipboard();
  const Bytes& Clipboard() const;
  void SetSource(int kind, Bytes entries);

  Session& m_session;
  Library m_entries;
  Library m_source;
  int m_sourceKind = kSourceNone;
  bool m_sourceCombi = false;
  std::string m_sourceLabel;
  std::string m_sourceTip;
  Bytes m_range;  // the range clipboard, entries back to back
  std::vector<std::string> m_remembered;
  std::string m_folder;
};

}  // namespace tb
