// Cost of one keystroke in the search screen: the typed text becomes the needle and the names of three
// generated catalogues (50,000 channels, 150,000 movies, 100,000 series; Latin with and without
// accents, Cyrillic, Greek, Arabic, Hebrew, Japanese, a few emoji) are scanned for the first 60 matches
// of each. Every generated name carries the provider's tag "VX", so the query "vx" matches everything;
// "qxzj" matches nothing and walks every name. BM_FilterNameByName is the list screens' filter over
// the movies, name by name; BM_Prepare is the one-off cost of the lower-case names after a catalogue
// has loaded.

#include "models/LiveChannel.h"
#include "models/Movie.h"
#include "models/Series.h"
#include "search/NameSearch.h"

#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <random>

using namespace vesk;

namespace
{

const QStringList words {
    QStringLiteral("News"),
    QStringLiteral("Sport"),
    QStringLiteral("Cinema"),
    QStringLiteral("Night"),
    QStringLiteral("Family"),
    QStringLiteral("Action"),
    QStringLiteral("World"),
    QStringLiteral("Music"),
    QStringLiteral("Story"),
    QStringLiteral("Island"),
    QStringLiteral("Garden"),
    QStringLiteral("Hunter"),
    QStringLiteral("Ocean"),
    QStringLiteral("Summer"),
    QStringLiteral("Winter"),
    QStringLiteral("Legend"),
    QStringLiteral("Café"),
    QStringLiteral("Été"),
    QStringLiteral("Über"),
    QStringLiteral("Straße"),
    QStringLiteral("Niño"),
    QStringLiteral("Ação"),
    QStringLiteral("Łódź"),
    QStringLiteral("Søren"),
    QStringLiteral("İstanbul"),
    QStringLiteral("Çocuk"),
    QStringLiteral("Новости"),
    QStringLiteral("Кино"),
    QStringLiteral("Спорт"),
    QStringLiteral("Ζωή"),
    QStringLiteral("Ταινία"),
    QStringLiteral("أخبار"),
    QStringLiteral("قناة"),
    QStringLiteral("חדשות"),
    QStringLiteral("映画"),
    QStringLiteral("ニュース"),
    QStringLiteral("🎬"),
    QStringLiteral("⚽"),
    QStringLiteral("HD"),
    QStringLiteral("FHD"),
    QStringLiteral("4K"),
};

const QStringList countries { QStringLiteral("EN"), QStringLiteral("FR"), QStringLiteral("DE"), QStringLiteral("AR"),
    QStringLiteral("RU"), QStringLiteral("TR"), QStringLiteral("PT"), QStringLiteral("JP") };

QString generatedName(std::mt19937 &random, int kind)
{
    std::uniform_int_distribution<qsizetype> word(0, words.size() - 1);
    std::uniform_int_distribution<int> count(1, 4);
    QString name = QStringLiteral("VX ") + countries.at(random() % countries.size()) + QStringLiteral(": ");
    const int n = count(random);
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            name.append(QLatin1Char(' '));
        name.append(words.at(word(random)));
    }
    if (kind == 0)
        name.append(QStringLiteral(" %1").arg(random() % 1000));
    else
        name.append(QStringLiteral(" (%1)").arg(1950 + random() % 75));
    return name;
}

template <class Item> SharedList<Item> generated(int size, int kind, unsigned seed)
{
    std::mt19937 random(seed);
    SharedList<Item> list;
    list.reserve(size);
    for (int id = 1; id <= size; ++id) {
        Item item;
        item.id = id;
        item.name = generatedName(random, kind);
        list.append(share(std::move(item)));
    }
    return list;
}

struct Catalogues {
    SharedList<LiveChannel> live = generated<LiveChannel>(50000, 0, 1);
    SharedList<Movie> movies = generated<Movie>(150000, 1, 2);
    SharedList<Series> series = generated<Series>(100000, 2, 3);
};

const Catalogues &catalogues()
{
    static const Catalogues made;
    return made;
}

// What one keystroke costs: the needle, and the three result rows.
qsizetype keystroke(const QString &query)
{
    const QString needle = search::needleOf(query);
    if (!search::isActive(needle))
        return 0;
    const Catalogues &all = catalogues();
    return search::firstMatches(all.live, needle).size() + search::firstMatches(all.movies, needle).size()
        + search::firstMatches(all.series, needle).size();
}

void BM_Keystroke(benchmark::State &state, const QString &query, qsizetype expected)
{
    const qsizetype found = keystroke(query); // prepares the names once, as the first search does
    if (expected >= 0 && found != expected) {
        std::fprintf(stderr, "query finds %lld results, not %lld\n", qlonglong(found), qlonglong(expected));
        std::exit(1);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(keystroke(query));
    state.counters["results"] = double(found);
}

// Typing a query letter by letter: the time is per keystroke.
void BM_TypeLetterByLetter(benchmark::State &state, const QString &query)
{
    keystroke(query);
    for (auto _ : state) {
        for (qsizetype length = 1; length <= query.size(); ++length)
            benchmark::DoNotOptimize(keystroke(query.left(length)));
    }
    state.SetItemsProcessed(state.iterations() * query.size());
}

// The list screens' filter: every name of the 150,000 movies compared on its own.
void BM_FilterNameByName(benchmark::State &state, const QString &needle)
{
    const auto names = LowerNames::of(catalogues().movies);
    const QByteArray lowerNeedle = needle.toUtf8();
    for (auto _ : state) {
        qsizetype kept = 0;
        for (qsizetype index = 0; index < names->size(); ++index)
            kept += names->contains(index, lowerNeedle) ? 1 : 0;
        benchmark::DoNotOptimize(kept);
    }
}

void BM_Prepare(benchmark::State &state)
{
    QStringList names;
    for (const auto &movie : catalogues().movies)
        names.append(movie->name.toString());
    for (auto _ : state)
        benchmark::DoNotOptimize(LowerNames(names));
    state.SetItemsProcessed(state.iterations() * names.size());
}

} // namespace

BENCHMARK_CAPTURE(BM_Keystroke, no_match, QStringLiteral("qxzj"), 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, match_everything, QStringLiteral("vx"), 180)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, match_everything_upper_spaced, QStringLiteral("  VX  "), 180)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, common_pair, QStringLiteral("an"), -1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, near_misses, QStringLiteral("e e"), -1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, rare_word, QStringLiteral("island hunter"), -1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, accented_no_match, QStringLiteral("éé"), 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, cyrillic, QStringLiteral("КИНО СПОРТ"), -1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, right_to_left, QStringLiteral("قناة أخبار"), -1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, emoji, QStringLiteral("🎬 ⚽"), -1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, pasted_10000, QString(10000, QLatin1Char('a')), 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypeLetterByLetter, rare, QStringLiteral("winter legend straße"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FilterNameByName, no_match, QStringLiteral("qxzj"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FilterNameByName, common_pair, QStringLiteral("an"))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Prepare)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
