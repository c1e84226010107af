#include "TestReply.h"

namespace vesk::test
{

TestReply TestReply::json(QByteArray body, int status)
{
    return text(std::move(body), "application/json", status);
}

TestReply TestReply::text(QByteArray body, QByteArray contentType, int status)
{
    TestReply reply;
    reply.status = status;
    reply.headers = { { "Content-Type", std::move(contentType) } };
    reply.body = std::move(body);
    return reply;
}

TestReply TestReply::withStatus(int status, QByteArray body)
{
    return text(std::move(body), "text/plain; charset=utf-8", status);
}

TestReply TestReply::redirect(QByteArray location, int status)
{
    TestReply reply;
    reply.status = status;
    reply.headers = { { "Location", std::move(location) } };
    return reply;
}

TestReply TestReply::never()
{
    TestReply reply;
    reply.silent = true;
    return reply;
}

TestReply TestReply::endlessBody(QByteArray piece, QByteArray contentType)
{
    // Sent in pieces of at least 16 KB, so that the server keeps up with any client.
    QByteArray body = piece;
    while (!piece.isEmpty() && body.size() < 16 * 1024)
        body += piece;
    TestReply reply = text(std::move(body), std::move(contentType));
    reply.endless = true;
    reply.pieceSize = reply.body.size();
    return reply;
}

TestReply TestReply::file(QByteArray data, QByteArray contentType)
{
    TestReply reply = text(std::move(data), std::move(contentType));
    reply.ranges = true;
    return reply;
}

} // namespace vesk::test
