// The print module: Qt's print support behind a PrintService, loaded when first needed.
#include <QApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

#include <memory>

#include "patchview/qt/print_service.h"

namespace tb {
namespace {

class QtPrintService final : public PrintService {
 public:
  bool PrintWithDialog(QWidget* parent, const QTextDocument& document, const QString& name) override {
    QPrintDialog dialog(&m_printer, parent);
    dialog.setWindowTitle("Print");
    if (dialog.exec() != QDialog::Accepted) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_printer.setDocName(name);
    document.print(&m_printer);
    QApplication::restoreOverrideCursor();
    return true;
  }

  void PageSetup(QWidget* parent) override {
    QPageSetupDialog dialog(&m_printer, parent);
    dialog.exec();
  }

 private:
  QPrinter m_printer{QPrinter::HighResolution};  // printer set-up keeps its settings
};

}  // namespace
}  // namespace tb

extern "C" __attribute__((visibility("default"))) tb::PrintService* tb_create_print_service() {
  return new tb::QtPrintService;
}
