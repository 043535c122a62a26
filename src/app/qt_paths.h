// Conversions between Qt's texts and the engine's paths and texts (UTF-8).
#pragma once

#include <filesystem>
#include <string>

#include <QString>

namespace tb {

inline std::filesystem::path ToPath(const QString& s) { return std::filesystem::path(s.toStdU16String()); }
inline QString FromPath(const std::filesystem::path& p) { return QString::fromStdU16String(p.u16string()); }
inline QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace tb

namespace tb {

// Record names and list lines hold one byte per character.
inline QString FromRecordText(const std::string& s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::string ToRecordText(const QString& s) { return s.toLatin1().toStdString(); }

}  // namespace tb
