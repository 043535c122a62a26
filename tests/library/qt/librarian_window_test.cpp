// The librarian windows driven through their widgets, wired into the program as main wires them.
#include <QAction>
#include <QComboBox>
#include <QListView>
#include <QTreeView>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QFileSystemModel>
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

// A drop on a part of the window that takes no drops itself; whether the drag was accepted.
bool DropFile(QWidget* target, const QString& path) {
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(path)});
  const QPoint at(2, 2);
  QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
  QApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
  QApplication::sendEvent(target, &drop);
  return true;
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
  QVERIFY(!WriteFileAtomic(path, bytes).has_value());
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
    // The number column widened for the three-digit positions the drop brought.
    QVERIFY(lib->libraryGrid()->columnWidth(0) > lib->libraryGrid()->fontMetrics().horizontalAdvance("107"));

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
    // The note under the grid is whole, and goes when the library changes.
    auto* note = lib->findChild<QLabel*>("MarksLabel");
    QCOMPARE(note->text(), QString("2 entries in 1 group are alike apart from their names."));
    QVERIFY(note->height() >= note->heightForWidth(note->width()));
    lib->Sort();
    QVERIFY(note->text().isEmpty());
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
    emit edit->aboutToHide();

    // What the menu offered when it was last open does not hold the keys back: with the grid
    // focused and a record on the clipboard, Ctrl+V pastes.
    w.session.ProgramClipboard = w.session.store.ProgramAt(kBankA, 3);
    lib->libraryGrid()->setFocus();
    QTRY_VERIFY(lib->libraryGrid()->hasFocus());
    const std::size_t count = lib->library().Entries().Count();
    QTest::keyClick(lib->libraryGrid(), Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE(lib->library().Entries().Count(), count + 1);
  }

  void theCombinationWindowLoadsDroppedFilesOfItsFourEndingsOnly() {
    const fs::path dir = Dir("windowdrop");
    Wired w(dir);
    LibrarianWindow* cb = w.Open(1);
    QCOMPARE(cb->objectName(), QString("Lib_CB"));
    QWidget* label = cb->findChild<QWidget*>("Label1");
    QVERIFY(label);
    Bytes two;
    for (const char* n : {"FIRST", "SECOND"}) {
      Bytes r(kCombiRecordSize, 2);
      SetRecordName(r, n);
      two.insert(two.end(), r.begin(), r.end());
    }
    WriteBytes(dir / "two.05W", two);  // 256 bytes
    QVERIFY(DropFile(label, QString::fromStdString((dir / "two.05W").string())));
    QCOMPARE(cb->libraryModel()->rowCount(), 2);
    QCOMPARE(cb->libraryModel()->index(1, 1).data().toString().trimmed(), QString("SECOND"));
    QCOMPARE(cb->windowTitle(), QString::fromStdString("Combination Library - " + (dir / "two.05W").string()));
    QVERIFY(w.told.isEmpty());

    // Too short for one combination, and a file that is gone: told, and the library stays.
    WriteBytes(dir / "short.05a", Bytes(127, 1));
    QVERIFY(DropFile(label, QString::fromStdString((dir / "short.05a").string())));
    QCOMPARE(w.told, QStringList{"No Combinations Loaded!"});
    QVERIFY(DropFile(label, QString::fromStdString((dir / "gone.5cl").string())));
    QCOMPARE(w.told.size(), 2);
    QVERIFY(w.told[1].contains("gone.5cl"));
    QCOMPARE(cb->libraryModel()->rowCount(), 2);
    QCOMPARE(cb->windowTitle(), QString::fromStdString("Combination Library - " + (dir / "two.05W").string()));

    // Other endings are not taken by the window, nor by the program librarian at all.
    WriteBytes(dir / "one.3cl", Bytes(128, 3));
    QVERIFY(!DropFile(label, QString::fromStdString((dir / "one.3cl").string())));
    QCOMPARE(cb->libraryModel()->rowCount(), 2);
    LibrarianWindow* pr = w.Open(0);
    QVERIFY(!DropFile(pr->findChild<QWidget*>("Label1"), QString::fromStdString((dir / "two.05W").string())));
    QCOMPARE(pr->libraryModel()->rowCount(), 0);
  }

  void theDriveBoxOffersRootHomeAndMediaAndMovesTheLists() {
    // A home folder of the test's own, holding one combination library.
    const fs::path home = Dir("home");
    WriteBytes(home / "mine.3cl", Bytes(128, 1));
    const QByteArray realHome = qgetenv("HOME");
    qputenv("HOME", QByteArray::fromStdString(home.string()));
    Wired w(Dir("drives"));
    LibrarianWindow* cb = w.Open(1);
    qputenv("HOME", realHome);
    QComboBox* drives = cb->driveBox();
    QCOMPARE(drives->objectName(), QString("Drive1"));
    QCOMPARE(drives->itemText(0), QString("/"));
    const QString homeText = QString::fromStdString(home.string());
    const int homeAt = drives->findText(homeText);
    QVERIFY(homeAt > 0);
    for (int i = 0; i < drives->count(); ++i) {
      const QString t = drives->itemText(i);
      QVERIFY2(i == 0 || i == homeAt || t.startsWith("/media/") || t.startsWith("/mnt") || t.startsWith("/run/media/"),
               qPrintable(t));
    }
    auto choose = [drives](int i) {
      drives->setCurrentIndex(i);
      emit drives->activated(i);
    };
    choose(homeAt);
    QCOMPARE(cb->paneFolder(), homeText);
    auto* folders = static_cast<QFileSystemModel*>(cb->folderList()->model());
    QCOMPARE(folders->filePath(cb->folderList()->rootIndex()), homeText);
    auto* files = static_cast<QFileSystemModel*>(cb->fileList()->model());
    QCOMPARE(files->filePath(cb->fileList()->rootIndex()), homeText);
    QTRY_COMPARE(files->rowCount(cb->fileList()->rootIndex()), 1);
    QCOMPARE(files->index(0, 0, cb->fileList()->rootIndex()).data().toString(), QString("mine.3cl"));

    choose(0);
    QCOMPARE(cb->paneFolder(), QString("/"));
    QCOMPARE(folders->filePath(cb->folderList()->rootIndex()), QString("/"));
    // A drive that is gone: the lists stay and the box returns to their drive.
    drives->addItem("/mnt/no such drive");
    choose(drives->count() - 1);
    QCOMPARE(cb->paneFolder(), QString("/"));
    QCOMPARE(drives->currentText(), QString("/"));
  }

  void theLayoutRulesPlaceTheGridsAndSizeTheWindow() {
    // A font small enough for the columns' texts: the columns keep their widths in twips (a larger
    // font widens them, and the grids and the window follow).
    const QFont appFont = QApplication::font();
    QFont small = appFont;
    small.setPixelSize(9);
    QApplication::setFont(small);
    const auto restore = qScopeGuard([&] { QApplication::setFont(appFont); });
    Wired w(Dir("layout"));
    LibrarianWindow* pr = w.Open(0);
    QVERIFY(QTest::qWaitForWindowExposed(pr));
    // The rules speak of the outer size; tops are counted from the client area (below the menu).
    const QSize frame = pr->frameGeometry().size() - pr->size();
    auto outerWidth = [frame](QWidget* w) { return w->width() + frame.width(); };
    auto* bank = pr->findChild<QWidget*>("BkPanel");
    auto* pane = pr->findChild<QWidget*>("FilePanel");
    pr->resize(pr->width(), 500 - frame.height());  // 7500 twips outer
    QCOMPARE(pr->height() + frame.height(), 500);
    // Heights: the grid ends 1065 twips, the panel 1090 above the window's bottom, the source 30 above the panel.
    QCOMPARE(pr->libraryGrid()->geometry().bottom() + 1, 429);
    QCOMPARE(bank->geometry().bottom() + 1, 427);
    QCOMPARE(bank->geometry().top() - pr->sourceGrid()->geometry().bottom() - 1, 2);
    QCOMPARE(pane->geometry(), QRect(1, 0, 200, 429));
    // Widths (file pane 3000 twips): grid 2910 at 3220, source 2660 at 6350, window 9190.
    QCOMPARE(pr->libraryGrid()->geometry().left(), 215);
    QCOMPARE(pr->libraryGrid()->width(), 194);
    QCOMPARE(pr->sourceGrid()->geometry().left(), 423);
    QCOMPARE(pr->sourceGrid()->width(), 178);
    QCOMPARE(bank->geometry().left(), 423);
    QCOMPARE(outerWidth(pr), 613);
    // Without the file pane the grid starts at 15 twips and the window narrows to 5985.
    pr->ShowFiles(false);
    QCOMPARE(pr->libraryGrid()->geometry().left(), 1);
    QCOMPARE(pr->sourceGrid()->geometry().left(), 210);
    QCOMPARE(outerWidth(pr), 399);
    // Never lower than 2610 twips; the width is not the user's.
    pr->resize(900, 50);
    QCOMPARE(pr->height() + frame.height(), 174);
    QCOMPARE(outerWidth(pr), 399);

    // The effect librarian keeps the user's width; its grid ends 625 twips and the panel's width before
    // the window's right edge, and the panel starts 45 twips after the grid.
    w.window.Links().showLibrarian(2);
    LibrarianWindow* fx = w.wiring.Librarians().Window(LibraryKind::Effect);
    QVERIFY(QTest::qWaitForWindowExposed(fx));
    auto* fxBank = fx->findChild<QWidget*>("BkPanel");
    fx->resize(900 - frame.width(), 500 - frame.height());
    QCOMPARE(outerWidth(fx), 900);
    QCOMPARE(fx->libraryGrid()->geometry().left(), 1);
    QCOMPARE(fx->libraryGrid()->geometry().right() + 1 + fxBank->width(), 858);
    QCOMPARE(fxBank->geometry().left() - fx->libraryGrid()->geometry().right() - 1, 3);
    QCOMPARE(fx->sourceGrid()->geometry().left(), fxBank->geometry().left());
    fx->resize(100, 500);  // the description column keeps 2000 twips
    QCOMPARE(outerWidth(fx), 260 + fxBank->width());
  }

  void everyLibrarianShowsItsTextsWhole() {
    Wired w(Dir("whole"));
    for (int kind = 0; kind < 3; ++kind) {
      LibrarianWindow* lib = w.Open(kind);
      QVERIFY(QTest::qWaitForWindowExposed(lib));
      for (QLabel* l : lib->findChildren<QLabel*>()) {
        if (l->text().isEmpty() || !l->isVisible()) continue;
        const int needed = l->fontMetrics().horizontalAdvance(l->text()) + 2 * l->frameWidth();
        QVERIFY2(l->width() >= needed, qPrintable(lib->objectName() + "/" + l->objectName() + ": " + l->text()));
      }
      for (QPushButton* b : lib->findChildren<QPushButton*>())
        QVERIFY2(!b->isVisible() || b->width() >= b->fontMetrics().horizontalAdvance(b->text()) + 4,
                 qPrintable(b->objectName()));
      // The name filter's hint whole, beside its clear button (about as wide as the box is high),
      // over the library grid.
      QLineEdit* filter = lib->filterBox();
      QVERIFY2(filter->width() >= filter->fontMetrics().horizontalAdvance(filter->placeholderText()) + filter->height(),
               qPrintable(lib->objectName()));
      const QRect filterArea(filter->mapTo(lib->centralWidget(), QPoint(0, 0)), filter->size());
      QVERIFY2(filterArea.right() <= lib->libraryGrid()->geometry().right() &&
                   filterArea.bottom() < lib->libraryGrid()->geometry().top(),
               qPrintable(lib->objectName()));
      for (QWidget* part : {static_cast<QWidget*>(lib->libraryGrid()), static_cast<QWidget*>(lib->sourceGrid())})
        QVERIFY2(lib->centralWidget()->rect().contains(part->geometry()), qPrintable(lib->objectName()));
      if (const QString dir = qEnvironmentVariable("TB_SCREENSHOT_DIR"); !dir.isEmpty())
        QVERIFY(lib->grab().save(QString("%1/%2.png").arg(dir, lib->objectName())));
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
