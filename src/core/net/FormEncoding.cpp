/*
 * Joins a form's encoded pairs in their given order, for use alone or as an address's query.
 */
#include "net/FormEncoding.h"

namespace vesk
{

QByteArray formEncoded(const Form &form)
{
    QByteArray out;
    for (const auto &[key, value] : form) {
        if (!out.isEmpty())
            out += '&';
        out += key.toUtf8().toPercentEncoding();
        out += '=';
        out += value.toUtf8().toPercentEncoding();
    }
    return out;
}

QUrl withQuery(QUrl url, const Form &form)
{
    // The encoded text is pure ASCII, so Latin-1 loses nothing.
    url.setQuery(QString::fromLatin1(formEncoded(form)), QUrl::StrictMode);
    return url;
}

} // namespace vesk
