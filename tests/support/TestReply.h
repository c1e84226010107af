#pragma once
// What TestHttpServer answers on one route: any status, headers and body, plus the misbehaviours that
// clients must survive (late, cut short, stalled, chunked, never).

#include <QByteArray>
#include <QList>
#include <chrono>
#include <utility>

namespace vesk::test
{

struct TestReply {
    int status = 200;
    // Sent as given. Content-Length is added unless the body is chunked or a header here names it.
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    std::chrono::milliseconds delay { 0 }; // wait before the status line
    bool silent = false; // read the request and never answer; the connection stays open
    qint64 truncateAt = -1; // >= 0: send this many body bytes, then close the connection
    qint64 stallAt = -1; // >= 0: send this many body bytes, then nothing, connection left open
    bool chunked = false; // Transfer-Encoding: chunked, no Content-Length
    // The body leaves in pieces of this size, `pieceInterval` apart (0: all at once); for chunked bodies
    // each piece is one chunk.
    qsizetype pieceSize = 16 * 1024;
    std::chrono::milliseconds pieceInterval { 0 };
    bool ranges = false; // answer "Range: bytes=..." with 206 and the slice (416 when unsatisfiable)
    // The body is sent again and again without end, as fast as the client reads (or piece by piece at
    // `pieceInterval`): chunked when `chunked`, else with no length until the connection closes.
    bool endless = false;

    static TestReply json(QByteArray body, int status = 200);
    static TestReply text(QByteArray body, QByteArray contentType = "text/plain; charset=utf-8", int status = 200);
    static TestReply withStatus(int status, QByteArray body = {});
    static TestReply redirect(QByteArray location, int status = 302);
    static TestReply never();
    // `piece` over and over, never complete.
    static TestReply endlessBody(QByteArray piece, QByteArray contentType = "application/json");
    // A file served with byte ranges, as media players expect.
    static TestReply file(QByteArray data, QByteArray contentType = "application/octet-stream");
};

} // namespace vesk::test
