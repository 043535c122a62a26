// Record names and list lines made of them hold one byte per character (Latin-1): the one
// conversion between them and Qt's texts.
#pragma once

#include <string>
#include <string_view>

#include <QString>

namespace tb {

inline QString FromRecordText(std::string_view s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}
// Characters past Latin-1 become '?'.
inline std::string ToRecordText(const QString& s) { return s.toLatin1().toStdString(); }

}  // namespace tb
