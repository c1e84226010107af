#pragma once
// application/x-www-form-urlencoded text of a form, for a POST body or a query.

#include "net/HttpRequest.h"

#include <QByteArray>

namespace vesk
{

// key=value pairs joined by "&"; keys and values in UTF-8 with every byte but the unreserved characters
// (letters, digits, - . _ ~) percent-encoded, so "+" and "&" inside values survive.
QByteArray formEncoded(const Form &form);

// The address with the form as its whole query, encoded as above.
QUrl withQuery(QUrl url, const Form &form);

} // namespace vesk
