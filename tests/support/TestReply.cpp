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

TestReply TestReply::file(QByteArray data, QByteArray contentType)
{
    TestReply reply = text(std::move(data), std::move(contentType));
    reply.ranges = true;
    return reply;
}

} // namespace vesk::test
