#include "gui/name_box_typing.h"

#include <algorithm>

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace tb {

namespace {

class TrailingBlankTyping : public QObject {
 public:
  TrailingBlankTyping(QObject* parent, int nameLength) : QObject(parent), m_nameLength(nameLength) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* box = qobject_cast<QLineEdit*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!box || box->isReadOnly() || box->hasSelectedText() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
      return false;
    QString text = box->text();
    int cursor = box->cursorPosition();
    if (!MakeRoomForTyping(text, cursor, m_nameLength, key->text())) return false;
    // Programmatic: the name itself is unchanged until the typed text goes in, which is the edit.
    box->setText(text);
    box->setCursorPosition(cursor);
    return false;
  }

 private:
  int m_nameLength;
};

}  // namespace

bool MakeRoomForTyping(QString& text, int& cursor, int nameLength, const QString& typed) {
  if (typed.isEmpty() || !typed.at(0).isPrint() || text.size() + typed.size() <= nameLength) return false;
  qsizetype nameEnd = text.size();
  while (nameEnd > 0 && text.at(nameEnd - 1) == QLatin1Char(' ')) --nameEnd;
  const qsizetype spare = text.size() - nameEnd;
  const qsizetype needed = text.size() + typed.size() - nameLength;
  if (spare <= 0) return false;
  // Typed at the very end, after the blanks, it goes right after the name. Elsewhere the cursor
  // stays where it is, among blanks too: they may have just been typed.
  if (cursor >= text.size()) cursor = static_cast<int>(nameEnd);
  text.chop(std::min(spare, needed));
  cursor = static_cast<int>(std::min<qsizetype>(cursor, text.size()));
  return true;
}

void LetTypingUseTrailingBlanks(QLineEdit* box, int nameLength) {
  box->installEventFilter(new TrailingBlankTyping(box, nameLength));
}

void ShowNameInBox(QLineEdit* box, const QString& name) {
  if (!box || box->text() == name) return;
  const auto trimmed = [](const QString& text) {
    QString t = text;
    while (t.endsWith(QLatin1Char(' '))) t.chop(1);
    return t;
  };
  if (box->hasFocus() && trimmed(box->text()) == trimmed(name)) return;
  box->setText(name);
}

}  // namespace tb
