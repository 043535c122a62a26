// Finds and loads the print module (tonebench-print) beside the program, or where it is installed.
#pragma once

#include <QString>

#include <memory>

#include "patchview/qt/print_service.h"

namespace tb {

// The module's service, or null with why set to what went wrong.
std::unique_ptr<PrintService> LoadPrintService(QString& why);

}  // namespace tb
