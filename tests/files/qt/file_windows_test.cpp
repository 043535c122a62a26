// The file list and search windows driven through their widgets: loading and dropping entries,
// a search on the worker thread that the user can cancel while a folder blocks, adding found files.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <QDir>
#include <QFileSystemModel>
#include <QTreeView>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/session.h"
#include "files/file_search.h"
#include "files/qt/file_list_window.h"
#include "files/qt/seek_window.h"

using namespace tb;
namespace fs = std::filesystem;

namespace {
// A reader whose folder named "slow" does not answer until released.
class GateReader : public DiskDirectoryReader {
 public:
  // Set inside a const List call on the search thread, so it is mutable and atomic; the GUI thread
  // polls it to learn that the walk has reached "slow".
  mutable std::atomic<bool> entered{false};
  // Read by the busy loop in List on the search thread and set by the test on the GUI thread;
  // until it is true, the call for "slow" does not return.
  std::atomic<bool> release{false};
  // A folder named "slow" spins on yield until release is set, "locked" yields nullopt, which the
  // search counts as a folder it could not read, and every other folder is listed from disk.
  std::optional<std::vector<DirEntry>> List(const fs::path& folder) const override {
    if (folder.filename() == "slow") {
      entered = true;
      while (!release) std::this_thread::yield();
    }
    if (folder.filename() == "locked") return std::nullopt;
    return DiskDirectoryReader::List(folder);
  }
};

// Gathers the text of every row in order, so that a widget's contents can be compared as a whole
// with QCOMPARE.
QStringList Items(QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}
}  // namespace

class FileWindowsTest : public QObject {
  Q_OBJECT

 private:
  // One folder serves every test function, so files written by one test are still there for the
  // next; it is removed when the test object is destroyed.
  QTemporaryDir m_tmp;
  std::unique_ptr<Session> session;
  std::unique_ptr<RememberedLists> lists;
  std::unique_ptr<FileListModel> model;
  std::unique_ptr<SeekModel> seekModel;
  QStringList reports;

  fs::path Dir() const { return fs::path(m_tmp.path().toStdString()); }
  // Builds the absolute path of a name inside the temporary folder, in the form the windows show
  // their entries.
  QString P(const char* relative) const { return QString::fromStdString((Dir() / relative).string()); }
  // Creates any missing parent folders, then writes size bytes of 'x'; the size matters because
  // loading judges a file by its length.
  void Touch(const char* relative, std::size_t size = 1) {
    fs::create_directories((Dir() / relative).parent_path());
    std::ofstream(Dir() / relative, std::ios::binary) << std::string(size, 'x');
  }

 private slots:
  // Runs before each test function; each object is built on the one before it by reference, so
  // they must be created in this order, and reports starts empty.
  void init() {
    session = std::make_unique<Session>(Dir());
    lists = std::make_unique<RememberedLists>(*session);
    model = std::make_unique<FileListModel>(*lists);
    seekModel = std::make_unique<SeekModel>(*lists);
    reports.clear();
  }

  void loadRemovesMissingEntriesAndHandsTheOthersOver() {
    Touch("short.3pl", 79);
    Touch("good.3pl", 172);
    std::vector<std::string> loaded;
    // Records each path handed over for Program entries and reports success.
    model->SetLoader(RememberedKind::Program, [&loaded](const fs::path& p) {
      loaded.push_back(p.string());
      return true;
    });
    // short.3pl exists but at 79 bytes is too short, good.3pl has a loadable length, and a.3pl and
    // b.3pl are not on disk at all.
    lists->List(RememberedKind::Program) = {P("short.3pl").toStdString(), P("good.3pl").toStdString(),
                                     P("a.3pl").toStdString(), P("b.3pl").toStdString()};
    FileL window(*model, *seekModel);
    // Collects the text of every message the window reports.
    window.SetReporter([this](const QString& t) { reports << t; });
    window.SetTag(RememberedKind::Program);
    window.show();
    auto* list = window.findChild<QListWidget*>("List1");
    auto* load = window.findChild<QPushButton*>("cmdLoad");
    QCOMPARE(window.windowTitle(), QString("File List"));
    QCOMPARE(list->count(), 4);
    // No row is current yet, so Load cannot act.
    QVERIFY(!load->isEnabled());

    list->setCurrentRow(0);
    QVERIFY(load->isEnabled());
    // The first entry is too short, so Load reports it as not found and drops it from the list.
    load->click();
    QCOMPARE(reports, QStringList{"Can't Find\n" + P("short.3pl")});
    QCOMPARE(Items(list), (QStringList{P("good.3pl"), P("a.3pl"), P("b.3pl")}));

    // After the drop, good.3pl is row 0; loading it reaches the loader once and adds no report.
    list->setCurrentRow(0);
    load->click();
    QCOMPARE(loaded, std::vector<std::string>{P("good.3pl").toStdString()});
    QCOMPARE(reports.size(), 1);

    // Delete drops every selected entry from the remembered list.
    list->setCurrentRow(1);
    // Rows 1 and 2 are a.3pl and b.3pl; both are selected before Delete.
    list->item(2)->setSelected(true);
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(Items(list), QStringList{P("good.3pl")});
    // The removal reaches the remembered list itself, not only the widget.
    QCOMPARE(lists->List(RememberedKind::Program), std::vector<std::string>{P("good.3pl").toStdString()});
  }

