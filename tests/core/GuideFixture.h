#pragma once
// Guides for tests: bytes read as the app reads them (in pieces of a chosen size), stored in a temporary
// folder and opened again, and one line per programme to compare.

#include "guide/GuideStore.h"
#include "guide/GuideStoreWriter.h"
#include "guide/XmltvReader.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

namespace vesk::test
{

struct BuiltGuide {
    std::shared_ptr<const GuideStore> store;
    XmltvStats read;
    GuideBuildStats built;
};

inline BuiltGuide buildGuide(const QString &path, QByteArrayView bytes, qsizetype piece = 0,
    XmltvOptions options = XmltvOptions(), qint64 keepFrom = std::numeric_limits<qint64>::min())
{
    options.keepFrom = keepFrom;
    GuideStoreWriter writer(path, keepFrom);
    XmltvReader reader(writer, options);
    if (piece <= 0)
        piece = qMax<qsizetype>(bytes.size(), 1);
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        reader.feed(bytes.sliced(at, qMin(piece, bytes.size() - at)));
    reader.finish();
    BuiltGuide guide;
    guide.read = reader.stats();
    guide.built = writer.finish(0);
    guide.store = GuideStore::open(path);
    return guide;
}

inline QByteArray readFixture(const QString &name)
{
    QFile file(QStringLiteral(VESK_TEST_DATA_DIR "/guide/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

inline QString clock(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("hh:mm"));
}

// "channel hh:mm-hh:mm title" per programme, channel by channel; with `details` also the episode,
// description, categories and icon.
inline QStringList describe(const GuideStore &store, bool details = false)
{
    QStringList lines;
    for (int c = 0; c < store.channelCount(); ++c) {
        const QString id = QString::fromUtf8(store.channelId(c));
        for (const GuideRecord &record : store.programmes(c)) {
            const GuideProgramme p = store.programme(record);
            QString line = QStringLiteral("%1 %2-%3 %4").arg(id, clock(p.start), clock(p.stop), p.title);
            if (details)
                line += QStringLiteral(" | %1 | %2 | %3 | %4")
                            .arg(p.episode, p.description, p.categories.join(u','), p.icon);
            lines << line;
        }
    }
    return lines;
}

// A guide of programmes for channel "c" (or as given) around 2024-01-01.
inline QByteArray tv(const QByteArray &inside)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n" + inside + "\n</tv>\n";
}

inline QByteArray programme(
    const QByteArray &start, const QByteArray &stop, const QByteArray &title, const QByteArray &channel = "c")
{
    QByteArray text = "<programme start=\"" + start + "\"";
    if (!stop.isNull())
        text += " stop=\"" + stop + "\"";
    return text + " channel=\"" + channel + "\"><title>" + title + "</title></programme>\n";
}

} // namespace vesk::test
