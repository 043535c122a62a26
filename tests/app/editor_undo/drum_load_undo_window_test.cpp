// Loading drum kit files from the drum kit window is an undo step of its own, named after the file:
// the next edit's step holds only that edit.
#include <QAction>
#include <QSlider>
#include <QTemporaryDir>
#include <QUndoStack>

#include "app/app_wiring.h"
#include "app/editor_undo/undo_window_rig.h"
#include "app/editor_undo/whole_program_rig.h"
#include "app/file_commands.h"
#include "app/main_window.h"
#include "core/sysex_messages.h"
#include "files/file_io.h"

namespace tb {

class DrumLoadUndoWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void aLoadedKitFileIsAStepOfItsOwn() {
    struct Case {
      const char* file;
      Bytes bytes;
    };
    // Entry e of the file: sound 3, note e, level 40 (kit 1 only in the single-kit file).
    Bytes kit;
    for (std::size_t e = 0; e < kDrumKitEntriesPerKit; ++e)
      kit.insert(kit.end(), {3, static_cast<Byte>(e), 0x05, 0, 40, 0, 0});
    Bytes both = kit;
    both.insert(both.end(), kit.begin(), kit.end());
    const std::vector<Case> cases = {{"ROCK.drk", kit}, {"KITS.03d", BuildDrumKitsDump(0, both)}};
    for (const Case& c : cases) {
      WholeProgram program;
      auto& [dir, session, out, window, wiring] = program;
      program.RecordOutput();
      const QString path = dir.filePath(c.file);
      QVERIFY(!WriteFileAtomic(path.toStdString(), c.bytes).has_value());
      window.Files().Chooser().SetDialog([path](const DialogSettings&, const QString&) { return path; });
      window.Links().showDrumKit();
      QWidget* drums = TopLevel("DrumS");
      QVERIFY(drums);
      QVERIFY(QTest::qWaitForWindowExposed(drums));
      const Bytes before = session.store.DrumKitRecord();

      FindControl<QAction>(*drums, "mnuLoadKit")->trigger();
      const Bytes loaded = session.store.DrumKitRecord();
      QVERIFY2(loaded != before, c.file);
      QTRY_COMPARE(wiring.Undo().Stack().count(), 1);
      QCOMPARE(wiring.Undo().Stack().undoText(), QString("Load ") + c.file);

      FindControl<QSlider>(*drums, "Level_0")->setValue(-3);
      QTRY_COMPARE(wiring.Undo().Stack().count(), 2);
      wiring.Undo().Stack().undo();
      QVERIFY2(session.store.DrumKitRecord() == loaded, c.file);
      wiring.Undo().Stack().undo();
      QVERIFY2(session.store.DrumKitRecord() == before, c.file);
      wiring.Undo().Stack().redo();
      QVERIFY2(session.store.DrumKitRecord() == loaded, c.file);
    }
  }
};

}  // namespace tb

QTEST_MAIN(tb::DrumLoadUndoWindowTest)
#include "drum_load_undo_window_test.moc"
