#include "app/file_chooser.h"

#include <algorithm>

#include <QFileDialog>
#include <QStringList>

#include "files/device_files.h"

namespace tb {

FileChooser::FileChooser(QWidget* parent) : m_parent(parent) {
  m_dialog = [this](const DialogSpec& spec, const QString& preset) { return RunQtDialog(m_parent, spec, preset); };
}

QString FileChooser::RunQtDialog(QWidget* parent, const DialogSpec& spec, const QString& preset) {
  QFileDialog dialog(parent, QString::fromStdString(spec.title));
  dialog.setObjectName(spec.save ? "FileDialSave" : "FileDial");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  QStringList filters;
  for (const auto& [description, pattern] : FilterPairs(spec.filter)) filters << QString::fromStdString(description);
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(QString::fromStdString(spec.defaultExtension));
  if (spec.save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);  // new names are taken; replacing one is asked
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  if (!preset.isEmpty()) dialog.selectFile(preset);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

QString FileChooser::Show(const DialogSpec& spec, const QString& preset) {
  if (m_setEvents) m_setEvents(false);
  const QString path = m_dialog(spec, preset);
  if (m_setEvents) m_setEvents(true);
  return path;
}

QString FileChooser::Open(DialogId id, const QString& preset) {
  const DialogSpec& spec = SpecOf(id);
  QString current = preset;
  for (;;) {
    const QString path = Show(spec, current);
    if (path.isEmpty()) return {};
    if (spec.accepts.empty()) return path;
    const auto length = FileLength(path.toStdString());
    if (length && std::find(spec.accepts.begin(), spec.accepts.end(), *length) != spec.accepts.end()) return path;
    current = path;  // shown again
  }
}

QString FileChooser::Save(DialogId id, const QString& preset) { return Show(SpecOf(id), preset); }

}  // namespace tb
