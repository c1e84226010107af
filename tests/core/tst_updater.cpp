// The installer download against a real server on 127.0.0.1, into a real folder: which addresses are
// installed automatically, progress, the checks of what arrived, and that no partial file remains.

#include "net/HttpError.h"
#include "services/UpdateExceptions.h"
#include "services/Updater.h"

#include "AwaitTask.h"
#include "TestCertificate.h"
#include "TestHttpServer.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vesk;
using namespace vesk::test;
using namespace std::chrono_literals;

// Lets a TestReply travel as a table column in failedDownload_data(). The macro has to stand
// outside any namespace, hence the full name.
Q_DECLARE_METATYPE(vesk::test::TestReply)

namespace
{

// The size limit that the cases below probe: a program of exactly 1048576 bytes passes, one of
// 1048575 does not.
constexpr qint64 MiB = 1048576;

// The test servers' host stands in for the maker's download hosts.
constexpr std::array<std::string_view, 1> testHosts = { "127.0.0.1" };

// Makes a body that passes for an installer by its first two bytes, "MZ", the mark of Windows
// programs; the rest is filler. The size should be at least 2, as the replacement would lengthen a
// shorter array. The empty case therefore uses a plain QByteArray.
QByteArray program(qint64 size)
{
    QByteArray bytes(size, '\x90');
    bytes.replace(0, 2, "MZ");
    return bytes;
}

struct Outcome {
    QString file; // the installer, when the download passed
    QString failure; // the sentence of the failure otherwise
    QList<std::optional<double>> progress;
};

// Runs one download to its end and turns both kinds of exception into text, so that tables can
// state the expected failure as a string. Any other exception passes through to the test. The
// version is fixed at 5, which sets the name of the file in the folder.
Outcome downloadFrom(const TestHttpServer &server, const QString &folder, std::chrono::milliseconds idle = 5s)
{
    Outcome outcome;
    // Holding the outcome by reference works because awaitTask finishes the download before this
    // function returns.
    const auto record = [&outcome](std::optional<double> fraction) { outcome.progress.append(fraction); };
    try {
        // A pace far below what the loopback server brings, over a window short enough for a test.
        const MinimumPace pace { 1024, 300ms };
        outcome.file = awaitTask(Updater::download(server.url(QStringLiteral("/VeskTV-Setup-5.exe")).toString(), 5,
            record, { folder, idle, testHosts, pace }));
    } catch (const UserFacingException &e) {
        outcome.failure = e.message();
    } catch (const HttpError &e) {
        // An HttpError is told apart by its kind alone, so the tables build the same text from the
        // expected kind.
        outcome.failure = QStringLiteral("HttpError %1").arg(int(e.kind()));
    }
    return outcome;
}

// Returns bare names, not paths, so an empty list means that no visible file is left in the
// folder.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files);
}

} // namespace

class TestUpdater : public QObject
{
    Q_OBJECT

private slots:
    void canAutoInstall_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("installerAddress");

