// The shared message and question boxes and the drawn pictures.
#include <QLabel>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTimer>
#include <QtTest>

#include "gui/lazy_icon_style.h"
#include "gui/message_box.h"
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