  void searchRunsBesideTheWindowAndCancelKeepsWhatWasFound() {
    Touch("tree/a/one.3pl");
    Touch("tree/slow/two.3pl");
    // The upper-case ".3PL" still matches the "*.3pl" pattern, while the ".3cl" file must not be
    // found.
    Touch("tree/z/three.3PL");
    Touch("tree/z/other.3cl");
    // An empty folder that the gate reader refuses to list.
    fs::create_directories(Dir() / "tree/locked");
    GateReader reader;
    WinSeek seek(*seekModel);
    seek.SetReader(&reader);
    // The first criterion for Program is "*.3pl Program Library ", which becomes the window title
    // after "Find: ".
    seek.Setup(RememberedKind::Program, FileListModel::SearchCriteria(RememberedKind::Program));
    seek.SetDirectory(P("tree"));
    seek.show();
    QCOMPARE(seek.windowTitle(), QString("Find: *.3pl Program Library "));
    auto* search = seek.findChild<QPushButton*>("cmdSearch");
    auto* exit = seek.findChild<QPushButton*>("cmdExit");
    auto* found = seek.findChild<QListWidget*>("lstFoundFiles");
    auto* status = seek.findChild<QLabel*>("StatusBar1");

    // Starting a search shows the results frame in place of the criteria and turns Exit into
    // Cancel.
    search->click();
    QVERIFY(seek.findChild<QWidget*>("fraResults")->isVisible());
    QVERIFY(!seek.findChild<QWidget*>("fraCriteria")->isVisible());
    QCOMPARE(exit->text(), QString("Cancel"));
    // The walk waits in "slow" while the window goes on answering: "z" was walked before it.
    QTRY_VERIFY(reader.entered.load());
    QTRY_COMPARE(Items(found), QStringList{P("tree/z/three.3PL")});
    QTRY_VERIFY(status->text().startsWith(" Searching...... "));
    // Cancel clears the status at once, even though the search thread is still blocked inside
    // "slow".
    exit->click();
    QVERIFY(status->text().isEmpty());
    // Lets the blocked List call return; the cancelled search then ends without adding two.3pl, as
    // the next checks show.
    reader.release = true;
    QTRY_VERIFY(!seek.Searching());
    QCOMPARE(Items(found), QStringList{P("tree/z/three.3PL")});
    QCOMPARE(seek.findChild<QLabel*>("lblCount")->text(), QString("1"));
    // The count text from FoundStatus is followed by the cancel note; Search becomes Reset, Exit
    // is back, and the window stays open.
    QCOMPARE(status->text(), QString(" 1 Files Found. Search cancelled."));
    QCOMPARE(search->text(), QString("&Reset"));
    QCOMPARE(exit->text(), QString("E&xit"));
    QVERIFY(seek.isVisible());

    // Reset, then a whole walk: the unreadable folder is counted, every file found.
    search->click();
    // Reset empties the results and shows the criteria frame again.
    QCOMPARE(found->count(), 0);
    QVERIFY(seek.findChild<QWidget*>("fraCriteria")->isVisible());
    seek.SetDirectory(P("tree"));
    search->click();
    // Blocks until the search thread is done; release is still set, so "slow" no longer holds the
    // walk.
    seek.WaitForSearch();
    QCOMPARE(Items(found), (QStringList{P("tree/z/three.3PL"), P("tree/slow/two.3pl"), P("tree/a/one.3pl")}));
    // Three files are found, and the refused "locked" folder is counted as one that could not be
    // read.
    QCOMPARE(status->text(), QString(" 3 Files Found. 1 folder(s) could not be read."));
  }