        QTest::newRow("download host") << "https://downloads.vesktv.app/VeskTV-Setup-5.exe" << true;
        // Scheme, host and file extension are all compared without regard to case.
        QTest::newRow("any letter case") << "HTTPS://Downloads.VeskTV.APP/files/SETUP.EXE" << true;
        QTest::newRow("query and fragment ignored") << "https://www.vesktv.app/get/setup.exe?ref=app#now" << true;
        // The port plays no part in the host comparison.
        QTest::newRow("explicit port") << "https://vesktv.app:443/setup.exe" << true;
        QTest::newRow("plain http") << "http://downloads.vesktv.app/setup.exe" << false;
        QTest::newRow("other host") << "https://files.example.com/setup.exe" << false;
        // The allowed name is only the beginning of this host; the whole host has to match.
        QTest::newRow("look-alike host") << "https://downloads.vesktv.app.example.com/setup.exe" << false;
        // Although vesktv.app itself is accepted, its sub-domains are not accepted along with it;
        // each host must be listed.
        QTest::newRow("sub-domain not listed") << "https://cdn.vesktv.app/setup.exe" << false;
        QTest::newRow("zip") << "https://downloads.vesktv.app/setup.zip" << false;
        QTest::newRow("no extension") << "https://downloads.vesktv.app/download" << false;
        // The extension is looked for in the path, which ends in "get" here, so a query cannot
        // supply it.
        QTest::newRow("exe only in the query") << "https://downloads.vesktv.app/get?file=setup.exe" << false;
        QTest::newRow("web page") << "https://vesktv.app/login.php" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("no scheme") << "//downloads.vesktv.app/setup.exe" << false;
        QTest::newRow("no address") << "setup.exe" << false;
    }

    void canAutoInstall()
    {
        QFETCH(QString, url);
        QFETCH(bool, installerAddress);
        QCOMPARE(Updater::isInstallerAddress(url), installerAddress);
        // Only a system that can run the installer installs it by itself; elsewhere it is downloaded by hand.
        QCOMPARE(Updater::canAutoInstall(url), Updater::installersCanRun && installerAddress);
    }

    void allowedHostsAreTheBuildSettings()
    {
        for (const std::string_view host : build::downloadHosts) {
            // A string_view need not end in a zero byte, so its size is passed along.
            const QString url
                = QStringLiteral("https://%1/setup.exe").arg(QString::fromUtf8(host.data(), qsizetype(host.size())));
            QVERIFY2(Updater::isInstallerAddress(url), qPrintable(url));
        }
        const std::array<std::string_view, 1> local = { "127.0.0.1" };
        QVERIFY(Updater::isInstallerAddress(QStringLiteral("https://127.0.0.1:8443/setup.exe"), local));
        // A list given by the caller replaces the built-in one and does not add to it, so a
        // normally accepted host is refused here.
        QVERIFY(!Updater::isInstallerAddress(QStringLiteral("https://downloads.vesktv.app/setup.exe"), local));
    }

    // The name comes from the version alone. The address's own file name plays no part:
    // VeskTV-Setup-5.exe is stored as VeskTV-Update-5.exe.
    void installerPath()
    {
        QCOMPARE(Updater::installerPath(5, QStringLiteral("/tmp/x")), QStringLiteral("/tmp/x/VeskTV-Update-5.exe"));
    }

    // Downloads that end normally: the checks decide what stays.
    void completeDownload_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("announced"); // Content-Length sent; otherwise chunked
        QTest::addColumn<QString>("failure"); // empty: the installer passes

        const QString incomplete = QStringLiteral("The downloaded update is incomplete.");
        const QString notInstaller = QStringLiteral("The downloaded update is not a valid installer.");
        QTest::newRow("1 MiB program") << program(MiB) << true << "";
        QTest::newRow("one byte short") << program(MiB - 1) << true << incomplete;
        QTest::newRow("no length announced") << program(MiB + MiB / 2) << false << "";
        QTest::newRow("short without length") << program(1000) << false << incomplete;
        // Size is judged before content: an empty body also lacks the "MZ" mark, yet it is
        // reported as incomplete.
        QTest::newRow("empty") << QByteArray() << true << incomplete;
        // The page is padded beyond 2 MiB so that it passes the size check and only its first
        // bytes can give it away.
        QTest::newRow("web page") << "<!DOCTYPE html><html>" + QByteArray(2 * MiB, ' ') + "</html>" << true
                                  << notInstaller;
        // Large enough at 1048578 bytes, so the swapped letters alone cause the refusal.
        QTest::newRow("ZM") << "ZM" + QByteArray(MiB, '\0') << true << notInstaller;
    }

    void completeDownload()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, announced);
        QFETCH(QString, failure);

        TestHttpServer server;
        TestReply reply = TestReply::file(body, "application/octet-stream");
        reply.chunked = !announced;
        server.on("GET", "/VeskTV-Setup-5.exe", reply);
        QTemporaryDir folder;

        const Outcome outcome = downloadFrom(server, folder.path());
        QCOMPARE(outcome.failure, failure);
        if (failure.isEmpty()) {
            QCOMPARE(outcome.file, Updater::installerPath(5, folder.path()));
            QFile file(outcome.file);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), body);
        } else {
            // A file that fails the checks is removed, not just reported.
            QCOMPARE(filesIn(folder.path()), QStringList());
        }
        // One request is enough: the download neither asks for the size beforehand nor tries again
        // after a failed check.
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().header("User-Agent"), QByteArray("VeskTV-Windows/1.0"));
    }

    // With a length the progress is a growing fraction that ends at 1; without one (chunked) it is unknown.
    void progress_data()
    {
        QTest::addColumn<bool>("chunked");
        QTest::newRow("with a length") << false;
        QTest::newRow("chunked, no length") << true;
    }

    void progress()
    {
        QFETCH(bool, chunked);
        TestHttpServer server;
        TestReply reply = TestReply::file(program(2 * MiB));
        reply.chunked = chunked;
        // 2 MiB in pieces of 256 KiB makes 8 pieces, sent 5 ms apart, so that progress can be
        // reported more than once.
        reply.pieceSize = 256 * 1024;
        reply.pieceInterval = 5ms;
        server.on("GET", "/VeskTV-Setup-5.exe", reply);
        QTemporaryDir folder;
        const Outcome outcome = downloadFrom(server, folder.path());
        QVERIFY(outcome.failure.isEmpty());
        // Without this check an empty list would pass the loop below unnoticed.
        QVERIFY(outcome.progress.size() >= 2);
        double last = 0;
        for (const std::optional<double> &fraction : outcome.progress) {
            if (chunked) {
                QVERIFY(!fraction);
                continue;
            }
            QVERIFY(fraction);
            // Starting from 0, the strict comparison demands a first report above 0 and rules out
            // repeated values.
            QVERIFY(*fraction > last && *fraction <= 1.0);
            last = *fraction;
        }
        if (!chunked)
            QCOMPARE(last, 1.0);
    }

    // Downloads that go wrong leave nothing behind, not even an older installer of the same name.
    void failedDownload_data()
    {
        QTest::addColumn<TestReply>("reply");
        QTest::addColumn<QString>("failure");

        // The megabyte that arrives starts with "MZ" and reaches the minimum size, so it would
        // pass as an installer if the early end went unnoticed.
        TestReply cut = TestReply::file(program(2 * MiB));
        cut.truncateAt = MiB;
        QTest::newRow("cut short") << cut << "The download was interrupted.";
        TestReply stalled = TestReply::file(program(2 * MiB));
        stalled.stallAt = 64 * 1024;
        QTest::newRow("stalled") << stalled << QStringLiteral("HttpError %1").arg(int(HttpError::Kind::Timeout));
        // A byte every 20 ms keeps the 400 ms idle limit from running out, so the minimum pace has
        // to end this download. At about 50 bytes a second the 65536 bytes would take some 22
        // minutes.
        TestReply trickling = TestReply::file(program(64 * 1024));
        trickling.pieceSize = 1;
        trickling.pieceInterval = 20ms;
        QTest::newRow("a byte at a time")
            << trickling << QStringLiteral("HttpError %1").arg(int(HttpError::Kind::Timeout));
        QTest::newRow("404") << TestReply::withStatus(404, "<html>Not found</html>")
                             << "The update server answered 404.";
        // The body would pass the size and "MZ" checks, so the status alone has to refuse it.
        QTest::newRow("206") << TestReply::withStatus(206, program(MiB)) << "The update server answered 206.";
        QTest::newRow("never answers") << TestReply::never()
                                       << QStringLiteral("HttpError %1").arg(int(HttpError::Kind::Timeout));
    }

    void failedDownload()
    {
        QFETCH(TestReply, reply);
        TestHttpServer server;
        server.on("GET", "/VeskTV-Setup-5.exe", reply);
        QTemporaryDir folder;
        // The older file is itself a plausible installer under the very name the download uses. If
        // it survived a failure, it could be taken for the new one.
        QFile older(Updater::installerPath(5, folder.path()));
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write(program(MiB));
        older.close();

        // The short idle limit keeps the stalled and silent cases quick, compared with the default
        // of 5 s.
        const Outcome outcome = downloadFrom(server, folder.path(), 400ms);
        QTEST(outcome.failure, "failure");
        QCOMPARE(filesIn(folder.path()), QStringList());
    }

    // What arrives is started as a program: a redirect may not take the download off the allowed hosts,
    // nor from https to http. Such a redirect is the answer, and nothing is fetched from its target.
    void redirects_data()
    {
        QTest::addColumn<bool>("secure"); // the address given speaks https
        QTest::addColumn<QString>("host"); // where its redirect points
        QTest::addColumn<QString>("failure");
        QTest::newRow("within the allowed hosts") << false << "127.0.0.1"
                                                  << "";
        QTest::newRow("to another host") << false << "localhost"
                                         << "The update server answered 302.";
        // The target's host is allowed here, so only the step down from https can be the reason
        // for refusing.
        QTest::newRow("from https to http") << true << "127.0.0.1"
                                            << "The update server answered 302.";
    }

    void redirects()
    {
        QFETCH(bool, secure);
        QFETCH(QString, host);
        QFETCH(QString, failure);
        // Needed before the https case: without trust in the test certificate the connection would
        // fail before any redirect was seen.
        trustTestCertificate();
        TestHttpServer files;
        // The target is a valid installer, so a redirect followed by mistake would show up as a
        // download that passes.
        files.on("GET", "/files/setup.exe", TestReply::file(program(MiB)));
        TestHttpServer first(secure ? TestHttpServer::Scheme::Https : TestHttpServer::Scheme::Http);
        // The target is plain http in each case. The first two cases start from http as well,
        // which download accepts; the demand for https lies in isInstallerAddress.
        first.on("GET", "/VeskTV-Setup-5.exe",
            TestReply::redirect(QStringLiteral("http://%1:%2/files/setup.exe").arg(host).arg(files.port()).toLatin1()));
        QTemporaryDir folder;
        const Outcome outcome = downloadFrom(first, folder.path());
        QCOMPARE(outcome.failure, failure);
        // The count at the target server shows that a refused redirect is not even contacted.
        QCOMPARE(files.requests().size(), failure.isEmpty() ? 1 : 0);
        QCOMPARE(filesIn(folder.path()), failure.isEmpty() ? QStringList { "VeskTV-Update-5.exe" } : QStringList());
    }

    void overwritesAnOlderInstaller()
    {
        TestHttpServer server;
        const QByteArray body = program(MiB + 10);
        server.on("GET", "/VeskTV-Setup-5.exe", TestReply::file(body));
        QTemporaryDir folder;
        QFile older(Updater::installerPath(5, folder.path()));
        QVERIFY(older.open(QIODevice::WriteOnly));
        // The older file is longer, 3 MiB against 1 MiB and 10 bytes, so writing over it without
        // cutting it off would leave an old tail that the full comparison below catches.
        older.write(program(3 * MiB));
        older.close();

        const Outcome outcome = downloadFrom(server, folder.path());
        QVERIFY(outcome.failure.isEmpty());
        QFile file(outcome.file);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), body);
    }

    // Without a verified signature nothing starts; here (no Windows) no signature can be verified.
    void installRefusesWhatItCannotVerify()
    {
        if (Updater::installersCanRun)
            QSKIP("signed installers are checked on Windows");
        QTemporaryDir folder;
        const QString path = Updater::installerPath(5, folder.path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The content would pass the download's own checks, so what is missing is the signature.
        file.write(program(MiB));
        file.close();

        QString failure;
        try {
            awaitTask(Updater::install(path));
        } catch (const UpdateFileException &e) {
            failure = e.message();
        }
        // If nothing was thrown, the text is still empty and this fails too. Only the ending is
        // compared, leaving the stated reason open.
        QVERIFY2(failure.endsWith(QStringLiteral(" The update was not started.")), qPrintable(failure));
        // The refused file is deleted, so it cannot be started later.
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_GUILESS_MAIN(TestUpdater)
#include "tst_updater.moc"
