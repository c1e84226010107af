#pragma once
// Where HttpClient puts a 2xx body while it arrives, instead of keeping it in the response: each piece is
// read from the network straight into room the consumer gives, so nothing is copied again afterwards.
// A consumer that falls behind may take less than is there; the client then leaves the rest with the
// network (which stops reading ahead, slowing the server down) until the consumer wakes it.
// Called on the thread that awaits the request, but for the wake function.

#include <QtGlobal>
#include <functional>

namespace vesk
{

class BodyConsumer
{
public:
    virtual ~BodyConsumer() = default;

    // A 2xx body begins: its length from Content-Length, or -1. A later attempt or hop of the same request
    // begins again, and what came before is to be forgotten.
    virtual void begin(qint64 total) = 0;
    // Writable space for the next piece of up to `bytes` bytes, lowered to what the consumer takes now;
    // 0 means none for now, and the consumer calls the wake function once it takes more. With `all` the
    // consumer takes every byte (the last ones of a finished answer). Valid until commit.
    virtual char *room(qint64 &bytes, bool all) = 0;
    // The first `bytes` bytes of the room now hold the body's next bytes.
    virtual void commit(qint64 bytes) = 0;
    // What the consumer calls, on any thread, when it takes bytes again after refusing some; empty to stop.
    // Once it has returned from a call that empties it, the old function is never called again.
    virtual void setWake(std::function<void()> wake) = 0;
};

} // namespace vesk
