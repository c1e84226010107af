#pragma once
// A complete HTTP answer: any status counts as an answer; only failures to get one throw HttpError.

#include "net/HttpRequest.h"

#include <QByteArray>
#include <QUrl>

namespace vesk
{

struct HttpResponse {
    int status = 0;
    HttpHeaderList headers; // as received, names in the server's spelling
    // The whole body. Its capacity keeps at least simdjson::SIMDJSON_PADDING spare bytes after the end, so
    // parseJson reads it in place; copying it (detaching) loses that guarantee only for the copy.
    QByteArray body;
    QUrl url; // the address that answered, after redirects

    // First value of a header, names compared case-insensitively; empty when absent.
    QByteArray header(QByteArrayView name) const;
};

} // namespace vesk
