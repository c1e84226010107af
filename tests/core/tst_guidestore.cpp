// Stored guides asked as the screens ask them, live channels matched to guide channels, and stored files
// that are damaged.

#include "GuideFixture.h"
#include "guide/GuideMatcher.h"
#include "guide/TvGuide.h"
#include "models/Exceptions.h"

#include <QTest>

using namespace vesk;
using namespace vesk::test;

namespace
{

// The text must end in Z: Qt::ISODate reads a time without an offset as local time, and the
// expected seconds would then change with the machine's time zone.
qint64 utc(const char *isoTime)
{
    return QDateTime::fromString(QString::fromLatin1(isoTime), Qt::ISODate).toSecsSinceEpoch();
}

// An absent programme becomes "-", so that "nothing on" can be compared in the same way as a
// title.
QString titleOf(const std::optional<GuideProgramme> &programme)
{
    return programme ? programme->title : QStringLiteral("-");
}

} // namespace

// The tests share three stores that are built once and held as const, so no test can change what a
// later one sees.
class TestGuideStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Qt Test runs none of the tests when initTestCase fails, so without a usable directory
        // nothing goes on to use a null store.
        QVERIFY(m_dir.isValid());
        m_basic = buildGuide(m_dir.filePath("basic"), readFixture("basic.xml")).store;
        m_matching = buildGuide(m_dir.filePath("matching"), readFixture("matching.xml")).store;
        m_second = buildGuide(m_dir.filePath("second"), readFixture("second-source.xml")).store;
    }

    // Channel 0 carries Noon News from 12:00 to 13:00 and Afternoon Film from 13:00 to 14:30. The
    // rows step over these edges: a start belongs to its programme, a stop does not.
    void queries_data()
    {
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("next");
        QTest::newRow("before the first") << "2024-01-01T11:00:00Z"
                                          << "-"
                                          << "Noon News";
        QTest::newRow("at the start") << "2024-01-01T12:00:00Z"
                                      << "Noon News"
                                      << "Afternoon Film";
        QTest::newRow("inside") << "2024-01-01T12:59:59Z"
                                << "Noon News"
                                << "Afternoon Film";
        // At 13:00:00 Noon News has stopped and the film has begun, so exactly one programme is
        // on. Nothing starts later than 13:00, hence no next one.
        QTest::newRow("at the stop is the next") << "2024-01-01T13:00:00Z"
                                                 << "Afternoon Film"
                                                 << "-";
        QTest::newRow("after the last") << "2024-01-01T15:00:00Z"
                                        << "-"
                                        << "-";
    }

    void queries()
    {
        QFETCH(QString, at);
        QFETCH(QString, now);
        QFETCH(QString, next);
        const GuideStore &store = *m_basic;
        const qint64 time = QDateTime::fromString(at, Qt::ISODate).toSecsSinceEpoch();
        // Both lookups return a pointer that is null when there is nothing to show. after() looks
        // for a start strictly later than the time: at 12:00:00 it gives the 13:00 film and not
        // the news that starts at that second.
        const GuideRecord *on = store.at(0, time);
        const GuideRecord *after = store.after(0, time);
        QCOMPARE(on ? store.title(*on) : QStringLiteral("-"), now);
        QCOMPARE(after ? store.title(*after) : QStringLiteral("-"), next);
    }

    void between()
    {
        const GuideStore &store = *m_basic;
        const auto titles = [&](const char *from, const char *to) {
            QStringList list;
            for (const GuideRecord &record : store.between(0, utc(from), utc(to)))
                list << store.title(record);
            return list;
        };
        // A programme belongs to the window when it overlaps it, so the news that began at 12:00
        // counts for a window from 12:30. The window's end is exclusive: the film starting at
        // 13:00:00 is left out here and comes in one second later, in the next check.
        QCOMPARE(titles("2024-01-01T12:30:00Z", "2024-01-01T13:00:00Z"), QStringList { "Noon News" });
        QCOMPARE(
            titles("2024-01-01T12:30:00Z", "2024-01-01T13:00:01Z"), QStringList({ "Noon News", "Afternoon Film" }));
        // The film stops at 14:30, and a window that starts at that very second no longer holds
        // it.
        QCOMPARE(titles("2024-01-01T14:30:00Z", "2024-01-01T16:00:00Z"), QStringList {});
        QCOMPARE(
            titles("2024-01-01T00:00:00Z", "2024-01-02T00:00:00Z"), QStringList({ "Noon News", "Afternoon Film" }));
        // Channel indexes beyond the last and below zero give an empty range, so callers need no
        // bounds check of their own.
        QVERIFY(store.between(7, 0, utc("2030-01-01T00:00:00Z")).empty()); // no such channel
        QVERIFY(store.programmes(-1).empty());
    }

    void tvGuide()
    {
        // The fields are the live id, the tvg-id, the tvg-name, the shown name and the shift in
        // seconds. Channels 1 and 2 share one guide channel, and the 3600 moves the programmes an
        // hour later for channel 2 alone: its news runs 13:00 to 14:00 and its film 14:00 to
        // 15:30.
        const QList<GuideChannelKeys> channels {
            { 1, "one.test", {}, "One", 0 },
            { 2, "one.test", {}, "One +1", 3600 }, // tvg-shift=1
            { 3, "two.test", {}, "Two", 0 },
            { 4, "nothing.test", {}, "Nothing", 0 },
        };
        const GuideStoreList stores { m_basic };
        const TvGuide guide(stores, matchGuideChannels(stores, channels, {}));
        const qint64 at = utc("2024-01-01T12:30:00Z");
        QCOMPARE(titleOf(guide.nowNext(1, at).now), "Noon News");
        QCOMPARE(titleOf(guide.nowNext(1, at).next), "Afternoon Film");
        QCOMPARE(titleOf(guide.nowNext(2, at).now), "-"); // an hour later: nothing yet at 12:30
        QCOMPARE(titleOf(guide.nowNext(2, at).next), "Noon News");
        // The times handed out already include the shift, so a caller must not add it again.
        QCOMPARE(guide.nowNext(2, at).next->start, utc("2024-01-01T13:00:00Z"));
        QCOMPARE(titleOf(guide.nowNext(2, utc("2024-01-01T13:30:00Z")).now), "Noon News");
        // No store knows "nothing.test", so the channel has no guide at all, which is a different
        // thing from a gap between programmes.
        QVERIFY(!guide.covers(4));
        QCOMPARE(titleOf(guide.nowNext(4, at).now), "-");

        const QList<GuideProgramme> row = guide.programmes(2, utc("2024-01-01T13:00:00Z"), utc("2024-01-01T16:00:00Z"));
        QCOMPARE(row.size(), 2);
        QCOMPARE(row[1].title, "Afternoon Film");
        QCOMPARE(row[1].start, utc("2024-01-01T14:00:00Z"));

        // Answers are written at the index of their id, so the output array needs a slot for each
        // id. Id 4 has no guide and 99 is not in the channel list; both leave an invalid slot and
        // do not move the others.
        const qint64 ids[] = { 1, 2, 3, 4, 99 };
        TvGuide::Slot onNow[5];
        guide.nowFor(ids, utc("2024-01-01T13:15:00Z"), onNow);
        QCOMPARE(guide.title(onNow[0]), "Afternoon Film");
        QCOMPARE(guide.title(onNow[1]), "Noon News");
        QCOMPARE(onNow[1].start(), utc("2024-01-01T13:00:00Z"));
        QCOMPARE(guide.title(onNow[2]), "Sport");
        QVERIFY(!onNow[3].isValid());
        QVERIFY(!onNow[4].isValid());
        QCOMPARE(guide.programme(onNow[0]).episode, "S02E05");

        // The span is taken from the times as stored. With channel 2's shift it would end at 15:30
        // instead of 14:30.
        QCOMPARE(guide.span(), std::pair(utc("2024-01-01T12:00:00Z"), utc("2024-01-01T14:30:00Z")));
        // Afternoon Film runs 13:00-14:30: at 13:15 a sixth of it is gone.
        QCOMPARE(onNow[0].progress(utc("2024-01-01T13:15:00Z")), 1.0 / 6.0);
        // Progress is held between 0 and 1: at 12:00 the film is still an hour away, and at 15:00
        // the plain quotient would be 120 / 90 minutes.
        QCOMPARE(onNow[0].progress(utc("2024-01-01T12:00:00Z")), 0.0);
        QCOMPARE(onNow[0].progress(utc("2024-01-01T15:00:00Z")), 1.0);
        // An invalid slot answers 0 and needs no check before it is drawn.
        QCOMPARE(onNow[3].progress(utc("2024-01-01T13:15:00Z")), 0.0);
        QCOMPARE(TvGuide().span(), std::pair(qint64(0), qint64(0)));
    }

    // Rows that test the id use the name "Anything", so that a match cannot have come from the
    // name.
    void matching_data()
    {
        QTest::addColumn<QList<GuideChannelKeys>>("channels");
        QTest::addColumn<QStringList>("expected"); // per channel: "store:guide id", or "-"
        using Keys = GuideChannelKeys;
        QTest::newRow("tvg-id exactly") << QList<Keys> { { 1, "bbc1.uk", {}, "Anything" } }
                                        << QStringList { "0:bbc1.uk" };
        QTest::newRow("case") << QList<Keys> { { 1, "BBC1.UK", {}, "Anything" } } << QStringList { "0:bbc1.uk" };
        // Folding the case of Latin letters alone would miss this one.
        QTest::newRow("Cyrillic case") << QList<Keys> { { 1, "ПЕРВЫЙ.RU", {}, "Anything" } }
                                       << QStringList { "0:Первый.ru" };
        QTest::newRow("@HD feed") << QList<Keys> { { 1, "bbc1.uk@HD", {}, "Anything" } } << QStringList { "0:bbc1.uk" };
        QTest::newRow("FOO.1 against FOO1")
            << QList<Keys> { { 1, "FOO1", {}, "Anything" } } << QStringList { "0:FOO.1" };
        QTest::newRow("blanks in the id")
            << QList<Keys> { { 1, " foo 1 ", {}, "Anything" } } << QStringList { "0:FOO.1" };
        // These names differ only in the country prefix and the quality word, so the shared id is
        // believed for all three.
        QTest::newRow("SD and HD share an id") << QList<Keys> { { 1, "bbc1.uk", {}, "BBC One" },
            { 2, "bbc1.uk", {}, "BBC One HD" }, { 3, "bbc1.uk", {}, "UK| BBC One FHD" } }
                                               << QStringList { "0:bbc1.uk", "0:bbc1.uk", "0:bbc1.uk" };
        // Here one id is shared by unrelated names and is not believed for any of them. The doubt
        // stays with that id: "ard.de" in the same list still matches.
        QTest::newRow("shared placeholder id") << QList<Keys> { { 1, "placeholder", {}, "News 24" },
            { 2, "placeholder", {}, "Kids Time" }, { 3, "placeholder", {}, "Movies Plus" },
            { 4, "ard.de", {}, "Das Erste" } } << QStringList { "-", "-", "-", "0:ard.de" };
        // Dropping the id does not drop the channel, whose name is still tried.
        QTest::newRow("placeholder id, still found by name") << QList<Keys> { { 1, "placeholder", {}, "Foo One" },
            { 2, "placeholder", {}, "Kids Time" }, { 3, "placeholder", {}, "Movies Plus" } }
                                                             << QStringList { "0:FOO.1", "-", "-" };
        QTest::newRow("display name against tvg-name")
            << QList<Keys> { { 1, {}, "Das_Erste", "ARD" } } << QStringList { "0:ard.de" };
        QTest::newRow("display name against the name")
            << QList<Keys> { { 1, {}, {}, "das erste" } } << QStringList { "0:ard.de" };
        QTest::newRow("UK| prefix") << QList<Keys> { { 1, {}, {}, "UK| BBC One" }, { 2, {}, {}, "|UK| BBC One HD" },
            { 3, {}, {}, "UK: BBC One" }, { 4, {}, {}, "[UK] BBC One" } }
                                    << QStringList { "0:bbc1.uk", "0:bbc1.uk", "0:bbc1.uk", "0:bbc1.uk" };
        QTest::newRow("quality word") << QList<Keys> { { 1, {}, {}, "Das Erste FHD" } } << QStringList { "0:ard.de" };
        QTest::newRow("Cyrillic name") << QList<Keys> { { 1, {}, {}, "ПЕРВЫЙ КАНАЛ" } }
                                       << QStringList { "0:Первый.ru" };
        QTest::newRow("unknown id falls back to the name")
            << QList<Keys> { { 1, "nope.xx", {}, "Foo One" } } << QStringList { "0:FOO.1" };
        // The second channel has no key at all. Empty keys must not match one another.
        QTest::newRow("nothing matches") << QList<Keys> { { 1, "nope.xx", {}, "Nope" }, { 2, {}, {}, "" } }
                                         << QStringList { "-", "-" };
        // Live id 7 is the one that matching() maps to "ard.de". Both its tvg-id and its name
        // would lead to "bbc1.uk", so the mapping has to win over an exact id.
        QTest::newRow("the user's mapping first")
            << QList<Keys> { { 7, "bbc1.uk", {}, "BBC One" } } << QStringList { "0:ard.de" };
        // This is the only row answered by store 1, so it alone shows that later stores are
        // searched.
        QTest::newRow("the first source, unless only a later one has programmes")
            << QList<Keys> { { 1, "empty.test", {}, "Empty" } } << QStringList { "1:empty.test" };
    }

    void matching()
    {
        QFETCH(QList<GuideChannelKeys>, channels);
        QFETCH(QStringList, expected);
        // The order of this list gives the store numbers in the expected texts and the precedence
        // of the sources.
        const GuideStoreList stores { m_matching, m_second };
        const QHash<qint64, QString> mapping { { 7, "ard.de" } };
        const auto matches = matchGuideChannels(stores, channels, mapping);
        QStringList found;
        for (const GuideChannelKeys &keys : channels) {
            // A channel without a match yields a default reference, whose isValid() is false. It
            // has to be asked before ref.store is used as an index.
            const GuideChannelRef ref = matches.value(keys.liveId);
            found << (ref.isValid()
                    ? QStringLiteral("%1:%2").arg(ref.store).arg(stores[ref.store]->channel(ref.channel).id)
                    : QStringLiteral("-"));
        }
        QCOMPARE(found, expected);
    }

    void choices()
    {
        // The choices come from the stores themselves, so they are complete even with no channel
        // matched. They are sorted by name, not by id: "ard.de" comes after "bbc1.uk" because Das
        // Erste follows BBC One.
        const TvGuide guide({ m_matching, m_second }, {});
        QStringList listed;
        for (const TvGuide::Choice &choice : guide.choices())
            listed << choice.id + u'=' + choice.name;
        QCOMPARE(listed,
            QStringList({ "bbc1.uk=BBC One", "ard.de=Das Erste", "empty.test=Empty Channel", "FOO.1=Foo One",
                "placeholder=Placeholder", "Первый.ru=Первый канал" }));
    }

    // The two keys drop different things. The id key loses blanks, dots and a feed suffix after
    // "@" but keeps underscores and prefixes; the name key turns underscores into blanks and loses
    // the prefix but keeps dots and "@".
    void keys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("idKey");
        QTest::addColumn<QString>("nameKey");
        QTest::newRow("plain") << "BBC One"
                               << "bbcone"
                               << "bbc one";
        QTest::newRow("feed suffix") << "BBCOne.uk@SD"
                                     << "bbconeuk"
                                     << "bbcone.uk@sd";
        QTest::newRow("underscores") << "Sky_Sports_1"
                                     << "sky_sports_1"
                                     << "sky sports 1";
        QTest::newRow("prefix") << "DE: ZDF"
                                << "de:zdf"
                                << "zdf";
        QTest::newRow("Greek capitals fold") << "ΣΟΦΙΑ TV"
                                             << "σοφιαtv"
                                             << "σοφια tv";
    }

    void keys()
    {
        QFETCH(QString, text);
        QFETCH(QString, idKey);
        QFETCH(QString, nameKey);
        QCOMPARE(guideIdKey(text), idKey);
        QCOMPARE(guideNameKey(text), nameKey);
    }

    void damagedFiles_data()
    {
        QTest::addColumn<int>("cut"); // bytes kept, or -1
        QTest::addColumn<int>("flip"); // byte changed, or -1
        QTest::addColumn<bool>("opens");
        QTest::newRow("empty") << 0 << -1 << false;
        QTest::newRow("header only") << 64 << -1 << false;
        // -2 is a marker of its own: damagedFiles() then takes five bytes off the end, which cuts
        // into the last data whatever the file's length.
        QTest::newRow("records cut") << -2 << -1 << false;
        QTest::newRow("wrong magic") << -1 << 0 << false;
        QTest::newRow("wrong version") << -1 << 8 << false;
        QTest::newRow("channel count") << -1 << 12 << false;
        // Byte 70 lies behind the 64 bytes of the header. A changed text does not stop the file
        // from opening, so the texts must stay readable whatever bytes they hold.
        QTest::newRow("a text byte") << -1 << 70 << true;
    }

    void damagedFiles()
    {
        QFETCH(int, cut);
        QFETCH(int, flip);
        QFETCH(bool, opens);
        // The damage is done to a copy, because the other tests go on using this store.
        QFile original(m_basic->path());
        QVERIFY(original.open(QIODevice::ReadOnly));
        QByteArray bytes = original.readAll();
        if (cut == -2)
            bytes.chop(5);
        else if (cut >= 0)
            bytes.truncate(cut);
        // XOR with a value other than zero changes the byte whatever it was, so no row can test an
        // intact file by accident.
        if (flip >= 0)
            bytes[flip] = char(bytes[flip] ^ 0x41);
        const QString path = m_dir.filePath(QStringLiteral("damaged-%1").arg(QTest::currentDataTag()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing writes out what QFile still buffers; open() below would otherwise see a shorter
        // file than intended.
        file.close();
        // Both outcomes are checked against the row. An exception thrown by describe() ends in the
        // same handler, where it fails a row that should open.
        try {
            const auto store = GuideStore::open(path);
            QVERIFY(opens);
            describe(*store, true); // reads every text without failing
        } catch (const GuideException &e) {
            QVERIFY2(!opens, qPrintable(e.message()));
            QVERIFY(e.message().startsWith("The stored programme guide"));
        }
    }

    void pieceGarbage()
    {
        // Lengths that point past the block give empty pieces.
        QByteArrayView block("\x05"
                             "ab",
            3);
        // The length says 5 and two bytes are left. The view is emptied as well, so a loop that
        // runs until the block is empty comes to an end.
        QCOMPARE(takePiece(block), QByteArrayView());
        QVERIFY(block.isEmpty());
        QByteArrayView endless("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 9);
        QCOMPARE(takePiece(endless), QByteArrayView());
        // The literals are split because a hex escape takes every hex digit that follows: "\x01a"
        // would be the single byte 0x1a.
        QByteArrayView two("\x01"
                           "a\x02"
                           "bc",
            5);
        // takePiece() moves the view past the piece it returns, so the same call walks through the
        // block, and past its end goes on giving empty pieces.
        QCOMPARE(takePiece(two), "a");
        QCOMPARE(takePiece(two), "bc");
        QCOMPARE(takePiece(two), QByteArrayView());
    }

private:
    // Declared before the stores and so destroyed after them: the files outlive the stores that
    // were built from them.
    QTemporaryDir m_dir;
    std::shared_ptr<const GuideStore> m_basic, m_matching, m_second;
};

QTEST_GUILESS_MAIN(TestGuideStore)
#include "tst_guidestore.moc"
