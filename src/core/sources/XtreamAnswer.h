#pragma once
// Reading the body of a player API answer: decoded as UTF-8, trimmed, then JSON. A blank body is no
// answer (absent); anything else that is not JSON is "The TV server sent an unexpected answer."
//
// Catalogue listings run to 20-100 MB. forEachObject reads such an array in slices of about 64 KB
// that are parsed where they lie in the body, so the parser's memory stays small whatever the size.

#include "models/Json.h"
#include "models/Limits.h"
#include "models/Shared.h"
#include "models/TextPool.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <optional>

namespace vesk
{

class ArrivingBody;

class XtreamAnswer
{
public:
    // The body without the white space (Unicode White_Space and U+FEFF, read as UTF-8) at its ends.
    static QByteArrayView trimmed(const QByteArray &body);

    // The answer's JSON value; absent when the body is blank. Throws XtreamException when it is no JSON.
    static std::optional<JsonDocument> decode(const QByteArray &body);

    // Visits each element of the answer that is a JSON object, in order, when the answer is an array;
    // nothing otherwise. Throws XtreamException when the body is no JSON. When a slice cannot be read on
    // its own, `restart` is called and the whole answer is visited again. The body's bytes are borrowed
    // for the slicing and given back unchanged; a body shared with another QByteArray is read in one
    // piece. A body with malformed UTF-8 or integers beyond 64 bits is read from one repaired copy.
    // Slices aim at `sliceBytes`; answers smaller than two slices are parsed whole.
    static void forEachObject(QByteArray &body, const std::function<void(const JsonObject &)> &visit,
        const std::function<void()> &restart, qsizetype sliceBytes = defaultSliceBytes);

    static constexpr qsizetype defaultSliceBytes = 64 * 1024; // fits the caches; measured fastest

    // The records of a listing answer: Record::fromJson of each object, in order, repeated texts shared,
    // the records made in blocks; at most maxCatalogueEntries of them, the rest left out.
    template <class Record> static SharedList<Record> records(QByteArray &body)
    {
        return collect<Record>([&](const auto &visit, const auto &restart) { forEachObject(body, visit, restart); });
    }

    // forEachObject for a body that is still arriving, run on a worker thread: slices are read as soon as
    // they are complete, in place, and released, so the reading ends soon after the download. A slice that
    // cannot be read alone (malformed UTF-8, integers beyond 64 bits) is read from a repaired copy, and one
    // that is no JSON alone (a split inside a text) together with the next ones. When a later attempt
    // begins, `restart` is called and its body is read from the start. Answers that are no array or
    // smaller than two slices are read whole once complete. Throws XtreamException when the body is no
    // JSON, ArrivingBody::Abandoned when it is abandoned.
    static void forEachArrivingObject(ArrivingBody &body, const std::function<void(const JsonObject &)> &visit,
        const std::function<void()> &restart, qsizetype sliceBytes = defaultSliceBytes);

    template <class Record> static SharedList<Record> arrivingRecords(ArrivingBody &body)
    {
        return collect<Record>(
            [&](const auto &visit, const auto &restart) { forEachArrivingObject(body, visit, restart); });
    }

    // The objects of a JSON array, in order (other elements skipped); empty for any other value.
    static QList<JsonObject> objectsOf(const JsonValue &value);

private:
    // The records that `forEach(visit, restart)` visits, kept as `records` describes.
    template <class Record, class ForEach> static SharedList<Record> collect(const ForEach &forEach)
    {
        SharedList<Record> list;
        TextPool pool;
        RecordBlocks<Record> blocks(pool.arena()); // the records where their texts are
        qsizetype leftOut = 0;
        const std::function<void(const JsonObject &)> visit = [&](const JsonObject &object) {
            if (list.size() < maxCatalogueEntries)
                list.append(blocks.share(record<Record>(object, pool)));
            else
                ++leftOut;
        };
        const std::function<void()> restart = [&] {
            list.clear();
            leftOut = 0;
        };
        forEach(visit, restart);
        logEntriesLeftOut(leftOut, "listing entries");
        // The list is kept as long as the catalogue; what growing it reserved beyond its end goes.
        list.squeeze();
        pool.arena()->finish();
        return list;
    }

    template <class Record> static Record record(const JsonObject &object, TextPool &pool)
    {
        if constexpr (requires { Record::fromJson(object, &pool); })
            return Record::fromJson(object, &pool);
        else
            return Record::fromJson(object);
    }
};

} // namespace vesk
