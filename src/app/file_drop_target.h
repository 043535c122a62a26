// Makes a widget take files dropped from the desktop and list lines dragged inside the program.
// Only the first dropped file is looked at; what it does is the owner's verdict.
#pragma once

#include <functional>

#include <QObject>
#include <QString>

#include "app/main_rules.h"

class QMimeData;
class QWidget;

namespace tb {

class FileDropTarget : public QObject {
  Q_OBJECT
 public:
  using Judge = std::function<DropVerdict(DropTarget target, const QString& path)>;
  using Drop = std::function<void(DropTarget target, const QString& path, const DropVerdict& verdict)>;
  using TextDrop = std::function<void(const QString& text)>;

  FileDropTarget(QWidget* widget, DropTarget target, Judge judge, Drop drop, TextDrop textDrop = {});

  // The local path of the first file in dragged data ("" when there is none).
  static QString FirstPath(const QMimeData* mime);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  DropTarget m_target;
  Judge m_judge;
  Drop m_drop;
  TextDrop m_textDrop;
};

}  // namespace tb
