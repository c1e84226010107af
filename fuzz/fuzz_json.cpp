// A player API answer: the JSON reader, every record built from every object in it, the seasons of a
// series, the login answer, and a listing read in slices, which must give what reading it whole gives.

#include "FuzzCheck.h"
#include "models/AccountInfo.h"
#include "models/Category.h"
#include "models/Episode.h"
#include "models/Exceptions.h"
#include "models/Json.h"
#include "models/LiveChannel.h"
#include "models/Movie.h"
#include "models/MovieInfo.h"
#include "models/Series.h"
#include "models/Session.h"
#include "sources/XtreamAnswer.h"
#include "sources/XtreamLogin.h"
#include "sources/XtreamSeasons.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

using namespace vesk;

namespace
{

void readRecords(const JsonObject &object)
{
    LiveChannel::fromJson(object);
    Movie::fromJson(object);
    Series::fromJson(object);
    Category::fromJson(object);
    MovieInfo::fromJson(object);
    AccountInfo::fromJson(object);
    Episode::fromJson(object, 3);

    // A stored session reads back as it was written.
    const Session session = Session::fromJson(object);
    const std::string text = session.toJson().dump();
    const std::optional<JsonDocument> stored = parseJson(QByteArrayView(text.data(), qsizetype(text.size())));
    FUZZ_CHECK(stored && stored->root().is_object());
    const Session back = Session::fromJson(stored->root().get_object().value_unsafe());
    FUZZ_CHECK(back.userType == session.userType && back.host == session.host && back.username == session.username
        && back.password == session.password);
}

void readEverywhere(simdjson::dom::element value)
{
    _s(value);
    _i(value);
    _d(value);
    simdjson::dom::object object;
    simdjson::dom::array array;
    if (value.get(object) == simdjson::SUCCESS) {
        readRecords(object);
        for (const auto field : object)
            readEverywhere(field.value);
    } else if (value.get(array) == simdjson::SUCCESS) {
        for (const simdjson::dom::element element : array)
            readEverywhere(element);
    }
}

// The body as an HTTP answer holds it: its own bytes, with room for the parser's padding behind them.
QByteArray bodyOf(QByteArrayView bytes)
{
    QByteArray body;
    body.reserve(bytes.size() + qsizetype(simdjson::SIMDJSON_PADDING));
    body.append(bytes);
    return body;
}

// The listing's objects as compact JSON; absent when the body is no JSON.
std::optional<QList<std::string>> wholeListing(const QByteArray &body)
{
    QList<std::string> objects;
    try {
        if (const auto document = XtreamAnswer::decode(body)) {
            for (const JsonObject &object : XtreamAnswer::objectsOf(document->root()))
                objects.append(simdjson::minify(object));
        }
    } catch (const XtreamException &) {
        return std::nullopt;
    }
    return objects;
}

std::optional<QList<std::string>> slicedListing(QByteArray &body, qsizetype sliceBytes)
{
    QList<std::string> objects;
    try {
        XtreamAnswer::forEachObject(
            body, [&](const JsonObject &object) { objects.append(simdjson::minify(object)); }, [&] { objects.clear(); },
            sliceBytes);
    } catch (const XtreamException &) {
        return std::nullopt;
    }
    return objects;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    if (const std::optional<JsonDocument> document = parseJson(bytes)) {
        readEverywhere(document->root());
        XtreamSeasons::fromAnswer(document->root());
        try {
            XtreamLogin::fromAnswer(document->root());
        } catch (const XtreamException &) {
            // A refused or foreign login answer is an expected outcome.
        }
    }

    // Slices small enough that even short inputs are cut into several.
    const qsizetype sliceBytes = 8 + qsizetype(size % 57);
    QByteArray body = bodyOf(bytes);
    const auto sliced = slicedListing(body, sliceBytes);
    FUZZ_CHECK(body == bytes);
    FUZZ_CHECK(sliced == wholeListing(bodyOf(bytes)));
    return 0;
}
