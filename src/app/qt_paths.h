// Conversions between Qt's texts and the engine's paths and texts (UTF-8).
#pragma once

#include <filesystem>
#include <string>

#include <QString>

#include "gui/record_text.h"

namespace tb {

inline std::filesystem::path ToPath(const QString& s) { return std::filesystem::path(s.toStdU16String()); }
inline QString FromPath(const std::filesystem::path& p) { return QString::fromStdU16String(p.u16string()); }
inline QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace tb
