// Addresses in our logs: the account's user name and password never appear.

#include "net/MaskedAddress.h"

#include <QTest>

using namespace vesk;

class TestMaskedAddress : public QObject
{
    Q_OBJECT

private slots:
    void masked_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("masked");

        QTest::newRow("live") << "http://tv.example:8080/live/USER/PASS/1.m3u8"
                              << "http://tv.example:8080/live/***/***/1.m3u8";
        QTest::newRow("movie") << "https://tv.example/movie/USER/PASS/22.mkv"
                               << "https://tv.example/movie/***/***/22.mkv";
        QTest::newRow("series") << "http://tv.example/series/USER/PASS/9.mp4"
                                << "http://tv.example/series/***/***/9.mp4";
        QTest::newRow("timeshift") << "http://tv.example/timeshift/USER/PASS/60/2024-01-01:10-00/5.ts"
                                   << "http://tv.example/timeshift/***/***/60/2024-01-01:10-00/5.ts";
        QTest::newRow("short live form") << "http://tv.example/USER/PASS/1.ts"
                                         << "http://tv.example/***/***/1.ts";
        QTest::newRow("short form without extension") << "http://tv.example/USER/PASS/1"
                                                      << "http://tv.example/***/***/1";
        QTest::newRow("user information") << "rtmp://USER:PASS@tv.example/live/stream"
                                          << "rtmp://***:***@tv.example/live/stream";
        QTest::newRow("user alone") << "http://USER@tv.example/a.ts"
                                    << "http://***@tv.example/a.ts";
        QTest::newRow("query") << "http://tv.example/get.php?username=USER&password=PASS&type=m3u_plus"
                               << "http://tv.example/get.php?username=***&password=***&type=m3u_plus";
        QTest::newRow("token in any case") << "http://tv.example/a.m3u8?Token=SECRET#x"
                                           << "http://tv.example/a.m3u8?Token=***#x";
        QTest::newRow("nothing secret") << "http://tv.example/news/hd/index.m3u8"
                                        << "http://tv.example/news/hd/index.m3u8";
        QTest::newRow("no address") << "not an address"
                                    << "not an address";
    }
    void masked()
    {
        QFETCH(QString, address);
        QFETCH(QString, masked);
        QCOMPARE(maskedAddress(address), masked);
        QVERIFY(!maskedAddress(address).contains(u"USER"));
        QVERIFY(!maskedAddress(address).contains(u"PASS"));
    }

    void addressesInText()
    {
        QCOMPARE(maskAddressesIn(u"Failed to open http://tv.example/live/USER/PASS/1.m3u8."),
            QStringLiteral("Failed to open http://tv.example/live/***/***/1.m3u8."));
        QCOMPARE(maskAddressesIn(u"from 'https://a.example/?password=PASS' to \"http://U:P@b.example/x\""),
            QStringLiteral("from 'https://a.example/?password=***' to \"http://***:***@b.example/x\""));
        QCOMPARE(maskAddressesIn(u"no address: here"), QStringLiteral("no address: here"));
        QCOMPARE(maskAddressesIn(u":// alone"), QStringLiteral(":// alone"));
    }
};

QTEST_APPLESS_MAIN(TestMaskedAddress)
#include "tst_maskedaddress.moc"
