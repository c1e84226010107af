/*
 * Parses lines of a name and a hexadecimal code into a hash, and looks names up in it to get the
 * text that draws the icon. The bundled table is parsed on first use and then shared.
 */
#include "base/logic/MaterialGlyphs.h"

#include <QFile>

namespace vesk::ui
{

QHash<QString, char32_t> parseGlyphTable(QByteArrayView text)
{
    QHash<QString, char32_t> table;
    for (const QByteArray &line : QByteArray(text.data(), text.size()).split('\n')) {
        const qsizetype space = line.indexOf(' ');
        // Skips lines without a space or with nothing before it.
        if (space <= 0)
            continue;
        bool ok = false;
        const uint code = line.mid(space + 1).trimmed().toUInt(&ok, 16);
        if (ok && code > 0 && code <= 0x10FFFF)
            table.insert(QString::fromLatin1(line.left(space)), char32_t(code));
    }
    return table;
}

QString materialGlyph(const QHash<QString, char32_t> &table, const QString &name)
{
    auto found = table.constFind(name);
    if (found == table.constEnd()) {
        // An exact name wins; failing that, "star_outlined" is looked up as "star".
        for (const QLatin1String suffix : { QLatin1String("_outlined"), QLatin1String("_outline") }) {
            if (name.endsWith(suffix)) {
                found = table.constFind(name.chopped(suffix.size()));
                break;
            }
        }
    }
    if (found == table.constEnd())
        return {};
    const char32_t code = *found;
    // A code above 0xFFFF becomes two UTF-16 units.
    return QString::fromUcs4(&code, 1);
}

const QHash<QString, char32_t> &bundledGlyphTable()
{
    // Set once: if the open fails, the table stays empty.
    static const QHash<QString, char32_t> table = [] {
        QFile file(QStringLiteral(":/vesk/assets/fonts/MaterialIcons.codepoints"));
        return file.open(QIODevice::ReadOnly) ? parseGlyphTable(file.readAll()) : QHash<QString, char32_t> {};
    }();
    return table;
}

} // namespace vesk::ui
