// The search by name: what a typed query becomes, which items it finds (first 60, in catalogue order)
// and the prepared lower-case names that the search and the list filter share, whose one-scan search
// must find exactly what comparing name by name finds.

#include "models/LiveChannel.h"
#include "search/LowerNames.h"
#include "search/NameSearch.h"
#include "search/TextScan.h"

#include <QRandomGenerator>
#include <QTest>

using namespace vesk;

namespace
{

SharedList<LiveChannel> channels(const QStringList &names)
{
    SharedList<LiveChannel> list;
    qint64 id = 0;
    for (const QString &name : names)
        list.append(share(LiveChannel { ++id, name, {}, {}, 0, {} }));
    return list;
}

// Names are turned back into plain strings so that a whole result, order included, can be compared
// with a list written in a row.
QStringList namesOf(const SharedList<LiveChannel> &items)
{
    QStringList names;
    for (const auto &item : items)
        names.append(item->name.toString());
    return names;
}

// Results are compared whole, so a new name here can break existing rows: one holding "ne" would
// also have to be listed under "two letters". "Café Noir" beside "Cafe Blanc" shows whether
// accents count.
const QStringList catalogue {
    QStringLiteral("World News HD"),
    QStringLiteral("BBC NEWS"),
    QStringLiteral("Sport 1"),
    QStringLiteral("Café Noir"),
    QStringLiteral("Cafe Blanc"),
    QStringLiteral("ÉTÉ Classique"),
    QStringLiteral("قناة الأخبار"),
    QStringLiteral("Кино ТВ"),
    QStringLiteral("Music 🎵 Hits"),
    QStringLiteral("Tab\tName"),
};

// Every name in lower case that contains the needle, compared one by one.
QList<qsizetype> naive(const QStringList &names, const QString &needle, qsizetype limit)
{
    // Only the names are lowered, so the needle must arrive in lower case. An empty needle is
    // contained in every name and gives the first `limit` indices.
    QList<qsizetype> found;
    for (qsizetype i = 0; i < names.size() && found.size() < limit; ++i) {
        if (names.at(i).toLower().contains(needle))
            found.append(i);
    }
    return found;
}

} // namespace

class TestNameSearch : public QObject
{
    Q_OBJECT

private slots:
    void rule_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QStringList>("found");

