/*
 * Shows file dialogs through a replaceable function, which is Qt's dialog by default, and switches
 * MIDI input events off around each showing. Open then checks the chosen file's length against the
 * dialog's accept list; Save returns the path as chosen.
 */
#include "app/file_chooser.h"

#include <algorithm>

#include <QFileDialog>
#include <QStringList>

#include "files/device_files.h"

namespace tb {

FileChooser::FileChooser(QWidget* parent) : m_parent(parent) {
  // The default function shows Qt's dialog over the parent given to the constructor.
  m_dialog = [this](const DialogSettings& settings, const QString& preset) { return RunQtDialog(m_parent, settings, preset); };
}

QString FileChooser::RunQtDialog(QWidget* parent, const DialogSettings& settings, const QString& preset) {
  QFileDialog dialog(parent, QString::fromStdString(settings.title));
  dialog.setObjectName(settings.save ? "FileDialSave" : "FileDial");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  QStringList filters;
  // Only the descriptions are passed. Each one carries its pattern in parentheses, such as
  // "Program Bank (*.03b)", and QFileDialog reads it from there.
  for (const auto& [description, pattern] : FilterPairs(settings.filter)) filters << QString::fromStdString(description);
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(QString::fromStdString(settings.defaultExtension));
  if (settings.save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);  // new names are taken; replacing one is asked
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  if (!preset.isEmpty()) dialog.selectFile(preset);
  // A rejected dialog, or one with no file selected, returns an empty string, which means cancel.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

QString FileChooser::Show(const DialogSettings& settings, const QString& preset) {
  // Events are paused before the dialog and switched on again after it, whether or not a file was
  // chosen.
  if (m_setEvents) m_setEvents(false);
  const QString path = m_dialog(settings, preset);
  if (m_setEvents) m_setEvents(true);
  return path;
}

QString FileChooser::Open(DialogId id, const QString& preset) {
  const DialogSettings& settings = SettingsOf(id);
  QString current = preset;
  for (;;) {
    const QString path = Show(settings, current);
    if (path.isEmpty()) return {};
    if (settings.accepts.empty()) return path;
    // A length that cannot be read (nullopt) counts as refused. For example, LoadProgram accepts
    // only {203}, so a 204-byte file shows the dialog again with that file preselected.
    const auto length = FileLength(path.toStdString());
    if (length && std::find(settings.accepts.begin(), settings.accepts.end(), *length) != settings.accepts.end()) return path;
    current = path;  // shown again
  }
}

QString FileChooser::Save(DialogId id, const QString& preset) { return Show(SettingsOf(id), preset); }

}  // namespace tb
