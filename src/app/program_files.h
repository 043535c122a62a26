// Files the program brings along: beside the program in the build folder, or where installation
// puts them relative to the program's folder.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>

namespace tb {

// The path of the file found beside the program (besideRelative) or else at installedRelative
// from the program's folder; empty when neither is there.
inline QString ProgramFile(const QString& besideRelative, const QString& installedRelative) {
  const QString dir = QCoreApplication::applicationDirPath() + "/";
  if (QFileInfo::exists(dir + besideRelative)) return dir + besideRelative;
  const QString installed = QDir::cleanPath(dir + installedRelative);
  if (QFileInfo::exists(installed)) return installed;
  return QString();
}

}  // namespace tb
