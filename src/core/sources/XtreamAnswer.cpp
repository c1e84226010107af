#include "sources/XtreamAnswer.h"

#include "models/Exceptions.h"
#include "models/Text.h"
#include "net/ArrivingBody.h"

#include <QScopeGuard>
#include <cstring>
#include <limits>
#include <vector>

namespace vesk
{
namespace
{

const QString unexpectedAnswer = QStringLiteral("The TV server sent an unexpected answer.");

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

QByteArrayView trimmedText(QByteArrayView body)
{
    const std::string_view text = trimmedUtf8(std::string_view(body.data(), size_t(body.size())));
    return QByteArrayView(text.data(), qsizetype(text.size()));
}

// The answer's JSON value from its bytes, of which `readableAfterEnd` more may be read.
std::optional<JsonDocument> decodeText(QByteArrayView body, qsizetype readableAfterEnd)
{
    const QByteArrayView text = trimmedText(body);
    if (text.isEmpty())
        return std::nullopt;
    auto document = parseJson(text, body.data() + body.size() + readableAfterEnd - text.data() - text.size());
    if (!document)
        throw XtreamException(unexpectedAnswer);
    return document;
}

void visitWhole(QByteArrayView body, qsizetype readableAfterEnd, const std::function<void(const JsonObject &)> &visit)
{
    const auto document = decodeText(body, readableAfterEnd);
    if (!document)
        return;
    for (const JsonObject &object : XtreamAnswer::objectsOf(document->root()))
        visit(object);
}

// forEachObject for a complete body at `data` that may be written to (slicing borrows bytes), with
// `readableAfterEnd` more bytes readable after it.
void visitBody(char *data, qsizetype size, qsizetype readableAfterEnd, qsizetype sliceBytes,
    const std::function<void(const JsonObject &)> &visit, const std::function<void()> &restart)
{
    const QByteArrayView body(data, size);
    const QByteArrayView text = trimmedText(body);
    const qsizetype readable = data + size + readableAfterEnd - text.data() - text.size();
    if (text.size() < 2 * sliceBytes || text.front() != '[' || readable < qsizetype(simdjson::SIMDJSON_PADDING)) {
        visitWhole(body, readableAfterEnd, visit);
        return;
    }
    const size_t begin = size_t(text.data() - data);
    if (simdjson::validate_utf8(text.data(), size_t(text.size()))) {
        if (visitSlices(data, begin, begin + size_t(text.size()), sliceBytes, visit))
            return;
        restart();
    }
    // Malformed UTF-8 or an integer beyond 64 bits: the one repaired copy is read instead, in slices too.
    std::optional<QByteArray> repaired = repairedJson(text);
    if (!repaired) {
        visitWhole(body, readableAfterEnd, visit);
        return;
    }
    const qsizetype spare = repaired->capacity() - repaired->size();
    if (visitSlices(repaired->data(), 0, size_t(repaired->size()), sliceBytes, visit))
        return;
    restart();
    visitWhole(*repaired, spare, visit);
}

} // namespace

QByteArrayView XtreamAnswer::trimmed(const QByteArray &body)
{
    return trimmedText(body);
}

std::optional<JsonDocument> XtreamAnswer::decode(const QByteArray &body)
{
    return decodeText(body, body.capacity() - body.size());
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
    // A shared body would be copied by writing to it, losing the padding the slices are parsed with.
    if (!body.isDetached()) {
        visitWhole(body, body.capacity() - body.size(), visit);
        return;
    }
    visitBody(body.data(), body.size(), body.capacity() - body.size(), sliceBytes, visit, restart);
}

void XtreamAnswer::forEachArrivingObject(ArrivingBody &body, const std::function<void(const JsonObject &)> &visit,
    const std::function<void()> &restart, qsizetype sliceBytes)
{
    static_assert(ArrivingBody::spareAfterEnd == qint64(simdjson::SIMDJSON_PADDING));
    constexpr qint64 padding = ArrivingBody::spareAfterEnd;
    constexpr qint64 everything = std::numeric_limits<qint64>::max();
    const auto gone = qScopeGuard([&] { body.readerGone(); });
    quint64 attempt = 0;
    bool visited = false;
    const auto visitCounted = [&](const JsonObject &object) {
        visited = true;
        visit(object);
    };
    // Each pass reads one attempt's body; a pass ends early when a later attempt has begun.
    for (bool newer = true; newer;) {
        newer = false;
        const auto current = [&](const ArrivingBody::Window &window) {
            if (window.attempt == attempt)
                return true;
            attempt = window.attempt;
            newer = true;
            if (visited)
                restart();
            visited = false;
            return false;
        };

        // Where the array starts, or -1 when the body is read whole once complete (nothing is released
        // before, so the window then holds the whole body from its first byte). Decided on enough bytes to
        // tell an array from anything else, or on a complete small answer.
        const qint64 enough = std::min(2 * sliceBytes + padding, body.backlog() / 2);
        const qint64 start = body.whenPast(attempt, enough, [&](ArrivingBody::Window &window) {
            if (!current(window))
                return qint64(-1);
            const QByteArrayView bytes(window.data, window.end);
            const QByteArrayView text = trimmedText(bytes);
            // Blank so far, no array, or small: read whole.
            if (text.isEmpty() || text.front() != '[' || (window.complete && text.size() < 2 * sliceBytes)) {
                window.keepAll();
                return qint64(-1);
            }
            return qint64(text.data() - bytes.data());
        });
        if (newer)
            continue;
        if (start < 0) {
            body.whenPast(attempt, everything, [&](ArrivingBody::Window &window) {
                if (current(window))
                    visitBody(window.data, window.end, padding, sliceBytes, visitCounted, restart);
            });
            continue;
        }

        simdjson::dom::parser parser;
        qint64 from = start; // the next slice starts here: the "[" of the array or a borrowed comma
        qint64 target = sliceBytes; // grows while a slice cannot be read with its successors
        // Past where a split after `target` bytes can be found, but never so far that the download would
        // wait for the reader while the reader waits for it.
        const auto splitReach = [&] { return from + std::min(target + padding + 2, body.backlog() / 2); };
        qint64 waitPast = splitReach();
        for (bool done = false; !done && !newer;) {
            enum class Step { More, Parsed, Copied };
            std::optional<QByteArray> copy;
            qint64 next = -1; // where the slice after this one starts; -1 for the last one
            simdjson::dom::array array;
            const Step step = body.whenPast(attempt, waitPast, [&](ArrivingBody::Window &window) {
                if (!current(window))
                    return Step::More;
                window.release(from);
                char *data = window.data;
                const size_t begin = size_t(from - window.base);
                const size_t end = size_t(window.end - window.base);
                const size_t comma = findSplit(data, begin + size_t(target), end);
                if (comma == std::string::npos && !window.complete) {
                    // A slice this long (one huge object, a slice that reads only with many after it)
                    // must not be held up by the download waiting for the reader.
                    if (window.end - from >= body.backlog() / 2)
                        window.keepAll();
                    waitPast = window.end;
                    return Step::More;
                }
                size_t sliceEnd = comma + 1;
                if (comma == std::string::npos) {
                    const QByteArrayView rest = trimmedText(QByteArrayView(data + begin, qsizetype(end - begin)));
                    sliceEnd = size_t(rest.data() + rest.size() - data);
                } else {
                    next = window.base + qint64(comma);
                }
                // The slice reads as an array of its own: its first byte becomes "[" and the comma after it
                // "]", both given back before the bytes can move.
                const char first = data[begin];
                data[begin] = '[';
                if (next >= 0)
                    data[comma] = ']';
                const bool parsed = sliceEnd > begin
                    && parser.parse(data + begin, sliceEnd - begin, false).get(array) == simdjson::SUCCESS;
                if (!parsed)
                    copy = QByteArray(data + begin, qsizetype(sliceEnd - begin));
                data[begin] = first;
                if (next >= 0)
                    data[comma] = ',';
                return parsed ? Step::Parsed : Step::Copied;
            });
            if (newer || step == Step::More)
                continue;
            if (step == Step::Parsed) {
                for (const simdjson::dom::element element : array) {
                    simdjson::dom::object object;
                    if (element.get(object) == simdjson::SUCCESS)
                        visitCounted(object);
                }
            } else {
                const std::optional<JsonDocument> document = parseJson(*copy);
                if (!document) {
                    if (next < 0) // not even the rest of the body together reads
                        throw XtreamException(unexpectedAnswer);
                    target *= 2;
                    waitPast = splitReach();
                    continue;
                }
                for (const JsonObject &object : objectsOf(document->root()))
                    visitCounted(object);
            }
            if (next < 0) {
                done = true;
                continue;
            }
            from = next;
            body.release(attempt, from);
            target = sliceBytes;
            waitPast = splitReach();
        }
    }
}

} // namespace vesk
