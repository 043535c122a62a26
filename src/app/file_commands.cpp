/*
 * Carries out the file commands. Each one asks the chooser for a path, returns quietly on cancel,
 * remembers the folder, calls the device file routine, and either reports the failure or writes "
 * Saved - path" to the main status. The bank and single-record commands choose the program or
 * combination dialog from the device mode. LoadAndDump hands a raw file to a modal DumperWindow.
 */
#include "app/file_commands.h"

#include <QDir>
#include <QFileInfo>

#include "app/dumper_window.h"
#include "app/main_commands.h"
#include "app/qt_paths.h"
#include "core/sysex_messages.h"
#include "files/device_files.h"
#include "files/file_io.h"
#include "gui/message_box.h"

namespace tb {

FileCommands::FileCommands(Session& session, QWidget* parent)
    : QObject(parent), m_session(session), m_parent(parent), m_chooser(parent) {
  // By default failures show a message box. Report checks for an empty function, so m_report can
  // be cleared or replaced.
  m_report = [this](const QString& text) { MessageBox::Show(m_parent, text); };
}

void FileCommands::Report(const QString& text) {
  if (m_report) m_report(text);
}

void FileCommands::Saved(const std::filesystem::path& path) {
  m_session.SetStatus(kStatMain, " Saved - " + path.string());
}

// The home folder until a file has been chosen.
QString FileCommands::Folder() const { return m_folder.isEmpty() ? QDir::homePath() : m_folder; }

// Only SaveSingle's proposed path uses the remembered folder.
void FileCommands::Remember(const QString& path) { m_folder = QFileInfo(path).absolutePath(); }

void FileCommands::OpenAllData() {
  const QString path = m_chooser.Open(DialogId::LoadAllData);
  if (path.isEmpty()) return;
  Remember(path);
  // Only an Unreadable result is reported; every other result is silent here.
  if (LoadDeviceFile(m_session, ToPath(path)) == LoadResult::Unreadable) Report("Could not read " + path);
}

void FileCommands::SaveAllData() {
  // Nothing is shown when the built image is not kAllDataImageSize bytes.
  if (m_session.store.BuildAllDataImage().size() != kAllDataImageSize) return;
  // The dialog starts at the last all-data path.
  const QString path = m_chooser.Save(DialogId::SaveAllData, Q(m_session.LastAllDataPath));
  if (path.isEmpty()) return;
  Remember(path);
  if (auto error = SaveAllDataFile(m_session, ToPath(path)))
    Report("Could not save " + path + ": " + Q(*error));
  else
    Saved(ToPath(path));
}

void FileCommands::OpenBank() {
  const bool combi = m_session.DeviceMode == kModeCombi;
  // In any mode other than program or combination, the command does nothing.
  if (!combi && m_session.DeviceMode != kModeProgram) return;
  const QString path = m_chooser.Open(combi ? DialogId::LoadCombiBank : DialogId::LoadProgramBank);
  if (path.isEmpty()) return;
  Remember(path);
  if (LoadDeviceFile(m_session, ToPath(path)) == LoadResult::Unreadable) Report("Could not read " + path);
}

void FileCommands::SaveBank() {
  const bool combi = m_session.DeviceMode == kModeCombi;
  if (!combi && m_session.DeviceMode != kModeProgram) return;
  const QString path = m_chooser.Save(combi ? DialogId::SaveCombiBank : DialogId::SaveProgramBank);
  if (path.isEmpty()) return;
  Remember(path);
  if (auto error = SaveBankFile(m_session, ToPath(path)))
    Report("Could not save " + path + ": " + Q(*error));
  else
    Saved(ToPath(path));
}

void FileCommands::SaveSingle() {
  const bool combi = m_session.DeviceMode == kModeCombi;
  const auto record = CurrentRecordMessage(m_session);
  // With no current record, no dialog opens.
  if (!record) return;
  // The dialog is shown only for a whole program or combination message of its own kind.
  const Bytes& message = record->message;
  // Both the length and the function byte must match; the length is tested first, so message[4] is
  // only read when the message is long enough.
  const bool isProgram = message.size() == kProgramDumpLength && message[4] == fn::kProgramDump;
  const bool isCombi = message.size() == kCombiDumpLength && message[4] == fn::kCombiDump;
  if (!isProgram && !isCombi) {
    // A message of a dump's length but with the wrong function byte is reported as not loaded.
    if (message.size() == kProgramDumpLength) Report("Program not loaded!");
    if (message.size() == kCombiDumpLength) Report("Combination not loaded!");
    return;
  }
  // The extension follows the device mode, not the kind of message.
  const std::string extension = combi ? "03c" : "03p";
  // A record's name holds one byte per character (Latin-1), not UTF-8: the proposed file name is
  // made from its bytes as they stand and only then joined to the folder.
  const std::string file = ProposedFilePath({}, record->name, extension).string();
  const QString proposed = QDir(Folder()).filePath(FromRecordText(file));
  const QString path = m_chooser.Save(combi ? DialogId::SaveCombi : DialogId::SaveProgram, proposed);
  if (path.isEmpty()) return;
  Remember(path);
  if (auto error = SaveSingleRecordFile(ToPath(path), record->message))
    Report("Could not save " + path + ": " + Q(*error));
  else
    Saved(ToPath(path));
}

bool FileCommands::LoadSingle() {
  const bool combi = m_session.DeviceMode == kModeCombi;
  if (!combi && m_session.DeviceMode != kModeProgram) return false;
  const QString path = m_chooser.Open(combi ? DialogId::LoadCombi : DialogId::LoadProgram);
  if (path.isEmpty()) return false;
  Remember(path);
  // The editor is refreshed only after a successful load.
  if (!LoadSingleRecordFile(m_session, ToPath(path))) {
    Report("Could not load " + path);
    return false;
  }
  if (m_refreshEditor) m_refreshEditor();
  return true;
}

bool FileCommands::LoadDrumKits(std::size_t first) {
  const QString path = m_chooser.Open(DialogId::LoadDrumKits);
  if (path.isEmpty()) return false;
  Remember(path);
  if (!LoadDrumKitsFile(m_session, ToPath(path), first)) {
    Report("Could not load " + path);
    return false;
  }
  return true;
}

bool FileCommands::SaveDrumKits(std::size_t first) {
  const QString path = m_chooser.Save(DialogId::SaveDrumKits);
  if (path.isEmpty()) return false;
  Remember(path);
  std::filesystem::path written;
  // The path written can differ from the one chosen, and the status shows the written one.
  if (auto error = SaveDrumKitsFile(m_session, ToPath(path), first, &written)) {
    Report("Could not save " + path + ": " + Q(*error));
    return false;
  }
  Saved(written);
  return true;
}

void FileCommands::LoadAndDump() {
  const QString path = m_chooser.Open(DialogId::LoadRaw);
  if (path.isEmpty()) return;
  Remember(path);
  auto read = ReadFileBytes(ToPath(path));
  if (!read.data) {
    Report("Could not read " + path + ": " + Q(ReadErrorText(read.error)));
    return;
  }
  // The dumper lives on the stack and takes the file's bytes by move. m_prepare can set it up
  // before exec runs it modally.
  DumperWindow dumper(m_session, m_chooser, std::move(*read.data), m_parent);
  if (m_prepare) m_prepare(&dumper);
  dumper.exec();
}

}  // namespace tb
