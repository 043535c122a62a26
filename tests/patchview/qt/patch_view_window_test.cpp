// The patch view driven through its buttons and menu; printing goes to a PDF whose text is read
// back with pdftotext.
#include <QAction>
#include <QApplication>
#include <QLibrary>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "patchview/qt/patch_view_window.h"
#include "patchview/qt/print_service.h"

using namespace tb;

namespace {
Bytes Named(Bytes record, const std::string& name) {
  std::copy(name.begin(), name.end(), record.begin());
  return record;
}

// Closes the next modal window once it shows and keeps its title and, for a message box, its text.
struct ModalCloser {
  QString title;
  QString text;
  void Arm() {
    QTimer::singleShot(50, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return Arm();
      title = modal->windowTitle();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) text = box->text();
      modal->close();
    });
  }
};

// The print module built beside the program.
std::unique_ptr<PrintService> LoadBuiltModule() {
  QLibrary library(TB_PRINT_MODULE_FILE);
  const auto create = reinterpret_cast<CreatePrintServiceFn>(library.resolve(kCreatePrintServiceSymbol));
  return std::unique_ptr<PrintService>(create ? create() : nullptr);
}
}  // namespace

class PatchViewTest : public QObject {
  Q_OBJECT

 private slots:
  void buttonsShowTheirListings() {
    Session session;
    session.store.ReplaceProgramBank(kBankC, Bank(100, Named(MakeInitProgram(), std::string("Pad\0Name  ", 10))));
    PatchView view(session);
    QCOMPARE(view.windowTitle(), QString("Patch View"));
    QVERIFY(view.Text().isEmpty());
    QCOMPARE(view.findChildren<QPushButton*>().size(), 10);
    QVERIFY(!view.findChild<QPushButton*>("SSCommand1_1"));
    QVERIFY(!view.findChild<QAction*>("mnuFont")->isVisible());

    view.findChild<QPushButton*>("SSCommand1_2")->click();
    QCOMPARE(view.windowTitle(), QString("Patch View - Program Bank C"));
    QCOMPARE(view.Tag(), QString("Program Bank C"));
    const QStringList lines = view.Text().split('\n');
    QCOMPARE(lines.size(), 103);  // the last line ends too
    QCOMPARE(lines.mid(0, 3), (QStringList{"Program Bank C", "", "00  Pad Name  "}));
    QCOMPARE(lines[101], QString("99  Pad Name  "));

    view.findChild<QPushButton*>("SSCommand1_11")->click();
    QCOMPARE(view.windowTitle(), QString("Patch View - Drum Kit B2"));
    QCOMPARE(view.Text(), QString("Drum Kit B2\n\n"));
  }

  void librariesAreShownAtOnce() {
    Session session;
    PatchView view(session);
    Bytes fx(109, 'd');
    std::copy_n("FXP: 03  Hall", 13, fx.begin());
    view.showMinimized();
    view.DisplayLibrary('F', "Ai2 Effect Library - /x.kfx", {fx, fx});
    QVERIFY(view.isVisible());
    QVERIFY(!view.isMinimized());
    QCOMPARE(view.windowTitle(), QString("Patch View - Ai2 Effect Library - /x.kfx"));
    const QStringList lines = view.Text().split('\n');
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[2], "00  FXP: 03  Hall" + QString(67, 'd'));
    // Names hold one byte per character, paths are UTF-8: both show as they are meant.
    view.DisplayLibrary('P', "Program Library - /M\xC3\xBCll/x.3pl", {Named(MakeInitProgram(), "Caf\xE9 Pno  ")});
    QCOMPARE(view.windowTitle(), QString::fromUtf8("Patch View - Program Library - /M\u00fcll/x.3pl"));
    QCOMPARE(view.Text().split('\n')[2], QString::fromUtf8("00  Caf\u00e9 Pno  "));
    view.DisplayLibrary('Q', "Other", {fx});
    QCOMPARE(view.Text(), QString("Other\n\n"));
  }

  void printWritesTheListingToAPdf() {
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) QFAIL("pdftotext is missing: scripts/install-deps.sh installs poppler-utils");
    QTemporaryDir tmp;
    Session session;
    session.store.ReplaceCombiBank(kBankD, Bank(100, Named(MakeInitCombi(), "Strings D ")));
    PatchView view(session);
    const QString pdf = tmp.filePath("listing.pdf");
    view.SetPdfOutput(pdf);
    view.findChild<QPushButton*>("SSCommand1_7")->click();
    // What the user typed into the listing is printed too.
    view.findChild<QPlainTextEdit*>("Text1")->appendPlainText("typed note");
    view.findChild<QAction*>("mnuPrint")->trigger();
    QVERIFY(QFileInfo(pdf).size() > 0);

    QProcess extract;
    extract.start(pdftotext, {"-layout", pdf, "-"});
    QVERIFY(extract.waitForFinished());
    QCOMPARE(extract.exitCode(), 0);
    const QString text = QString::fromUtf8(extract.readAllStandardOutput());
    QVERIFY2(text.contains("Combination Bank D"), qPrintable(text.left(200)));
    QVERIFY(text.contains(QRegularExpression("\\b00\\s+Strings D")));
    QVERIFY(text.contains(QRegularExpression("\\b99\\s+Strings D")));
    QVERIFY(text.contains("typed note"));
  }

  // Without its module, asking for a printer says why and changes nothing; with it, the platform's
  // page set-up opens.
  void printerSetUpComesFromThePrintModule() {
    Session session;
    PatchView view(session);
    int loads = 0;
    view.SetPrintServiceLoader([&loads](QString& why) -> std::unique_ptr<PrintService> {
      ++loads;
      why = "the print module tonebench-print.so is not installed beside the program";
      return nullptr;
    });
    ModalCloser closer;
    closer.Arm();
    view.findChild<QAction*>("mnuPrintSetup")->trigger();
    QCOMPARE(closer.text,
             QString("Printing is not available: the print module tonebench-print.so is not installed beside the program."));

    view.SetPrintServiceLoader([&loads](QString&) {
      ++loads;
      return LoadBuiltModule();
    });
    ModalCloser setup;
    setup.Arm();
    view.findChild<QAction*>("mnuPrintSetup")->trigger();
    QVERIFY(!setup.title.isEmpty());
    QVERIFY(setup.text.isEmpty());  // a page set-up dialog, not a message
    // The printer is kept for the next print or set-up: the module is asked once.
    ModalCloser again;
    again.Arm();
    view.findChild<QAction*>("mnuPrintSetup")->trigger();
    QCOMPARE(loads, 2);
  }

  // With TB_SCREENSHOT_DIR set, the window is saved there as a picture.
  void screenshot() {
    const QString dir = qEnvironmentVariable("TB_SCREENSHOT_DIR");
    if (dir.isEmpty()) QSKIP("TB_SCREENSHOT_DIR not set");
    Session session;
    PatchView view(session);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.findChild<QPushButton*>("SSCommand1_8")->click();
    QVERIFY(view.grab().save(dir + "/PatchView.png"));
  }
};

QTEST_MAIN(PatchViewTest)
#include "patch_view_window_test.moc"
