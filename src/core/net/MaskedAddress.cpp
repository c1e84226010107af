/*
 * Splits an address by hand into scheme, authority, path, query and fragment, masks the account
 * parts of each and joins the pieces again. maskAddressesIn finds addresses inside free text and
 * passes each one to maskedAddress, which hands the path to maskedPath and the query to
 * maskedQuery. Everything works on plain text without a URL parser, so a malformed address is
 * still handled and the unmasked parts keep their exact spelling. The functions share no state
 * beyond constant strings.
 */
#include "net/MaskedAddress.h"

#include <QStringList>
#include <algorithm>

namespace vesk
{
namespace
{

const QString mask = QStringLiteral("***");

bool isSchemeCharacter(QChar c)
{
    // The ASCII test comes first because isLetterOrNumber also accepts letters and digits of other
    // scripts.
    return (c.unicode() < 0x80 && c.isLetterOrNumber()) || c == u'+' || c == u'-' || c == u'.';
}

// Query keys whose values name or open the account.
bool isSecretKey(QStringView key)
{
    static const QStringList keys { QStringLiteral("username"), QStringLiteral("password"), QStringLiteral("user"),
        QStringLiteral("pass"), QStringLiteral("passwd"), QStringLiteral("pwd"), QStringLiteral("token") };
    return std::any_of(
        keys.cbegin(), keys.cend(), [&](const QString &k) { return key.compare(k, Qt::CaseInsensitive) == 0; });
}

bool isDigits(QStringView text)
{
    // all_of is true for empty text, so emptiness is ruled out separately; a path ending in '/'
    // thus has no stream number.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The path's segments with those of an account masked: the two after /live/, /movie/, /series/ or
// /timeshift/, or the first two of a path of three whose last is the stream's number (/USER/PASS/1.ts).
QString maskedPath(QStringView path)
{
    QStringList segments = path.toString().split(u'/');
    // segments[0] is the empty text before the path's first '/'.
    static const QStringList kinds { QStringLiteral("live"), QStringLiteral("movie"), QStringLiteral("series"),
        QStringLiteral("timeshift") };
    for (qsizetype i = 1; i + 2 < segments.size(); ++i) {
        if (kinds.contains(segments[i], Qt::CaseInsensitive)) {
            segments[i + 1] = mask;
            segments[i + 2] = mask;
            return segments.join(u'/');
        }
    }
    // Three path segments give four entries because of the empty one in front. "/u/p/12.ts" is
    // masked since "12" is all digits; "/a/b/c.ts" stays as it is.
    if (segments.size() == 4 && !segments[1].isEmpty() && !segments[2].isEmpty()) {
        const QString &last = segments[3];
        const qsizetype dot = last.indexOf(u'.');
        if (isDigits(dot < 0 ? QStringView(last) : QStringView(last).first(dot))) {
            segments[1] = mask;
            segments[2] = mask;
        }
    }
    return segments.join(u'/');
}

QString maskedQuery(QStringView query)
{
    QStringList pairs = query.toString().split(u'&');
    for (QString &pair : pairs) {
        const qsizetype eq = pair.indexOf(u'=');
        // The value runs to the next '&', so any further '=' in it is masked too. A pair without
        // '=' or with an empty key is kept.
        if (eq > 0 && isSecretKey(QStringView(pair).first(eq)))
            pair = pair.first(eq + 1) + mask;
    }
    return pairs.join(u'&');
}

} // namespace

QString maskedAddress(QStringView address)
{
    const qsizetype schemeEnd = address.indexOf(u"://");
    // Text without a scheme in front of "://" comes back unchanged.
    if (schemeEnd <= 0)
        return address.toString();
    const qsizetype authorityStart = schemeEnd + 3;
    qsizetype pathStart = authorityStart;
    while (pathStart < address.size() && address[pathStart] != u'/' && address[pathStart] != u'?'
        && address[pathStart] != u'#')
        ++pathStart;
    QString out = address.first(authorityStart).toString();
    const QStringView authority = address.sliced(authorityStart, pathStart - authorityStart);
    // The last '@' ends the user information, so a password that itself contains '@' is masked
    // whole.
    const qsizetype at = authority.lastIndexOf(u'@');
    if (at >= 0) {
        const bool hasPassword = authority.first(at).contains(u':');
        out += hasPassword ? mask + u':' + mask : mask;
        out += authority.sliced(at);
    } else {
        out += authority;
    }
    const QStringView rest = address.sliced(pathStart);
    // The fragment is cut off before the query is looked for, because a '?' after '#' belongs to
    // the fragment.
    const qsizetype fragment = rest.indexOf(u'#');
    const QStringView beforeFragment = fragment < 0 ? rest : rest.first(fragment);
    const qsizetype question = beforeFragment.indexOf(u'?');
    const QStringView path = question < 0 ? beforeFragment : beforeFragment.first(question);
    out += maskedPath(path);
    if (question >= 0)
        out += u'?' + maskedQuery(beforeFragment.sliced(question + 1));
    if (fragment >= 0)
        out += rest.sliced(fragment);
    return out;
}

QString maskAddressesIn(QStringView text)
{
    QString out;
    qsizetype done = 0;
    for (qsizetype found = text.indexOf(u"://"); found >= 0; found = text.indexOf(u"://", found + 3)) {
        qsizetype start = found;
        // Stopping at `done` keeps the walk back from taking in characters already written to
        // `out`.
        while (start > done && isSchemeCharacter(text[start - 1]))
            --start;
        if (start == found)
            continue;
        qsizetype end = found + 3;
        while (end < text.size() && !text[end].isSpace() && text[end] != u'"' && text[end] != u'\'' && text[end] != u'<'
            && text[end] != u'>')
            ++end;
        out += text.sliced(done, start - done);
        out += maskedAddress(text.sliced(start, end - start));
        done = end;
        // The loop's step adds 3, so the next search begins exactly at `end`; a "://" inside this
        // address is not handled twice.
        found = end - 3;
    }
    out += text.sliced(done);
    return out;
}

} // namespace vesk
