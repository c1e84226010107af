#include "RecordedRequest.h"

namespace vesk::test
{

QByteArray RecordedRequest::header(QByteArrayView name) const
{
    for (const auto &[key, value] : headers) {
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QList<std::pair<QString, QString>> RecordedRequest::queryFields() const
{
    return decodeForm(rawQuery);
}

QList<std::pair<QString, QString>> RecordedRequest::formFields() const
{
    return decodeForm(body);
}

QString RecordedRequest::field(const QString &name) const
{
    for (const auto &fields : { queryFields(), formFields() }) {
        for (const auto &[key, value] : fields) {
            if (key == name)
                return value;
        }
    }
    return {};
}

QList<std::pair<QString, QString>> decodeForm(QByteArrayView encoded)
{
    const auto decode = [](QByteArrayView part) {
        QByteArray bytes = part.toByteArray();
        bytes.replace('+', ' ');
        return QString::fromUtf8(QByteArray::fromPercentEncoding(bytes));
    };
    QList<std::pair<QString, QString>> fields;
    if (encoded.isEmpty())
        return fields;
    for (const QByteArrayView pair : QByteArray(encoded.toByteArray()).split('&')) {
        const qsizetype eq = pair.indexOf('=');
        if (eq < 0)
            fields.append(std::pair(decode(pair), QString()));
        else
            fields.append(std::pair(decode(pair.first(eq)), decode(pair.sliced(eq + 1))));
    }
    return fields;
}

} // namespace vesk::test
