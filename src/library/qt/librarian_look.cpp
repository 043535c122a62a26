/*
 * Builds the fixed settings for each kind of librarian window once, and turns their pipe-separated
 * filter strings into the form Qt file dialogs take. Column widths are in twips; the geometry code
 * widens a column to fit its contents but never narrows it below these.
 */
#include "library/qt/librarian_look.h"

#include <QStringList>

#include "core/record_drag.h"

namespace tb {

namespace {
using C = LibraryTableModel::Column;

LibrarianLook Program() {
  // The library grid and the source grid share the number, name and send columns; only the library
  // grid has the W column.
  return {LibraryKind::Program, "Lib_PR", kWinLib_PR, "Program List:", "Program Bank:",
          {{C::Number, "", 390}, {C::Name, "  Program", 1400}, {C::Send, "Send", 510}, {C::Write, "W", 250}},
          {{C::Number, "", 390}, {C::Name, "  Program", 1400}, {C::Send, "Send", 510}},
          "Load File",
          "Program Library (*.3pl)|*.3pl|All Supported Files (*.3pl;*.03w;*.03b;*.syx)|*.3pl;*.03w;*.03b;*.syx|03w All "
          "Data File  (*.03w)|*.03w|Program Bank (*.03b)|*.03b|Raw Sysex (*.syx)|*.syx|All files (*.*)|*.*|",
          "Insert Programs from File", "Load Program Library", "Program Library (*.3pl)|*.3pl|",
          "Save Program Library", " Program Library (*.3pl)|*.3pl|", "*.3pl", kProgramRecordsMime, 'P', "Program"};
}

LibrarianLook Combi() {
  return {LibraryKind::Combi, "Lib_CB", kWinLib_CB, "Combination List:", "Combination Bank:",
          {{C::Number, "", 390}, {C::Name, "  Combination", 1400}, {C::Send, "Send", 510}, {C::Write, "W", 250}},
          {{C::Number, "", 390}, {C::Name, "  Combination", 1400}, {C::Send, "Send", 510}},
          "Load File",
          "Combi Library (*.3cl)|*.3cl|All Supported Files (*.3cl;*.03w;*.03a;*.syx)|*.3cl;*.03w;*.03a;*.syx|03w All "
          "Data File  (*.03w)|*.03w|Banks Data File  (*.03a)|*.03a|Raw Sysex (*.syx)|*.syx|All files (*.*)|*.*|",
          "Insert Combinations from File", "Load Combination Library",
          "Combination Library (*.3cl)|*.3cl|All Supported Files (*.3cl;*.03w)|*.3cl;*.03w|03w All Data File  "
          "(*.03w)|*.03w|All files (*.*)|*.*|",
          "Save Combination Library", " Combination Library (*.3cl)|*.3cl|", "*.3cl", kCombiRecordsMime, 'C', "Combi"};
}

LibrarianLook Effect() {
  // The null file pattern means the effect window builds no file pane, and its source grid shows
  // short names in place of a number and a name.
  return {LibraryKind::Effect, "Lib_FX", kWinLib_FX, "Effect List:", "Ai2 Effects:",
          {{C::Number, "", 390}, {C::Name, "  Ai2 Effect", 4390}, {C::Send, "Send", 510}},
          {{C::ShortName, "  Ai2 Effect", 1790}, {C::Send, "Send", 510}},
          "Load File", "03w All Data File  (*.03w)|*.03w|", "Insert FX from File", "Load Ai2 Effect Library",
          "Effect Library  (*.kfx)|*.kfx|", "Save Ai2 Effect Library", "Effect Library  (*.kfx)|*.kfx|", nullptr,
          kEffectEntriesMime, 'F', "Ai2 Eff"};
}
}  // namespace

const LibrarianLook& LookOf(LibraryKind kind) {
  // The array is built on the first call, and its order must follow LibraryKind's numeric values
  // because the kind is used directly as the index.
  static const LibrarianLook looks[] = {Program(), Combi(), Effect()};
  return looks[static_cast<int>(kind)];
}

QString DialogFilter(const char* filter) {
  const QStringList parts = QString::fromLatin1(filter).split('|');
  QStringList out;
  // Parts are read as name/pattern pairs. The empty part left by a trailing '|' has no partner, so
  // it is dropped: "Program Library (*.3pl)|*.3pl|All files (*.*)|*.*|" gives "Program Library
  // (*.3pl);;All files (*.*)".
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString name = parts[i].trimmed();
    const int paren = name.indexOf('(');
    // A name that starts with '(' (paren 0) is kept whole; otherwise its bracketed part is rebuilt
    // from the real patterns.
    if (paren > 0) name = name.left(paren).trimmed();
    QString patterns = parts[i + 1];
    // Qt separates patterns with spaces, so "*.3pl;*.03w" becomes "*.3pl *.03w".
    patterns.replace(';', ' ');
    out << name + " (" + patterns + ")";
  }
  return out.join(";;");
}

}  // namespace tb
