// tonebench-icon FOLDER SIZE...: writes the program's icon as FOLDER/SIZE/tonebench.png for each
// size, for the desktop's icon theme.
#include <cstdio>
#include <cstdlib>

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

#include "gui/pictures.h"

int main(int argc, char** argv) {
  // The application object is created before any QIcon or QPixmap, since both need one.
  QGuiApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: tonebench-icon FOLDER SIZE...\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const QIcon icon = tb::ProgramIcon();
  for (int i = 2; i < argc; ++i) {
    // atoi gives 0 for text that is not a number, so "abc" fails the range check below.
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "tonebench-icon: %s is not a size from 16 to 1024\n", argv[i]);
      return 2;
    }
    const QString dir = folder + "/" + QString::number(size);
    const QString file = dir + "/tonebench.png";
    // mkpath also succeeds when the folder already exists; the first size that fails ends the run
    // with 1, and the sizes written before it stay.
    if (!QDir().mkpath(dir) || !icon.pixmap(size, size).save(file, "PNG")) {
      std::fprintf(stderr, "tonebench-icon: could not write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
