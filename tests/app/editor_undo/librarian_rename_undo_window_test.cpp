// A record of bank A renamed in a librarian's source pane: undo and redo show in that pane (and in
// every librarian pane that shows the bank) at once, not only after the bank is chosen again.
#include <QTemporaryDir>
#include <QUndoStack>

#include "app/app_wiring.h"
#include "app/editor_undo/undo_window_rig.h"
#include "app/librarian_wiring.h"
#include "app/main_window.h"
#include "library/qt/librarian_window.h"
#include "library/qt/library_table_model.h"

namespace tb {

namespace {
// The larger of the Name and ShortName column numbers is read, and the text is trimmed so the
// padding blanks don't count.
QString NameShown(LibraryTableModel* model, int row) {
  const int column = std::max(model->ColumnOf(LibraryTableModel::Column::Name),
                              model->ColumnOf(LibraryTableModel::Column::ShortName));
  return model->index(row, column).data().toString().trimmed();
}
}  // namespace

class LibrarianRenameUndoWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void theSourcePanesShowWhatUndoAndRedoPutBack() {
    struct Case {
      const char* what;
      LibraryKind kind;
      // Reads record 3 of bank A straight from the store, so the test can check that undo changed
      // the data and not only the pane.
      std::function<std::string(const Session&)> stored;
    };
    const std::vector<Case> cases = {
        {"programs", LibraryKind::Program, [](const Session& s) { return RecordName(s.store.ProgramAt(kBankA, 3)); }},
        {"combinations", LibraryKind::Combi, [](const Session& s) { return RecordName(s.store.CombiAt(kBankA, 3)); }},
    };
    for (const Case& c : cases) {
      QTemporaryDir dir;
      Session session{dir.path().toStdString()};
      MainWindow window(session);
      AppWiring wiring(session, window);
      // Start-up runs before any librarian is shown, since the librarians are reached through the
      // wiring it prepares.
      window.RunStartup();
      wiring.Librarians().Show(static_cast<int>(c.kind));
      LibrarianWindow* lib = wiring.Librarians().Window(c.kind);
      // The effect librarian shows the same bank's records by name.
      wiring.Librarians().Show(2);
      LibrarianWindow* fx = wiring.Librarians().Window(LibraryKind::Effect);
      // The effect librarian is told to show bank A as combinations or as programs, matching the
      // librarian under test.
      fx->ShowSourceBank(kBankA, c.kind == LibraryKind::Combi);
      LibraryTableModel* source = lib->sourceModel();
      const QString before = NameShown(source, 3);
      const std::string storedBefore = c.stored(session);
      // The effect pane may show more before the name, so only the end of its text is compared.
      QVERIFY2(NameShown(fx->sourceModel(), 3).endsWith(before), c.what);

      const int column = source->ColumnOf(LibraryTableModel::Column::Name);
      // The rename goes through the model's edit role on the Name column, as an edit in the table
      // would.
      QVERIFY(source->setData(source->index(3, column), QString("RENAMED"), Qt::EditRole));
      QCOMPARE(NameShown(source, 3), QString("RENAMED"));
      QTRY_COMPARE(wiring.Undo().Stack().count(), 1);
      // The step text is "Rename" followed by the new name.
      QCOMPARE(wiring.Undo().Stack().undoText(), QString("Rename RENAMED"));

      wiring.Undo().Stack().undo();
      // Undo restores both the stored record and what the panes show, without the bank being
      // chosen again.
      QCOMPARE(c.stored(session), storedBefore);
      QCOMPARE(NameShown(source, 3), before);
      QVERIFY2(NameShown(fx->sourceModel(), 3).endsWith(before), c.what);
      wiring.Undo().Stack().redo();
      QCOMPARE(NameShown(source, 3), QString("RENAMED"));
      QVERIFY2(NameShown(fx->sourceModel(), 3).endsWith("RENAMED"), c.what);
    }
  }
};

}  // namespace tb

QTEST_MAIN(tb::LibrarianRenameUndoWindowTest)
#include "librarian_rename_undo_window_test.moc"
