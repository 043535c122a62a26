// The shared message and question boxes and the drawn pictures.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTimer>
#include <QtTest>

#include "gui/lazy_icon_style.h"
#include "gui/message_box.h"
#include "gui/name_box_typing.h"
#include "gui/pictures.h"
#include "gui/question_box.h"

namespace tb {

class GuiWidgetsTest : public QObject {
  Q_OBJECT

 private:
  // Presses the named button of the modal window that is open next.
  static void PressLater(const char* button) {
    QTimer::singleShot(0, [button] {
      QWidget* modal = QApplication::activeModalWidget();
      QVERIFY(modal);
      auto* b = modal->findChild<QPushButton*>(button);
      QVERIFY(b);
      QTest::mouseClick(b, Qt::LeftButton);
    });
  }

 private slots:
  void messageBoxShowsTheTextUnderTheProgramTitle() {
    MessageBox box("Program not loaded!");
    QCOMPARE(box.windowTitle(), QString("Tonebench"));
    QCOMPARE(box.text(), QString("Program not loaded!"));
    QCOMPARE(box.findChild<QPushButton*>("Command1")->text(), QString("OK"));
    PressLater("Command1");
    QCOMPARE(box.exec(), int(QDialog::Accepted));
    // A file name or port text with markup in it is shown as written.
    MessageBox marked("MIDI IN\r\n<b>bad</b> port");
    QCOMPARE(marked.findChild<QLabel*>()->textFormat(), Qt::PlainText);
  }

  void questionBoxTellsWhichButtonWasPressed() {
    PressLater("OKButton");
    QVERIFY(QuestionBox::Ask(nullptr, "Library", "Save the library?"));
    PressLater("CancelButton");
    QVERIFY(!QuestionBox::Ask(nullptr, "Library", "Save the library?"));
  }

  void typingIntoAFullNameBoxUsesTheTrailingBlanks() {
    struct Case {
      const char* text;
      int cursor;
      const char* typed;
      const char* after;  // the text once typed goes in at the returned cursor; null: no room made
    };
    const Case cases[] = {
        {"LAYERED   ", 10, "X", "LAYEREDX  "},  // after the blanks: right after the name
        {"LAYERED   ", 3, "X", "LAYXERED  "},
        {"LAYERED   ", 7, "XYZ", "LAYEREDXYZ"},
        {"LAYERED   ", 7, "XYZW", "LAYEREDXYZW"},  // more than the blanks: the box then refuses it
        {"AB CD     ", 2, "X", "ABX CD    "},  // blanks inside the name stay
        {"ABCDEFGHIJ", 4, "X", nullptr},        // no blank to give up
        {"LAYERED  ", 9, "X", nullptr},         // not full: typed as usual
        {"LAYERED   ", 10, "\x7f", nullptr},    // not a printable character
    };
    for (const Case& c : cases) {
      QString text = c.text;
      int cursor = c.cursor;
      const bool room = MakeRoomForTyping(text, cursor, 10, QString::fromLatin1(c.typed));
      QCOMPARE(room, c.after != nullptr);
      if (room) QCOMPARE(text.insert(cursor, QString::fromLatin1(c.typed)), QString(c.after));
    }
    // In a real box: typed at the end of a padded name, the characters follow the name, and the
    // box tells of one edit per character as usual.
    QLineEdit box;
    box.setMaxLength(10);
    LetTypingUseTrailingBlanks(&box, 10);
    box.setText("PIANO     ");
    int edits = 0;
    connect(&box, &QLineEdit::textEdited, &box, [&edits] { ++edits; });
    box.setCursorPosition(10);
    QTest::keyClicks(&box, " 2");
    QCOMPARE(box.text(), QString("PIANO 2   "));
    QCOMPARE(edits, 2);
    box.setCursorPosition(0);
    QTest::keyClicks(&box, "GRAND");
    QCOMPARE(box.text(), QString("GRAPIANO 2"));  // the trailing blanks given up, then refused
  }

  void toolbarIconsAreDrawn() {
    for (const char* key : {"programs", "combis", "multi", "drumkit", "openF", "saveF", "dumpin", "dumpout", "effect",
                            "globals", "midiset", "joystick", "piano"}) {
      const QImage image = ToolIcon(key).pixmap(24, 24).toImage();
      int painted = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) painted += qAlpha(image.pixel(x, y)) > 0;
      QVERIFY2(painted > 40, key);
    }
    QVERIFY(ToolIcon("openF").pixmap(24, 24).toImage() != ToolIcon("saveF").pixmap(24, 24).toImage());
  }

  void lazyStyleReadsAStandardIconOnceWhenItIsFirstDrawn() {
    LazyIconStyle style(QStyleFactory::create("Fusion"));
    QStyleOption plain;
    plain.direction = Qt::RightToLeft;  // kept for the later read
    const QIcon icon = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &plain);
    const QIcon copy = icon;
    QCOMPARE(style.LoadedIcons(), 0);
    QVERIFY(!icon.isNull());
    QCOMPARE(style.LoadedIcons(), 1);
    const QImage expected =
        style.baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &plain).pixmap(16, 16).toImage();
    QVERIFY(!expected.isNull());
    QCOMPARE(icon.pixmap(16, 16).toImage(), expected);
    QCOMPARE(copy.pixmap(16, 16).toImage(), expected);
    QCOMPARE(style.LoadedIcons(), 1);
    // The right-to-left arrow is not the left-to-right one: the option was not lost.
    const QImage leftToRight =
        style.baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16, 16).toImage();
    QVERIFY(leftToRight != expected);
  }
};

}  // namespace tb

QTEST_MAIN(tb::GuiWidgetsTest)
#include "gui_widgets_test.moc"
