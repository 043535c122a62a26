// Runs the device data file dialogs: an open dialog is shown again until a file of an accepted
// length is chosen or the user cancels; a save dialog takes new names and asks before an existing
// file is replaced. MIDI input events pause while a dialog is open.
#pragma once

#include <functional>

#include <QString>

#include "app/dialog_settings.h"

class QWidget;

namespace tb {

class FileChooser {
 public:
  // One showing of a dialog: the chosen path, or "" when cancelled.
  using Dialog = std::function<QString(const DialogSettings& settings, const QString& preset)>;

  explicit FileChooser(QWidget* parent);

  // Replaces the platform dialog (tests script the choices with it).
  void SetDialog(Dialog dialog) { m_dialog = std::move(dialog); }
  void SetMidiPause(std::function<void(bool on)> setEvents) { m_setEvents = std::move(setEvents); }
  // Switches MIDI input events on or off outside a dialog (the raw loader while it sends).
  void SetMidiEvents(bool on) const {
    if (m_setEvents) m_setEvents(on);
  }

  QString Open(DialogId id, const QString& preset = {});
  QString Save(DialogId id, const QString& preset = {});
  // A save dialog of the caller's own (the MIDI monitor's).
  QString Save(const DialogSettings& settings, const QString& preset = {}) { return Show(settings, preset); }

  // The platform dialog with its title, filter and default ending.
  static QString RunQtDialog(QWidget* parent, const DialogSettings& settings, const QString& preset);

 private:
  QString Show(const DialogSettings& settings, const QString& preset);

  QWidget* m_parent;
  Dialog m_dialog;
  std::function<void(bool)> m_setEvents;
};

}  // namespace tb