  void searchOnlyOpensAHighlightedFolderAndAddFillsTheList() {
    Touch("base/sub/x.03w");
    Touch("base/sub/y.03w");
    // y.03w is already remembered, so only x.03w can be new when found files are added.
    lists->List(RememberedKind::AllData) = {P("base/sub/y.03w").toStdString()};
    FileL window(*model, *seekModel);
    window.SetTag(RememberedKind::AllData);
    window.show();
    // The search window belongs to the file list window, so an Add made in it shows up in that
    // window's list.
    WinSeek* seek = window.Seek();
    seek->Setup(RememberedKind::AllData, FileListModel::SearchCriteria(RememberedKind::AllData));
    seek->SetDirectory(P("base"));
    // Highlighting selects sub in the tree without opening it; the first Search click below only
    // opens that folder: Directory becomes sub, no search runs, the button keeps its "&Search"
    // text, and File1 lists the folder's files.
    seek->Highlight(P("base/sub"));
    auto* search = seek->findChild<QPushButton*>("cmdSearch");
    auto* add = seek->findChild<QPushButton*>("cmdAdd");
    search->click();
    QCOMPARE(seek->Directory(), P("base/sub"));
    QVERIFY(!seek->Searching());
    QCOMPARE(search->text(), QString("&Search"));
    QCOMPARE(Items(seek->findChild<QListWidget*>("File1")), (QStringList{"x.03w", "y.03w"}));

    // This second click searches the folder that is now open.
    search->click();
    seek->WaitForSearch();
    auto* found = seek->findChild<QListWidget*>("lstFoundFiles");
    QCOMPARE(found->count(), 2);
    // Add stays disabled until some found file is selected.
    QVERIFY(!add->isEnabled());
    found->selectAll();
    QVERIFY(add->isEnabled());
    add->click();
    // y was listed already; x is new and goes first. The file list shows it at once.
    QCOMPARE(lists->List(RememberedKind::AllData),
             (std::vector<std::string>{P("base/sub/x.03w").toStdString(), P("base/sub/y.03w").toStdString()}));
    QCOMPARE(Items(window.findChild<QListWidget*>("List1")), (QStringList{P("base/sub/x.03w"), P("base/sub/y.03w")}));
  }

  // With TB_SCREENSHOT_DIR set, each window is saved there as a picture.
  void screenshots() {
    // The test is skipped unless the variable names a folder for the pictures.
    const QString dir = qEnvironmentVariable("TB_SCREENSHOT_DIR");
    if (dir.isEmpty()) QSKIP("TB_SCREENSHOT_DIR not set");
    Touch("shots/Library/strings.3pl", 172);
    Touch("shots/Library/pads and keys with a rather long file name.3pl", 172);
    lists->List(RememberedKind::Program) = {P("shots/Library/strings.3pl").toStdString(),
                                     P("shots/Library/pads and keys with a rather long file name.3pl").toStdString()};
    FileL window(*model, *seekModel);
    window.SetTag(RememberedKind::Program);
    window.show();
    // Waits until the window is on screen so that grab captures a painted window.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.grab().save(dir + "/FileL.png"));
    WinSeek* seek = window.Seek();
    seek->Setup(RememberedKind::Program, FileListModel::SearchCriteria(RememberedKind::Program));
    seek->SetDirectory(P("shots/Library"));
    seek->show();
    QVERIFY(QTest::qWaitForWindowExposed(seek));
    // The folder tree fills from its own thread; the current folder shows once its parents have.
    auto* tree = seek->findChild<QTreeView*>("Dir1");
    QVERIFY(tree);
    // Polled because the tree fills in later; the path is compared in absolute form, as the file
    // system model reports it.
    QTRY_COMPARE(tree->currentIndex().data(QFileSystemModel::FilePathRole).toString(),
                 QDir(P("shots/Library")).absolutePath());
    QVERIFY(seek->grab().save(dir + "/WinSeek.png"));
    // A search from "shots" finds the two library files, giving the results view a picture with
    // entries.
    seek->SetDirectory(P("shots"));
    seek->findChild<QPushButton*>("cmdSearch")->click();
    seek->WaitForSearch();
    QVERIFY(seek->grab().save(dir + "/WinSeek-found.png"));
    seek->hide();
  }
};

// Creates the application object and runs every private slot in turn; the moc include supplies the
// Q_OBJECT code for a class declared in this source file.
QTEST_MAIN(FileWindowsTest)
#include "file_windows_test.moc"