        QTest::newRow("one letter") << "n" << false << QStringList();
        QTest::newRow("a letter with spaces around it") << "  n  " << false << QStringList();
        // U+FEFF is not white space to Qt, so plain trimming would leave two characters here and
        // turn the search on.
        QTest::newRow("a letter with tabs and a BOM") << "\t\uFEFFn\n" << false << QStringList();
        QTest::newRow("two letters") << "ne" << true << QStringList { "World News HD", "BBC NEWS" };
        QTest::newRow("upper case with spaces") << "  NEWS " << true << QStringList { "World News HD", "BBC NEWS" };
        // "s h" matches across the word gap in "news hd", so spaces inside a query must survive
        // the trimming at its ends.
        QTest::newRow("inner spaces count") << "s h" << true << QStringList { "World News HD" };
        QTest::newRow("an accent, in upper case") << "CAFÉ" << true << QStringList { "Café Noir" };
        QTest::newRow("no accent finds no accented name") << "cafe" << true << QStringList { "Cafe Blanc" };
        QTest::newRow("accented capitals") << "été" << true << QStringList { "ÉTÉ Classique" };
        QTest::newRow("right to left") << "الأخبار" << true << QStringList { "قناة الأخبار" };
        QTest::newRow("Cyrillic in upper case") << "КИНО" << true << QStringList { "Кино ТВ" };
        // The emoji is a surrogate pair, so QString::size() gives 2 for it. The two-character
        // minimum therefore has to count code points, not UTF-16 units.
        QTest::newRow("one emoji is one character") << "🎵" << false << QStringList();
        QTest::newRow("emoji and a space") << "🎵 h" << true << QStringList { "Music 🎵 Hits" };
        // Control characters are not trimmed like spaces: two of them make an active query that
        // simply matches nothing.
        QTest::newRow("control characters") << "\x01\x02" << true << QStringList();
        QTest::newRow("a control character inside a name") << "b\tn" << true << QStringList { "Tab\tName" };
        QTest::newRow("no match") << "zz" << true << QStringList();
        QTest::newRow("only spaces") << "     " << false << QStringList();
    }

    void rule()
    {
        QFETCH(QString, query);
        QFETCH(bool, active);
        QFETCH(QStringList, found);
        const QString needle = search::needleOf(query);
        QCOMPARE(search::isActive(needle), active);
        // The expected names count only for active queries; the empty lists in the inactive rows
        // are never compared.
        if (active)
            QCOMPARE(namesOf(search::firstMatches(channels(catalogue), needle)), found);
    }

    void keepsTheFirstSixtyInCatalogueOrder()
    {
        QStringList names;
        // Even numbers are news, so 500 names match and the limit cuts the result. Match i stands
        // at position 2 * i: the last one kept, i = 59, is "News 118".
        for (int i = 0; i < 1000; ++i)
            names.append(i % 2 == 0 ? QStringLiteral("News %1").arg(i) : QStringLiteral("Sport %1").arg(i));
        const auto items = channels(names);
        const auto found = search::firstMatches(items, search::needleOf(QStringLiteral(" NEWS ")));
        QCOMPARE(found.size(), 60);
        for (int i = 0; i < 60; ++i)
            QCOMPARE(found.at(i), items.at(2 * i));
    }

    void aHugeQueryFindsNothingAtOnce()
    {
        // The needle is longer than every name, including the added one of 300 equal letters,
        // which matches only as far as it goes and so must not count.
        const QString pasted = QString(10000, QLatin1Char('a'));
        const QString needle = search::needleOf(pasted);
        QVERIFY(search::isActive(needle));
        QVERIFY(search::firstMatches(channels(catalogue + QStringList { QString(300, QLatin1Char('a')) }), needle)
                    .isEmpty());
    }

    // The one scan over all names must agree with comparing each name: needles at every offset, across
    // the ends of names, holding the character that separates the names, and names that grow in lower
    // case.
    void scanAgreesWithNameByName()
    {
        QRandomGenerator random(7);
        const QString letters = QStringLiteral("abAB é\u0130\u0000xyz");
        QStringList names;
        for (int i = 0; i < 400; ++i) {
            QString name;
            const int length = random.bounded(0, 40);
            for (int j = 0; j < length; ++j)
                name.append(letters.at(random.bounded(letters.size())));
            names.append(name);
        }
        const LowerNames prepared(names);
        QCOMPARE(prepared.size(), names.size());
        for (int i = 0; i < 300; ++i) {
            QString needle;
            const int length = random.bounded(0, 6);
            for (int j = 0; j < length; ++j)
                needle.append(letters.at(random.bounded(letters.size())).toLower());
            const qsizetype limit = random.bounded(1, 500);
            const QByteArray utf8 = needle.toUtf8();
            QCOMPARE(prepared.firstMatches(utf8, limit), naive(names, needle, limit));
            for (qsizetype index = 0; index < names.size(); ++index)
                QCOMPARE(prepared.contains(index, utf8), names.at(index).toLower().contains(needle));
        }
        for (qsizetype i = 0; i < names.size(); ++i) {
            QCOMPARE(prepared.name(i).toString(), names.at(i).toLower());
            QVERIFY(prepared.contains(i, QByteArray()));
        }
    }

    // Bytes, the high ones of UTF-8 among them, over lengths that end both inside and past a block of
    // sixteen.
    void scanFindsTheFirstOccurrence()
    {
        QRandomGenerator random(11);
        const QByteArray bytes("ab\xc3");
        for (int round = 0; round < 500; ++round) {
            QByteArray text;
            const int length = random.bounded(0, 90);
            for (int j = 0; j < length; ++j)
                text.append(bytes.at(random.bounded(bytes.size())));
            QByteArray needle;
            const int size = random.bounded(1, 7);
            for (int j = 0; j < size; ++j)
                needle.append(bytes.at(random.bounded(bytes.size())));
            const qsizetype from = random.bounded(0, length + 1);
            QCOMPARE(findText(text, from, needle), text.indexOf(needle, from));
        }
    }

    void emptyListsFindNothing()
    {
        const LowerNames none(QStringList {});
        QVERIFY(none.firstMatches(QByteArray(), 10).isEmpty());
        QVERIFY(none.firstMatches(QByteArrayLiteral("ab"), 10).isEmpty());
        QVERIFY(search::firstMatches(SharedList<LiveChannel> {}, QStringLiteral("ab")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestNameSearch)
#include "tst_namesearch.moc"
