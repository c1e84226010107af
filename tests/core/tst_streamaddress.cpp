// Which stream addresses the player may open: network schemes only.

#include "net/StreamAddress.h"

#include <QTest>

using namespace vesk;

class TestStreamAddress : public QObject
{
    Q_OBJECT

private slots:
    void allowed_data()
    {
        QTest::addColumn<QString>("address");

        QTest::newRow("http") << "http://tv.example/live/u/p/1.ts";
        QTest::newRow("https") << "https://tv.example:8443/movie/u/p/2.mkv";
        QTest::newRow("scheme in capitals") << "HTTP://tv.example/1.m3u8";
        QTest::newRow("rtmp") << "rtmp://tv.example/live/stream";
        QTest::newRow("rtmps") << "rtmps://tv.example/live/stream";
        QTest::newRow("rtmpe") << "rtmpe://tv.example/live/stream";
        QTest::newRow("rtmpt") << "rtmpt://tv.example/live/stream";
        QTest::newRow("rtmpte") << "rtmpte://tv.example/live/stream";
        QTest::newRow("rtmpts") << "rtmpts://tv.example/live/stream";
        QTest::newRow("rtsp") << "rtsp://192.0.2.7:554/ch1";
        QTest::newRow("rtsps") << "rtsps://tv.example/ch1";
        QTest::newRow("rtp multicast") << "rtp://@239.0.0.1:5000";
        QTest::newRow("udp multicast") << "udp://@239.1.1.1:1234";
        QTest::newRow("udp any sender") << "udp://@:1234";
        QTest::newRow("srt") << "srt://tv.example:9000?mode=caller";
        QTest::newRow("mms") << "mms://tv.example/ch";
        QTest::newRow("mmsh") << "mmsh://tv.example/ch";
        QTest::newRow("mmst") << "mmst://tv.example/ch";
        QTest::newRow("user information") << "http://user:pass@tv.example/1.ts";
        QTest::newRow("query only") << "http://tv.example?id=1";
        QTest::newRow("blank in path") << "http://tv.example/a film.mp4";
    }
    void allowed()
    {
        QFETCH(QString, address);
        QVERIFY(isAllowedStreamAddress(address));
    }

    void refused_data()
    {
        QTest::addColumn<QString>("address");

        QTest::newRow("lavfi writing a file")
            << "av://lavfi:testsrc=size=64x64:rate=5,split[a][b];[a][b]ssim=stats_file=/tmp/x[out0]";
        QTest::newRow("lavfi reading a file") << "av://lavfi:movie=/etc/passwd";
        QTest::newRow("lavfi by name") << "lavfi://testsrc";
        QTest::newRow("av") << "av://v4l2:/dev/video0";
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("file without slashes") << "file:/etc/passwd";
        QTest::newRow("absolute path") << "/etc/passwd";
        QTest::newRow("relative path") << "movies/film.mp4";
        QTest::newRow("home path") << "~/film.mp4";
        QTest::newRow("windows path") << "C:\\Users\\me\\film.mp4";
        QTest::newRow("windows path with slashes") << "C:/Users/me/film.mp4";
        QTest::newRow("unc path") << "\\\\server\\share\\film.mp4";
        QTest::newRow("edl") << "edl://%20%/etc/passwd,0,10";
        QTest::newRow("memory") << "memory://#EXTM3U";
        QTest::newRow("fd") << "fd://0";
        QTest::newRow("fdclose") << "fdclose://3";
        QTest::newRow("hex") << "hex://6869";
        QTest::newRow("null") << "null://";
        QTest::newRow("mf") << "mf://*.jpg";
        QTest::newRow("lavf prefix") << "lavf://file:/etc/passwd";
        QTest::newRow("ffmpeg prefix") << "ffmpeg://http://tv.example/1.ts";
        QTest::newRow("nested protocol") << "crypto+http://tv.example/1.ts";
        QTest::newRow("hls prefix") << "hls+http://tv.example/1.m3u8";
        QTest::newRow("concat") << "concat:/etc/passwd|/etc/group";
        QTest::newRow("subfile") << "subfile,,start,0,end,10,,:/etc/passwd";
        QTest::newRow("cache") << "cache:http://tv.example/1.ts";
        QTest::newRow("pipe") << "pipe:0";
        QTest::newRow("data") << "data:text/plain;base64,aGk=";
        QTest::newRow("dvd") << "dvd://1";
        QTest::newRow("bluray") << "bd://1";
        QTest::newRow("cdda") << "cdda://";
        QTest::newRow("smb") << "smb://server/share/film.mp4";
        QTest::newRow("ftp") << "ftp://tv.example/film.mp4";
        QTest::newRow("ytdl") << "ytdl://tv.example";
        QTest::newRow("slice") << "slice://0-10@file:/etc/passwd";
        QTest::newRow("empty authority") << "http:///etc/passwd";
        QTest::newRow("no slashes") << "http:tv.example/1.ts";
        QTest::newRow("scheme alone") << "https://";
        QTest::newRow("empty") << "";
        QTest::newRow("line feed inside") << "http://tv.example/1.ts\nfile:///etc/passwd";
        QTest::newRow("nul inside") << QString(QStringLiteral("http://tv.example/1.ts") + QChar(0) + QLatin1Char('x'));
        QTest::newRow("blank before the scheme") << " http://tv.example/1.ts";
    }
    void refused()
    {
        QFETCH(QString, address);
        QVERIFY(!isAllowedStreamAddress(address));
    }
};

QTEST_APPLESS_MAIN(TestStreamAddress)
#include "tst_streamaddress.moc"
