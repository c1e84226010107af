#pragma once
// The video engine as the player screen sees it: open an address, hear about errors, buffering,
// position and the end of an item, read the position and duration, release it. The libmpv engine
// implements it; tests drive the player screen with a fake.

#include "sources/ContentSource.h"

#include <QObject>
#include <QString>
#include <optional>

namespace vesk
{

class PlayerEngine : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Opens the media at url and plays it at once, replacing whatever was playing. startSeconds, when
    // given, is where playback begins; headers go with every request made for this item.
    virtual void open(const QString &url, std::optional<qint64> startSeconds, const Headers &headers) = 0;

    // Where playback is and how long the item is, in milliseconds; the duration is 0 while unknown.
    virtual qint64 positionMs() const = 0;
    virtual qint64 durationMs() const = 0;

    // Stops playback and frees the engine; no event follows.
    virtual void release() = 0;

signals:
    // Playback of the current item failed; the text is the engine's own.
    void errorOccurred(const QString &message);
    void bufferingChanged(bool buffering);
    void positionChanged(qint64 positionMs);
    // true when the current item has played to its end.
    void completedChanged(bool completed);
};

} // namespace vesk
