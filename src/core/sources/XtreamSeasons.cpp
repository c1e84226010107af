/*
 * Brings both shapes of "episodes" into one map of seasons. Either branch hands its lists to `add`
 * with a season number, and sorting waits until the last list is in, because episodes of one
 * season may come from several lists.
 */
#include "sources/XtreamSeasons.h"

#include "models/Limits.h"
#include "sources/XtreamAnswer.h"

#include <algorithm>

namespace vesk
{

Seasons XtreamSeasons::fromAnswer(const JsonValue &answer)
{
    Seasons seasons;
    qsizetype kept = 0;
    const auto add = [&](qint64 listedSeason, const JsonValue &episodes) {
        for (const JsonObject &object : XtreamAnswer::objectsOf(episodes)) {
            if (kept++ == maxCatalogueEntries)
                return;
            Shared<Episode> episode = share(Episode::fromJson(object, listedSeason));
            // Filed under the season the parsed episode holds, which can differ from the list it
            // came in.
            seasons[episode->season].append(std::move(episode));
        }
    };

    JsonObject root;
    if (answer.get(root) != simdjson::SUCCESS)
        return seasons;
    const simdjson::simdjson_result<simdjson::dom::element> episodes = root["episodes"];
    JsonObject byKey;
    simdjson::dom::array bySeason;
    if (episodes.get(byKey) == simdjson::SUCCESS) {
        for (const auto field : byKey) {
            const QString key = QString::fromUtf8(field.key.data(), qsizetype(field.key.size()));
            add(integerFromText(key), JsonValue(simdjson::dom::element(field.value)));
        }
    } else if (episodes.get(bySeason) == simdjson::SUCCESS) {
        // Arrays carry no key, so position counts, from 1; an empty list still uses up its number.
        qint64 number = 0;
        for (const simdjson::dom::element list : bySeason)
            add(++number, JsonValue(simdjson::dom::element(list)));
    }

    for (SharedList<Episode> &list : seasons) {
        // Stable, so episodes with equal numbers keep the order they were added in.
        std::stable_sort(list.begin(), list.end(),
            [](const Shared<Episode> &a, const Shared<Episode> &b) { return a->episodeNum < b->episodeNum; });
    }
    return seasons;
}

} // namespace vesk
