/*
 * Implements the Librarian on two Library objects: the entries the window edits and the source
 * pane it copies from. It works through the Session's record store, per-kind clipboards, status
 * line and refresh hooks. Loading replaces the entries from a file or a user bank, and saving
 * writes them atomically before clearing Changed. The source pane is filled from a bank or a file,
 * and m_sourceKind records which, so ReloadSourceBank can rebuild it. Copying fills the session
 * clipboard and a private range buffer that pasting prefers, and SendEntry sends an entry's dump
 * to the module and updates the current record.
 */
#include "library/librarian.h"

#include <algorithm>

#include "core/sysex_messages.h"
#include "core/value_tables.h"
#include "files/file_io.h"
#include "library/library_lists.h"
#include "midi/message_set.h"

namespace tb {

namespace {
// Byte offsets inside an effect block: the two effect types and the placement byte.
constexpr std::size_t kEffectType1 = 0;
constexpr std::size_t kEffectType2 = 1;
constexpr std::size_t kEffectPlacement = 8;
// A file name shorter than this always needs the save dialog, whatever it ends with.
constexpr std::size_t kMinSaveNameLength = 5;

// Gives an empty tip for any bank other than A, C or D; ShowSourceBank calls it only after
// IsUserBank has passed.
const char* BankTip(int bank) {
  switch (bank) {
    case kBankA: return "Bank A";
    case kBankC: return "Bank C";
    case kBankD: return "Bank D";
    default: return "";
  }
}

bool IsUserBank(int bank) { return bank == kBankA || bank == kBankC || bank == kBankD; }

// A record name without its trailing blanks, for the names of undo steps.
std::string TrimmedName(const std::string& name) {
  const auto end = name.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

}  // namespace

EffectEntryNames NamesOfEffectEntry(std::span<const Byte> entry) {
  EffectEntryNames names;
  // An entry shorter than a full clip entry gives three empty names.
  if (entry.size() < kEffectClipEntrySize) return names;
  const auto block = entry.subspan(kEffectDescriptionLength, kEffectBlockSize);
  static const int kPlacementIndex[4] = {0, 1, 2, 0};
  names.type1 = TableText(EffectTypeNames(), block[kEffectType1]);
  names.type2 = TableText(EffectTypeNames(), block[kEffectType2]);
  // The placement byte's high nibble, taken modulo 4, picks a name: 0 and 3 give the first, 1 and
  // 2 the second and third. For example, 0x35 gives 3 % 4 = 3, so name 0.
  names.placement = EffectPlacementNames()[static_cast<std::size_t>(kPlacementIndex[(block[kEffectPlacement] / 16) % 4])];
  return names;
}

Librarian::Librarian(Session& session, LibraryKind kind) : m_session(session), m_entries(kind), m_source(kind) {}

std::string Librarian::Caption() const {
  std::string caption = LibraryTitle(Kind());
  if (!m_entries.File().empty()) caption += " - " + m_entries.File();
  return caption;
}

LoadOutcome Librarian::LoadLibFile(const std::filesystem::path& path) {
  ReadResult file = ReadFileBytes(path);
  // A read error shows its text, then a CRLF, then the path.
  if (!file.data) return {false, ReadErrorText(file.error) + "\r\n" + path.string()};
  LibraryRead read = ReadLibraryData(Kind(), std::move(*file.data));
  if (!read.loaded) return {false, read.message};
  // The entries and file name change only after ReadLibraryData accepts the data, so a refusal
  // leaves both as they were.
  m_entries.Replace(std::move(read.entries));
  m_entries.SetFile(path.string());
  return {true, read.message};
}

LoadOutcome Librarian::LoadFromUser(const std::filesystem::path& path) {
  LoadOutcome outcome = LoadLibFile(path);
  if (!outcome.loaded) return outcome;
  // Replace does not clear Changed, so the user's own load clears it here; LoadLibFile alone
  // leaves the flag as it was.
  m_entries.SetChanged(false);
  AddRemembered(m_remembered, path.string());
  m_folder = path.string();
  return outcome;
}

bool Librarian::NeedsSaveName() const {
  const std::string& file = m_entries.File();
  // The extension test ignores case, so "bank.XYZ" matches an extension "xyz".
  return file.size() < kMinSaveNameLength || !EndsWithNoCase(file, std::string(".") + LibraryExtension(Kind()));
}

std::optional<std::string> Librarian::SaveLibrary() {
  // Returning a message instead of nullopt is what makes SaveLibraryAs put the previous name back.
  if (NeedsSaveName()) return std::string("The library has no file name of its kind.");
  const std::string path = m_entries.File();
  if (auto error = WriteFileAtomic(path, m_entries.Data())) return error;
  AddRemembered(m_remembered, path);
  m_entries.SetChanged(false);
  m_session.SetStatus(kStatMain, " Saved: " + path);
  // After a program library is saved, the folder is emptied; the other kinds keep the saved path
  // as the folder.
  m_folder = Kind() == LibraryKind::Program ? std::string() : path;
  return std::nullopt;
}

std::optional<std::string> Librarian::SaveLibraryAs(const std::string& path) {
  const std::string previous = m_entries.File();
  m_entries.SetFile(path);
  auto error = SaveLibrary();
  // On failure the old name returns, so a failed Save As leaves NeedsSaveName and Caption as
  // before.
  if (error) m_entries.SetFile(previous);
  return error;
}

void Librarian::NewLibrary() {
  m_entries.SetFile({});
  m_entries.Clear();
  m_entries.SetChanged(false);
}

bool Librarian::LoadFromBank(int bank) {
  // Effect libraries have no bank to load, and only banks A, C and D are accepted.
  if (Kind() == LibraryKind::Effect || !IsUserBank(bank)) return false;
  const Bank& records = Kind() == LibraryKind::Program ? m_session.store.ProgramBank(bank) : m_session.store.CombiBank(bank);
  if (records.empty()) return false;
  m_entries.Replace(JoinRecords(records));
  // Changed is set because the entries now come from a bank rather than from the file named.
  m_entries.SetChanged(true);
  return true;
}

std::size_t Librarian::AppendEntries(std::span<const Byte> entries) { return m_entries.Append(entries); }

void Librarian::SetSource(int kind, Bytes entries) {
  m_sourceKind = kind;
  m_source.Replace(std::move(entries));
}

bool Librarian::ShowSourceBank(int bank, bool combiBank) {
  if (!IsUserBank(bank)) return false;
  // Program and combination librarians follow their own kind; only the effect librarian lets
  // combiBank choose the combination bank.
  const bool combination = Kind() == LibraryKind::Combi || (Kind() == LibraryKind::Effect && combiBank);
  const Bank& records = combination ? m_session.store.CombiBank(bank) : m_session.store.ProgramBank(bank);
  if (records.empty()) return false;
  const std::string tip = BankTip(bank);
  if (Kind() == LibraryKind::Effect) {
    Bytes entries;
    entries.reserve(records.size() * kEffectClipEntrySize);
    for (std::size_t i = 0; i < records.size(); ++i) {
      // Each record's index goes with it, together with whether it came from a combination bank.
      const Bytes e = EffectEntryFromRecord(records[i], i, combination);
      entries.insert(entries.end(), e.begin(), e.end());
    }
    SetSource(bank, std::move(entries));
    m_sourceTip = (combination ? "Combi " : "Prog ") + tip;
    m_sourceLabel = "Ai2 Effect " + m_sourceTip + ":";
  } else {
    SetSource(bank, JoinRecords(records));
    m_sourceTip = tip;
    m_sourceLabel = (combination ? "Combination " : "Programs ") + tip + ":";
  }
  // Stored so ReloadSourceBank asks for the same bank type again.
  m_sourceCombi = combination;
  return true;
}

bool Librarian::ReloadSourceBank() {
  // m_sourceKind holds the bank number, kSourceFile (4) or kSourceNone (-1), so a file or an empty
  // pane is never reloaded.
  if (!IsUserBank(m_sourceKind)) return false;
  return ShowSourceBank(m_sourceKind, m_sourceCombi);
}

LoadOutcome Librarian::InsertSourceFromFile(const std::filesystem::path& path) {
  const ReadResult file = ReadFileBytes(path);
  if (!file.data) return {false, ReadErrorText(file.error) + "\r\n" + path.string()};
  // Tells the reader whether the file carries this kind's own extension; other files are read in a
  // different way.
  const bool ownExtension = LowerExtension(path) == LibraryExtension(Kind());
  LibraryRead read;
  {
    // The busy state lasts only while the data is parsed.
    BusyScope busy(m_session);
    read = ReadSourceData(Kind(), *file.data, ownExtension);
  }
  if (!read.loaded) return {false, read.message};
  // kSourceFile makes ReloadSourceBank refuse from now on.
  SetSource(kSourceFile, std::move(read.entries));
  m_sourceCombi = false;
  m_sourceTip = path.string();
  switch (Kind()) {
    case LibraryKind::Program: m_sourceLabel = "Programs From File:"; break;
    case LibraryKind::Combi: m_sourceLabel = "Combinations:"; break;
    case LibraryKind::Effect: m_sourceLabel = "Ai2 Effect From File:"; break;
  }
  return {true, read.message};
}

std::size_t Librarian::PasteAdd(std::size_t current, std::span<const Byte> entries) {
  // Positions past the end append. For example, with 5 entries and current 9, at is 5; inserting 2
  // entries returns 7.
  const std::size_t at = std::min(current, m_entries.Count());
  return at + m_entries.Insert(at, entries);
}

Bytes& Librarian::Clipboard() {
  switch (Kind()) {
    case LibraryKind::Program: return m_session.ProgramClipboard;
    case LibraryKind::Combi: return m_session.CombiClipboard;
    case LibraryKind::Effect: return m_session.EffectClipboard;
  }
  // Reached only by a LibraryKind value outside the three cases.
  return m_session.ProgramClipboard;
}

// The const overload returns the same session clipboard as the non-const one.
const Bytes& Librarian::Clipboard() const { return const_cast<Librarian*>(this)->Clipboard(); }

void Librarian::CopyRows(bool fromSource, std::size_t current, const std::vector<std::size_t>& selected) {
  const Library& from = fromSource ? m_source : m_entries;
  // A current row out of range changes nothing, not even the range clipboard.
  if (current >= from.Count()) return;
  Clipboard() = from.EntryBytes(current);
  // From here the range clipboard is emptied, and it stays empty unless two or more valid distinct
  // rows are selected.
  m_range.clear();
  std::vector<std::size_t> rows;
  for (std::size_t r : selected)
    if (r < from.Count()) rows.push_back(r);
  // Rows are joined in ascending order, whatever order they were selected in, and each row appears
  // only once.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  if (rows.size() < 2) return;
  for (std::size_t r : rows) {
    const auto e = from.Entry(r);
    m_range.insert(m_range.end(), e.begin(), e.end());
  }
}

// The range clipboard is only used when this check passes, so an empty single clipboard also
// blocks range pastes.
bool Librarian::CanPaste() const { return Clipboard().size() >= m_entries.EntrySize(); }

std::size_t Librarian::PasteAddClipboard(std::size_t current) {
  if (!CanPaste()) return current;
  // Two or more whole entries in the range buffer win; otherwise only the first entry of the
  // single clipboard is pasted.
  if (m_range.size() >= 2 * m_entries.EntrySize()) return PasteAdd(current, m_range);
  const Bytes& clip = Clipboard();
  return PasteAdd(current, std::span<const Byte>(clip).first(m_entries.EntrySize()));
}

// RemoveAt sorts the positions, drops duplicates and ignores those out of range.
void Librarian::DeleteRows(const std::vector<std::size_t>& selected) { m_entries.RemoveAt(selected); }

bool Librarian::RenameSourceEntry(std::size_t i, std::string_view text) {
  // Only bank A shown in the source pane can be renamed; effect sources and file sources refuse.
  if (Kind() == LibraryKind::Effect || m_sourceKind != kBankA || i >= m_source.Count()) return false;
  Bytes record = m_source.EntryBytes(i);
  // The name is cut or blank-padded to kNameLength, with control bytes turned to blanks, and
  // written over the start of the record.
  const std::string name = StoredName(text, kNameLength);
  std::copy(name.begin(), name.end(), record.begin());
  Bytes all = m_source.Data();
  std::copy(record.begin(), record.end(), all.begin() + static_cast<std::ptrdiff_t>(i * record.size()));
  // Replace bumps the source's revision without marking it changed.
  m_source.Replace(std::move(all));
  if (Kind() == LibraryKind::Program) {
    // The store is updated only when bank A still has a record at that index.
    if (i < m_session.store.ProgramCount(kBankA)) m_session.store.ReplaceProgramAt(kBankA, i, record);
    if (m_session.hooks.RefreshProgramList) m_session.hooks.RefreshProgramList();
  } else {
    if (i < m_session.store.CombiCount(kBankA)) m_session.store.ReplaceCombiAt(kBankA, i, record);
    if (m_session.hooks.RefreshCombiList) m_session.hooks.RefreshCombiList();
  }
  m_session.NoteLoaded("Rename " + RecordTextToUtf8(TrimmedName(name)));
  return true;
}

void Librarian::SendEntry(std::span<const Byte> entry) {
  Session& s = m_session;
  // An entry whose size is not this kind's entry size is ignored.
  if (entry.size() != m_entries.EntrySize()) return;
  const Bytes record(entry.begin(), entry.end());
  switch (Kind()) {
    case LibraryKind::Program: {
      // The dump is built from the entry itself and sent before the current record is replaced.
      ResendCurrentDump(s, BuildProgramDump(s.GlobalChannel, record));
      {
        // The guard covers only the replacement, ending before NoteLoaded runs.
        LoadingGuard loading(s);
        s.store.program.Replace(record);
      }
      s.NoteLoaded("Send " + RecordTextToUtf8(TrimmedName(s.store.program.Name())));
      return;
    }
    case LibraryKind::Combi: {
      ResendCurrentDump(s, BuildCombiDump(s.GlobalChannel, record));
      {
        LoadingGuard loading(s);
        s.store.combination.Replace(record);
      }
      s.NoteLoaded("Send " + RecordTextToUtf8(TrimmedName(s.store.combination.Name())));
      return;
    }
    case LibraryKind::Effect: break;
  }
  // The effect block replaces that of the record the mode edits, which is then sent whole.
  const auto block = entry.subspan(kEffectDescriptionLength, kEffectBlockSize);
  // Without a buffer for the device mode, nothing is changed or sent.
  RecordBuffer* owner = s.store.BufferOfMode(s.DeviceMode);
  if (!owner) return;
  {
    LoadingGuard loading(s);
    owner->ReplaceEffectBlock(block);
  }
  const Bytes& changed = owner->Record();
  // Program mode sends a program dump, combination mode a combination dump, and any other mode a
  // multi dump.
  if (s.DeviceMode == kModeProgram) ResendCurrentDump(s, BuildProgramDump(s.GlobalChannel, changed));
  else if (s.DeviceMode == kModeCombi) ResendCurrentDump(s, BuildCombiDump(s.GlobalChannel, changed));
  else ResendCurrentDump(s, BuildMultiDump(s.GlobalChannel, changed));
  s.NoteLoaded("Send Effects");
}

std::string Librarian::ReadList() {
  ListReadResult read = ReadListFile(m_session.DataDir() / ListFileName(Kind()));
  m_remembered = std::move(read.entries);
  // A notice from reading, if any, is shown to the user; the remembered list is replaced either
  // way.
  if (!read.notice.empty()) m_session.Tell(read.notice);
  // The first remembered line, or an empty string when the list is empty.
  return m_remembered.empty() ? std::string() : m_remembered.front();
}

std::optional<std::string> Librarian::WriteList(const std::string& folder) {
  // Programs and combinations keep only the folder given, or nothing when it is empty; the effect
  // librarian writes its remembered list unchanged.
  if (Kind() != LibraryKind::Effect) {
    m_remembered.clear();
    if (!folder.empty()) m_remembered.push_back(folder);
  }
  return WriteListFile(m_session.DataDir() / ListFileName(Kind()), m_remembered);
}

}  // namespace tb
