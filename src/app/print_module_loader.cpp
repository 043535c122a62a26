/*
 * Finds the print module file, resolves its factory symbol and calls it, writing the reason into
 * why on each path that returns null.
 */
#include "app/print_module_loader.h"

#include <QLibrary>

#include "app/program_files.h"

namespace tb {

std::unique_ptr<PrintService> LoadPrintService(QString& why) {
  const QString path = ProgramFile(TB_PRINT_MODULE, TB_PRINT_MODULE_INSTALLED);
  if (path.isEmpty()) {
    why = "the print module " + QString(TB_PRINT_MODULE) + " is not installed beside the program";
    return nullptr;
  }
  // Stays loaded: the service's code lives there.
  QLibrary library(path);
  // resolve loads the file first; a null result covers both a file that fails to load and a
  // missing symbol, and errorString tells which.
  const auto create = reinterpret_cast<CreatePrintServiceFn>(library.resolve(kCreatePrintServiceSymbol));
  if (!create) {
    why = "the print module could not be loaded (" + library.errorString() + ")";
    return nullptr;
  }
  std::unique_ptr<PrintService> service(create());
  if (!service) why = "the print module made no printer";
  return service;
}

}  // namespace tb
