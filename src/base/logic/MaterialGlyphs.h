#pragma once
// Names of the Material Design glyphs (placeholders, load and error states) to their characters in the
// bundled Material Icons font.

#include <QHash>
#include <QString>

namespace vesk::ui
{

// Reads "name hex" lines; malformed lines are skipped.
QHash<QString, char32_t> parseGlyphTable(QByteArrayView text);

// The glyph's character, or an empty text for an unknown name. The font holds only the filled family,
// so a name of the outlined family ("movie_outlined") falls back to its filled form.
QString materialGlyph(const QHash<QString, char32_t> &table, const QString &name);

// The table of the bundled font, read once.
const QHash<QString, char32_t> &bundledGlyphTable();

} // namespace vesk::ui
