#pragma once
// The one JSON reader of the project (simdjson) and the lenient value readers every record uses.

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <simdjson.h>

namespace vesk
{

// A JSON value that may be absent: a member lookup that found nothing carries an error instead of a value.
using JsonValue = simdjson::simdjson_result<simdjson::dom::element>;
using JsonObject = simdjson::dom::object;

// A parsed document; its values live as long as the document.
class JsonDocument
{
public:
    simdjson::dom::element root() const { return m_root; }

private:
    friend std::optional<JsonDocument> parseJson(QByteArrayView utf8, qsizetype readableAfterEnd);
    std::unique_ptr<simdjson::dom::parser> m_parser;
    simdjson::dom::element m_root;
};

// Parses JSON text leniently about what real servers send: one bad value costs that value, not the whole
// answer (see repairedJson). Absent when it is no JSON.
// When at least simdjson::SIMDJSON_PADDING bytes after the text's end may be read (`readableAfterEnd`,
// e.g. the spare capacity of an HttpClient body), the text is parsed where it lies instead of being copied;
// a text that needs repair costs one copy (repairedJson).
std::optional<JsonDocument> parseJson(QByteArrayView utf8, qsizetype readableAfterEnd = 0);

// The text made readable by the strict parser, in one copy: malformed UTF-8 inside texts becomes U+FFFD
// (one per bad byte, as QString::fromUtf8 does), a raw control character inside a text its escape, a lone
// surrogate escape U+FFFD, a backslash that starts no escape a backslash of the text; integers beyond 64
// bits get ".0", a real beyond a double's range becomes null (0 when it is too small) and a malformed
// number null. Absent when nothing needs repair, or when the text cannot be JSON at all (outside texts, a
// byte JSON never has: an HTML page or garbage is turned away at its first such byte, without a copy).
// The copy keeps simdjson::SIMDJSON_PADDING spare bytes after its end, so it is parsed where it lies.
std::optional<QByteArray> repairedJson(QByteArrayView text);

// Lenient readers: any value, present or not, gives a text, an integer or a real; none fails.
QString _s(const JsonValue &value);
qint64 _i(const JsonValue &value);
double _d(const JsonValue &value);
inline QString _s(simdjson::dom::element value)
{
    return _s(JsonValue(std::move(value)));
}
inline qint64 _i(simdjson::dom::element value)
{
    return _i(JsonValue(std::move(value)));
}
inline double _d(simdjson::dom::element value)
{
    return _d(JsonValue(std::move(value)));
}

// The integer rule of _i applied to a text (the text 12 gives 12, "abc" gives 0).
qint64 integerFromText(QStringView text);

// True when the member is present and not null (fallback members are read only when the first is absent).
bool isPresent(const JsonValue &value);

// Shortest round-trip decimal text of a real, always with a fraction in plain notation (12 -> "12.0");
// exponent form as "1e+21" / "1.5e-7" outside [1e-6, 1e21).
QString formatReal(double value);

} // namespace vesk
