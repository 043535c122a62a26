// The program's own pictures, drawn with QPainter: toolbar icons, the background tile and the
// shade of the summary panel's backdrop.
#pragma once

#include <QBrush>
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace tb {

// Icons by toolbar key: "programs", "combis", "multi", "drumkit", "openF", "saveF", "dumpin",
// "dumpout", "effect", "globals", "midiset", "joystick", "piano". Unknown keys give a plain tile.
QIcon ToolIcon(const QString& key, int size = 24);

// The program's own icon (a rack module with a keyboard), drawn at each size asked for; every
// window shows it.
QIcon ProgramIcon();

// The grey tile painted across the main window's background.
QPixmap BackgroundTile();
// A vertical shade from top (at 0) to bottom (at height, and on below it) as a brush.
QBrush ShadeBrush(int height, const QColor& top, const QColor& bottom);

}  // namespace tb
