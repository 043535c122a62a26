// The file list and the patch view as the main window opens them: built on first open, the
// all-data list read from its file, a listed image loaded into the store.
#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <fstream>

#include "app/app_wiring.h"
#include "app/librarian_wiring.h"
#include "app/main_menus.h"
#include "app/main_window.h"
#include "files/qt/file_list_window.h"
#include "library/qt/librarian_window.h"
#include "patchview/qt/patch_view_window.h"

namespace tb {

namespace fs = std::filesystem;

// The test object and its temporary folder live through both slots. The second slot works in its
// own subfolder, so its Session reads none of the list files the first slot writes.
class FileListWiringTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_tmp;

 private slots:
  void fileListAndPatchViewOpenFromTheMainWindow() {
    const fs::path dir = fs::path(m_tmp.path().toStdString());
    // An all-data image whose first program of bank A is named LISTED.
    Session source;
    Bytes program = MakeInitProgram();
    SetRecordName(program, "LISTED");
    // A bank of 100 init programs with slot 0 replaced, so that the name can be found again after
    // the image is loaded.
    Bank bank(100, MakeInitProgram());
    bank[0] = program;
    source.store.ReplaceProgramBank(kBankA, bank);
    const Bytes image = source.store.BuildAllDataImage();
    const fs::path imagePath = dir / "kept.03w";
    std::ofstream(imagePath, std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                                     static_cast<std::streamsize>(image.size()));
    const std::string missing = (dir / "gone.03w").string();
    // all_lib.ini holds one path per line, each ended by CRLF: first the real image, then a path
    // that does not exist, so that both a load and a failed load can be tried.
    std::ofstream(dir / "all_lib.ini", std::ios::binary) << imagePath.string() << "\r\n" << missing << "\r\n";

    Session session(dir);
    MainWindow window(session);
    AppWiring wiring(session, window);
    QStringList reports;
    window.SetReporter([&reports](const QString& t) { reports << t; });
    window.RunStartup();
    window.show();
    // Start-up builds neither window; each appears only once its menu action fires.
    QVERIFY(!window.findChild<FileL*>("FileL"));
    QVERIFY(!window.findChild<PatchView*>("PatchView"));

    window.Menus().fileList->trigger();
    auto* fileList = window.findChild<FileL*>("FileL");
    QVERIFY(fileList);
    QVERIFY(fileList->isVisible());
    auto* list = fileList->findChild<QListWidget*>("List1");
    QCOMPARE(list->count(), 2);
    list->setCurrentRow(0);
    fileList->findChild<QPushButton*>("cmdLoad")->click();
    // The first 10 bytes of the program are compared as its name, padded with blanks to 10
    // characters.
    QCOMPARE(std::string(session.store.ProgramAt(kBankA, 0).begin(), session.store.ProgramAt(kBankA, 0).begin() + 10),
             std::string("LISTED    "));
    QCOMPARE(window.StatusText(kStatMain), " Loaded - " + QString::fromStdString(imagePath.string()) + " - All Data");

    list->setCurrentRow(1);
    fileList->findChild<QPushButton*>("cmdLoad")->click();
    // Loading the missing entry reports it through the reporter. It also drops the entry from
    // session.AllFileList, which leaves only the image path.
    QCOMPARE(reports, QStringList{"Can't Find\n" + QString::fromStdString(missing)});
    QCOMPARE(session.AllFileList, std::vector<std::string>{imagePath.string()});

    window.Menus().patchView->trigger();
    auto* view = window.findChild<PatchView*>("PatchView");
    QVERIFY(view);
    QVERIFY(view->isVisible());
    // This button makes the view list program bank A. The line for slot 00 shows the name loaded
    // from the image.
    view->findChild<QPushButton*>("SSCommand1_0")->click();
    QVERIFY(view->Text().startsWith("Program Bank A\n\n00  LISTED    \n"));

    // The list is kept at shutdown.
    window.close();
    std::ifstream in(dir / "all_lib.ini", std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Shutdown writes the list back as it now stands: the missing path is gone, and CRLF follows
    // the remaining entry.
    QCOMPARE(kept, imagePath.string() + "\r\n");
  }

  // The librarian's "03W File List" item opens the same FileL window, filled this time from
  // pr_lib.ini. Loading its entry puts the file's single program into the program library.
  void librarianListsLoadIntoTheirLibraryAndShowInThePatchView() {
    const fs::path dir = fs::path(m_tmp.path().toStdString()) / "librarian";
    fs::create_directories(dir);
    Bytes program = MakeInitProgram();
    SetRecordName(program, "LIBPROG");
    const fs::path library = dir / "mine.3pl";
    std::ofstream(library, std::ios::binary).write(reinterpret_cast<const char*>(program.data()),
                                                   static_cast<std::streamsize>(program.size()));
    std::ofstream(dir / "pr_lib.ini", std::ios::binary) << library.string() << "\r\n";

    Session session(dir);
    MainWindow window(session);
    AppWiring wiring(session, window);
    window.RunStartup();
    window.show();
    wiring.Librarians().Show(0);
    LibrarianWindow* librarian = wiring.Librarians().Window(LibraryKind::Program);
    QAction* fileListItem = nullptr;
    // The librarian's actions are looked up by caption, and the last match is kept.
    for (QAction* a : librarian->findChildren<QAction*>())
      if (a->text() == "03W File List") fileListItem = a;
    QVERIFY(fileListItem);
    fileListItem->trigger();
    auto* fileList = window.findChild<FileL*>("FileL");
    QVERIFY(fileList);
    auto* list = fileList->findChild<QListWidget*>("List1");
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QString::fromStdString(library.string()));
    list->setCurrentRow(0);
    fileList->findChild<QPushButton*>("cmdLoad")->click();
    // The library now holds exactly one entry, byte for byte the program written to mine.3pl.
    QCOMPARE(wiring.Librarians().Library(LibraryKind::Program).Entries().Entries(), std::vector<Bytes>{program});

    for (QAction* a : librarian->findChildren<QAction*>())
      if (a->text() == "&Display In Patch View") a->trigger();
    auto* view = window.findChild<PatchView*>("PatchView");
    QVERIFY(view);
    QVERIFY(view->isVisible());
    // The patch view heads its text with the librarian's window title. It then lists each library
    // entry by index and padded name.
    QCOMPARE(view->Text(), librarian->windowTitle() + "\n\n00  LIBPROG   \n");
    window.close();
  }
};

}  // namespace tb

QTEST_MAIN(tb::FileListWiringTest)
#include "file_list_wiring_test.moc"
