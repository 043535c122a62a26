// Printing on the computer's printers. Qt's print support (and the printer system behind it) is
// loaded only when a listing is first printed or the printer is set up: it lives in a module of its
// own, tonebench-print, which makes one PrintService.
#pragma once

#include <QString>

class QTextDocument;
class QWidget;

namespace tb {

class PrintService {
 public:
  virtual ~PrintService() = default;
  // The platform's print dialog (titled "Print"); once accepted, document is printed as one
  // document named name, in the busy pointer. False when the dialog is cancelled.
  virtual bool PrintWithDialog(QWidget* parent, const QTextDocument& document, const QString& name) = 0;
  // The platform's page set-up dialog; the printer keeps its settings for the next print.
  virtual void PageSetup(QWidget* parent) = 0;
};

// The module's one entry: a new service, owned by the caller, or null.
using CreatePrintServiceFn = PrintService* (*)();
inline constexpr const char* kCreatePrintServiceSymbol = "tb_create_print_service";

}  // namespace tb
