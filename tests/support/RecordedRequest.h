#pragma once
// One request as TestHttpServer received it, kept for assertions.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrlQuery>
#include <utility>

namespace vesk::test
{

struct RecordedRequest {
    QByteArray method;
    QString path; // as sent, percent-encoding kept ("/live/a%20b/p/1.ts")
    QByteArray rawQuery; // as sent, without "?"
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // First value of a header, names compared case-insensitively; empty when absent.
    QByteArray header(QByteArrayView name) const;
    // The query's fields, in order, decoded ("+" read as a space, as form decoders do).
    QList<std::pair<QString, QString>> queryFields() const;
    // The body's fields when it is a form, decoded the same way.
    QList<std::pair<QString, QString>> formFields() const;
    // Value of one field of the query, or of the form body when the query lacks it; empty when neither has it.
    QString field(const QString &name) const;
};

// Decodes an application/x-www-form-urlencoded text.
QList<std::pair<QString, QString>> decodeForm(QByteArrayView encoded);

} // namespace vesk::test
