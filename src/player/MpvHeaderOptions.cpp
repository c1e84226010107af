/*
 * Walks the headers once, trims and checks each, then sends it to an option of its own or to one
 * joined list. The list option is appended last, after the loop, and options with nothing to carry
 * are left out.
 */
#include "player/MpvHeaderOptions.h"

namespace vesk
{

namespace
{

// Accepts ASCII letters and digits only, so an accented letter fails, and so does an empty name.
bool isToken(const QString &name)
{
    static const QString punctuation = QStringLiteral("!#$%&'*+-.^_`|~");
    if (name.isEmpty())
        return false;
    for (QChar c : name) {
        const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
            || punctuation.contains(c);
        if (!ok)
            return false;
    }
    return true;
}

bool isSafeValue(const QString &value)
{
    return !value.contains(u'\r') && !value.contains(u'\n') && !value.contains(QChar(0));
}

// One element of the comma-separated list: commas escaped; a trailing backslash would escape the
// separator that follows, so it gets a blank after it, which HTTP ignores at the end of a value.
QString listElement(const QString &name, const QString &value)
{
    QString element = name + QStringLiteral(": ") + value;
    // A value "a, b" named Accept becomes "Accept: a\, b", so its comma is not taken for a
    // separator.
    element.replace(u',', QStringLiteral("\\,"));
    if (element.endsWith(u'\\'))
        element += u' ';
    return element;
}

} // namespace

MpvFileOptions mpvHeaderOptions(const Headers &headers)
{
    MpvFileOptions options;
    bool haveAgent = false;
    bool haveReferrer = false;
    QStringList fields;
    for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
        const QString name = it.key().trimmed();
        const QString value = it.value().trimmed();
        // Checked after trimming: a line break at either end of a value is already gone, one
        // inside drops the header.
        if (!isToken(name) || !isSafeValue(value))
            continue;
        if (name.compare(QLatin1String("User-Agent"), Qt::CaseInsensitive) == 0) {
            // Should several keys match without regard to case, the first in iteration order wins
            // and the others are dropped.
            if (!haveAgent)
                options.append({ QStringLiteral("user-agent"), value });
            haveAgent = true;
        } else if (name.compare(QLatin1String("Referer"), Qt::CaseInsensitive) == 0) {
            if (!haveReferrer)
                options.append({ QStringLiteral("referrer"), value });
            haveReferrer = true;
        } else {
            fields.append(listElement(name, value));
        }
    }
    if (!fields.isEmpty())
        options.append({ QStringLiteral("http-header-fields"), fields.join(u',') });
    return options;
}

} // namespace vesk
