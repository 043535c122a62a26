// The librarian windows driven through their widgets, wired into the program as main wires them.
#include <QAction>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>

#include "app/app_wiring.h"
#include "app/bank_list_widget.h"
#include "app/librarian_wiring.h"
#include "app/main_window.h"
#include "core/record_drag.h"
#include "core/sysex_messages.h"
#include "files/file_io.h"
#include "library/qt/librarian_window.h"
#include "library/qt/library_grid_view.h"
#include "library/qt/library_table_model.h"
#include "midi/recording_output.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

struct Wired {
  explicit Wired(const fs::path& dataDir) : session(dataDir), window(session), wiring(session, window) {
    window.SetReporter([this](const QString& t) { reports << t; });
    window.RunStartup();
    session.SetOutput(&out);
  }
  LibrarianWindow* Open(int kind) {
    window.Links().showLibrarian(kind);
    auto* w = wiring.Librarians().Window(static_cast<LibraryKind>(kind));
    // Dialogs answered by the test.
    LibrarianDialogs d;
    d.chooseFile = [this](QWidget*, bool save, const QString& title, const QString&, const QString&) {
      asked << QString(save ? "save:" : "open:") + title;
      return nextFile;
    };
    d.askSave = [this](QWidget*, const QString&, const QString& text, bool) {
      questions << text;
      return answer;
    };
    d.tell = [this](QWidget*, const QString& text) { told << text; };
    w->SetDialogs(d);
    return w;
  }
  Session session;
  MainWindow window;
  AppWiring wiring;
  RecordingOutput out;
  QStringList reports, asked, questions, told;
  QString nextFile;
  LibrarianDialogs::Answer answer = LibrarianDialogs::Answer::Cancel;
};

void Drop(QWidget* target, QMimeData* mime) {
  const QPoint at(10, 10);
  QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, {});
  QApplication::sendEvent(target, &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, {});
  QApplication::sendEvent(target, &drop);
}

Bytes Named(const char* name, Byte body) {
  Bytes r(kProgramRecordSize, body);
  SetRecordName(r, name);
  return r;
}

}  // namespace

class LibrarianWindowTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_tmp;
  fs::path Dir(const char* name) {
    const fs::path d = fs::path(m_tmp.path().toStdString()) / name;
    fs::create_directories(d);
    return d;
  }

 private slots:
  void aBankLineDraggedIntoTheLibraryIsSavedAsItsRecord() {
    const fs::path dir = Dir("drag");
    Wired w(dir);
    Bytes record = MakeInitProgram();
    SetRecordName(record, "DRAGGED");
    record[100] = 0x5A;
    w.session.store.ReplaceProgramAt(kBankA, 7, record);
    w.window.BankclickNull(kBankA);
    w.window.ProgList()->SelectQuietly(7);

    LibrarianWindow* lib = w.Open(0);
    QCOMPARE(lib->objectName(), QString("Lib_PR"));
    QVERIFY(lib->isVisible());
    std::unique_ptr<QMimeData> mime(w.window.ProgList()->DragMime());
    QVERIFY(mime->hasFormat(kProgramRecordsMime));
    Drop(lib->libraryGrid()->viewport(), mime.get());
    QCOMPARE(lib->libraryModel()->rowCount(), 1);
    QCOMPARE(lib->libraryModel()->index(0, 1).data().toString(), QString("DRAGGED"));

    // Dragged out again by its name, the row carries the same record.
    std::unique_ptr<QMimeData> out(lib->libraryModel()->mimeData({lib->libraryModel()->index(0, 1)}));
    QVERIFY(out && out->data(kProgramRecordsMime) ==
                       QByteArray(reinterpret_cast<const char*>(record.data()), static_cast<qsizetype>(record.size())));

    const fs::path file = dir / "dragged.3pl";
    w.nextFile = QString::fromStdString(file.string());
    QVERIFY(lib->Save());
    QCOMPARE(w.asked, QStringList{"save:Save Program Library"});
    const Bytes saved = ReadFileBytes(file).data.value_or(Bytes{});
    QCOMPARE(saved.size(), std::size_t{172});
    QVERIFY(saved == record);
    QCOMPARE(lib->windowTitle(), QString::fromStdString("Program Library - " + file.string()));

    // Closed and opened again: the same entries.
    lib->close();
    QVERIFY(!lib->isVisible());
    w.window.Links().showLibrarian(0);
    QCOMPARE(lib->libraryModel()->rowCount(), 1);

    // A drop of something that is not whole programs adds nothing and says so.
    QMimeData bad;
    bad.setData(kProgramRecordsMime, QByteArray(171, 'x'));
    Drop(lib->libraryGrid()->viewport(), &bad);
    QCOMPARE(lib->libraryModel()->rowCount(), 1);
    QCOMPARE(w.told, QStringList{"No Programs Loaded!"});
  }

  void theSourceLabelAddsTheWholeBankBeforeTheCurrentRowAndNumbersSwap() {
    Wired w(Dir("label"));
    LibrarianWindow* lib = w.Open(0);
    Librarian& l = lib->library();
    for (const char* n : {"one", "two", "three", "four", "five", "six", "seven", "eight"})
      l.Entries().Append(Named(n, 1));
    lib->RefreshGrids();
    lib->libraryGrid()->setCurrentIndex(lib->libraryModel()->index(1, 1));
    // The label's payload: the 100 programs of bank A.
    QMimeData all;
    all.setData(kProgramRecordsMime, QByteArray(reinterpret_cast<const char*>(l.Source().Data().data()),
                                                static_cast<qsizetype>(l.Source().Data().size())));
    Drop(lib->libraryGrid()->viewport(), &all);
    QCOMPARE(lib->libraryModel()->rowCount(), 108);
    QCOMPARE(lib->libraryModel()->index(0, 1).data().toString().trimmed(), QString("one"));
    QCOMPARE(lib->libraryModel()->index(1, 1).data().toString(), QString("INIT PROG"));
    QCOMPARE(lib->libraryModel()->index(101, 1).data().toString().trimmed(), QString("two"));
    QCOMPARE(lib->libraryGrid()->currentIndex().row(), 101);

    // Pressing on number 2 and releasing on number 7 exchanges entries 2 and 7.
    lib->show();
    QVERIFY(QTest::qWaitForWindowExposed(lib));
    l.Entries().Remove(1, 100);
    lib->RefreshGrids();
    LibraryGridView* grid = lib->libraryGrid();
    const QPoint from = grid->visualRect(lib->libraryModel()->index(1, 0)).center();
    const QPoint to = grid->visualRect(lib->libraryModel()->index(6, 0)).center();
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, grid->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(grid->viewport(), &move);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, to);
    QCOMPARE(lib->libraryModel()->index(1, 1).data().toString().trimmed(), QString("seven"));
    QCOMPARE(lib->libraryModel()->index(6, 1).data().toString().trimmed(), QString("two"));
    // Releasing on the same number changes nothing.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, from);
    QCOMPARE(lib->libraryModel()->index(1, 1).data().toString().trimmed(), QString("seven"));
  }

  void theSaveQuestionCanCancelTheCommand() {
    Wired w(Dir("question"));
    LibrarianWindow* lib = w.Open(0);
    lib->PasteAdd(Named("kept", 3));
    QVERIFY(lib->library().Entries().Changed());
    w.answer = LibrarianDialogs::Answer::Cancel;
    lib->NewLibrary();
    QCOMPARE(w.questions, QStringList{"Save? Program Library"});
    QCOMPARE(lib->libraryModel()->rowCount(), 1);
    // Save, but the save dialog is cancelled: the command stops too.
    w.answer = LibrarianDialogs::Answer::Save;
    w.nextFile.clear();
    lib->NewLibrary();
    QCOMPARE(lib->libraryModel()->rowCount(), 1);
    w.answer = LibrarianDialogs::Answer::DontSave;
    lib->NewLibrary();
    QCOMPARE(lib->libraryModel()->rowCount(), 0);
    // An unchanged library is replaced without a question.
    w.questions.clear();
    lib->NewLibrary();
    QVERIFY(w.questions.isEmpty());
  }

  void theFilterAndFindDuplicatesWorkOnTheGrid() {
    Wired w(Dir("filter"));
    LibrarianWindow* lib = w.Open(0);
    for (const auto& [n, body] : std::vector<std::pair<const char*, Byte>>{
             {"Piano 1", 1}, {"Strings", 2}, {"E.PIANO", 1}, {"Pad", 3}})
      lib->library().Entries().Append(Named(n, body));
    lib->RefreshGrids();
    QTest::keyClicks(lib->filterBox(), "pia");
    QCOMPARE(lib->libraryModel()->rowCount(), 2);
    QCOMPARE(lib->libraryModel()->index(1, 1).data().toString().trimmed(), QString("E.PIANO"));
    QCOMPARE(lib->libraryModel()->index(1, 0).data().toLongLong(), 2);  // its own position
    lib->filterBox()->clear();
    QCOMPARE(lib->libraryModel()->rowCount(), 4);

    lib->FindDuplicates();
    auto* model = lib->libraryModel();
    QVERIFY(model->index(0, 1).data(Qt::BackgroundRole).isValid());
    QVERIFY(!model->index(1, 1).data(Qt::BackgroundRole).isValid());
    QVERIFY(model->index(2, 1).data(Qt::BackgroundRole).isValid());
    QVERIFY(!model->index(3, 1).data(Qt::BackgroundRole).isValid());
  }

  void withTheSourceGridFocusedOnlyCopyIsOffered() {
    Wired w(Dir("menus"));
    LibrarianWindow* lib = w.Open(0);
    lib->show();
    QVERIFY(QTest::qWaitForWindowExposed(lib));
    lib->activateWindow();
    lib->sourceGrid()->setFocus();
    lib->sourceGrid()->setCurrentIndex(lib->sourceModel()->index(3, 1));
    QTRY_VERIFY(lib->sourceGrid()->hasFocus());
    QMenu* edit = nullptr;
    for (QAction* a : lib->menuBar()->actions())
      if (a->text() == "&Edit") edit = a->menu();
    QVERIFY(edit);
    emit edit->aboutToShow();
    for (QAction* a : edit->actions()) {
      if (a->text() == "&Copy") QVERIFY(a->isEnabled());
      if (a->text() == "&Paste Add" || a->text() == "C&ut" || a->text() == "&Delete" || a->text() == "Sort")
        QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
    }
  }

  void aSendClickMakesTheEntryCurrentAndTheEffectLibraryOpensFromItsMenuItem() {
    Wired w(Dir("send"));
    LibrarianWindow* lib = w.Open(0);
    const Bytes entry = Named("SENT", 4);
    lib->PasteAdd(entry);
    lib->show();
    QVERIFY(QTest::qWaitForWindowExposed(lib));
    auto* grid = lib->libraryGrid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(lib->libraryModel()->index(0, 2)).center());
    QCOMPARE(w.session.store.CurrentProgram(), entry);
    QVERIFY(!w.out.sent.empty());
    QVERIFY(w.out.sent.back() == BuildProgramDump(0, entry));

    w.window.Links().showLibrarian(2);
    LibrarianWindow* fx = w.wiring.Librarians().Window(LibraryKind::Effect);
    QCOMPARE(fx->objectName(), QString("Lib_FX"));
    QCOMPARE(fx->windowTitle(), QString("Ai2 Effect Library Library"));
    QCOMPARE(fx->sourceModel()->rowCount(), 0);
  }
};

}  // namespace tb

QTEST_MAIN(tb::LibrarianWindowTest)
#include "librarian_window_test.moc"
