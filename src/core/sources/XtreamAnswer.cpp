#include "sources/XtreamAnswer.h"

#include "models/Exceptions.h"
#include "models/Text.h"

#include <cstring>
#include <vector>

namespace vesk
{
namespace
{

const QString unexpectedAnswer = QStringLiteral("The TV server sent an unexpected answer.");

// The code point of a well-formed UTF-8 sequence at `p` and its length; 0 length when malformed.
std::pair<char32_t, int> codePointAt(const unsigned char *p, qsizetype available)
{
    const unsigned char lead = p[0];
    int length = lead < 0x80    ? 1
        : (lead & 0xE0) == 0xC0 ? 2
        : (lead & 0xF0) == 0xE0 ? 3
        : (lead & 0xF8) == 0xF0 ? 4
                                : 0;
    if (length == 0 || length > available)
        return { 0, 0 };
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return { 0, 0 };
        c = (c << 6) | (p[i] & 0x3F);
    }
    static constexpr char32_t smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
    if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return { 0, 0 };
    return { c, length };
}

bool isJsonSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// A comma between two top-level elements "}, {" at or after `from`, leaving at least the parser's
// padding behind it inside the text; npos when there is none. A comma inside a text or a nested array
// may match too: the slice that ends there is then no JSON, which the caller notices.
size_t findSplit(const char *data, size_t from, size_t end)
{
    if (end < simdjson::SIMDJSON_PADDING + 2)
        return std::string::npos;
    const size_t limit = end - simdjson::SIMDJSON_PADDING - 1;
    size_t p = from;
    while (p < limit) {
        const void *hit = std::memchr(data + p, ',', limit - p);
        if (!hit)
            return std::string::npos;
        const size_t comma = size_t(static_cast<const char *>(hit) - data);
        size_t before = comma;
        while (before > 0 && isJsonSpace(data[before - 1]))
            --before;
        size_t after = comma + 1;
        while (after < end && isJsonSpace(data[after]))
            ++after;
        if (before > 0 && data[before - 1] == '}' && after < end && data[after] == '{')
            return comma;
        p = comma + 1;
    }
    return std::string::npos;
}

// Reads the JSON array in [begin, end) of `data` in slices of about `sliceBytes`, each parsed where it
// lies: the comma that ends a slice is overwritten by "]", which then becomes the "[" that opens the next
// slice. Every borrowed byte is put back. False when a slice cannot be read this way (big numbers, a split
// inside a text); the objects visited until then must be forgotten.
bool visitSlices(
    char *data, size_t begin, size_t end, qsizetype sliceBytes, const std::function<void(const JsonObject &)> &visit)
{
    std::vector<size_t> borrowed;
    const auto giveBack = [&] {
        for (const size_t position : borrowed)
            data[position] = ',';
    };
    simdjson::dom::parser parser;
    size_t start = begin;
    for (;;) {
        const size_t comma = findSplit(data, start + size_t(sliceBytes), end);
        const size_t sliceEnd = comma == std::string::npos ? end : comma + 1;
        if (comma != std::string::npos) {
            data[comma] = ']';
            borrowed.push_back(comma);
        }
        simdjson::dom::array array;
        if (parser.parse(data + start, sliceEnd - start, false).get(array) != simdjson::SUCCESS) {
            giveBack();
            return false;
        }
        for (const simdjson::dom::element element : array) {
            simdjson::dom::object object;
            if (element.get(object) == simdjson::SUCCESS)
                visit(object);
        }
        if (comma == std::string::npos)
            break;
        data[comma] = '[';
        start = comma;
    }
    giveBack();
    return true;
}

} // namespace

QByteArrayView XtreamAnswer::trimmed(const QByteArray &body)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(body.constData());
    qsizetype begin = 0;
    qsizetype end = body.size();
    while (begin < end) {
        const auto [c, length] = codePointAt(bytes + begin, end - begin);
        if (length == 0 || !isTrimmable(c))
            break;
        begin += length;
    }
    while (end > begin) {
        qsizetype start = end - 1;
        while (start > begin && end - start < 4 && (bytes[start] & 0xC0) == 0x80)
            --start;
        const auto [c, length] = codePointAt(bytes + start, end - start);
        if (length != end - start || !isTrimmable(c))
            break;
        end = start;
    }
    return QByteArrayView(body.constData() + begin, end - begin);
}

std::optional<JsonDocument> XtreamAnswer::decode(const QByteArray &body)
{
    const QByteArrayView text = trimmed(body);
    if (text.isEmpty())
        return std::nullopt;
    const qsizetype readable = body.constData() + body.capacity() - text.data() - text.size();
    auto document = parseJson(text, readable);
    if (!document)
        throw XtreamException(unexpectedAnswer);
    return document;
}

QList<JsonObject> XtreamAnswer::objectsOf(const JsonValue &value)
{
    QList<JsonObject> objects;
    simdjson::dom::array array;
    if (value.get(array) != simdjson::SUCCESS)
        return objects;
    for (const simdjson::dom::element element : array) {
        simdjson::dom::object object;
        if (element.get(object) == simdjson::SUCCESS)
            objects.append(object);
    }
    return objects;
}

void XtreamAnswer::forEachObject(QByteArray &body, const std::function<void(const JsonObject &)> &visit,
    const std::function<void()> &restart, qsizetype sliceBytes)
{
    const auto whole = [&](const QByteArray &bytes) {
        const auto document = decode(bytes);
        if (!document)
            return;
        for (const JsonObject &object : objectsOf(document->root()))
            visit(object);
    };
    const auto sliced = [&](QByteArray &bytes) {
        const QByteArrayView text = trimmed(bytes);
        const size_t begin = size_t(text.data() - bytes.constData());
        return visitSlices(bytes.data(), begin, begin + size_t(text.size()), sliceBytes, visit);
    };

    const QByteArrayView text = trimmed(body);
    const qsizetype readable = body.constData() + body.capacity() - text.data() - text.size();
    // A shared body would be copied by writing to it, losing the padding the slices are parsed with.
    if (text.size() < 2 * sliceBytes || text.front() != '[' || readable < qsizetype(simdjson::SIMDJSON_PADDING)
        || !body.isDetached()) {
        whole(body);
        return;
    }
    if (simdjson::validate_utf8(text.data(), size_t(text.size()))) {
        if (sliced(body))
            return;
        restart();
    }
    // Malformed UTF-8 or an integer beyond 64 bits: the one repaired copy is read instead, in slices too.
    std::optional<QByteArray> repaired = repairedJson(text);
    if (!repaired) {
        whole(body);
        return;
    }
    if (sliced(*repaired))
        return;
    restart();
    whole(*repaired);
}

} // namespace vesk
