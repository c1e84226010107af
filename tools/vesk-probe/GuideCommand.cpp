// vesk-probe guide [--summary] FILE-OR-ADDRESS
// Reads an XMLTV guide as the app does (downloaded first when given an address), into a stored guide in a
// temporary folder, keeping what ends after a day ago. Prints one line per guide channel with its number
// of programmes kept, then a summary: channels, programmes read, kept and repaired, whether the guide was
// partial, the seconds taken and the peak memory.

#include "ProbeCommands.h"
#include "RecordJson.h"

#include "guide/GuideBuild.h"
#include "guide/GuideDownload.h"
#include "guide/GuideStore.h"
#include "models/Exceptions.h"
#include "net/HttpClient.h"
#include "system/PeakMemory.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

namespace vesk::probe
{
namespace
{

// Downloads as the app does, into a cache folder of its own; the path of the file it got.
QCoro::Task<QString> download(const QString &address, const QString &folder)
{
    const GuideCache cache(folder);
    HttpClient client;
    GuideSourceRecord record;
    record.url = address;
    co_await downloadGuide(client, cache, record, GuideDownloadLimits(), {});
    co_return cache.downloadPath(address);
}

QCoro::Task<int> runGuide(QStringList arguments)
{
    const bool summaryOnly = arguments.value(0) == u"--summary";
    if (summaryOnly)
        arguments.removeFirst();
    if (arguments.size() != 1)
        throw UsageError();
    QTemporaryDir dir;
    if (!dir.isValid())
        throw GuideException(QStringLiteral("Cannot make a temporary folder."));
    QElapsedTimer timer;
    timer.start();
    QString input = arguments[0];
    if (!QFileInfo(input).isFile())
        input = co_await download(input, dir.path());
    const qint64 downloaded = timer.elapsed();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    XmltvOptions options;
    options.keepFrom = now - 86400;
    options.languages = { QLocale::system().name().section(u'_', 0, 0).toLower() };
    const QString storePath = dir.filePath(QStringLiteral("guide.store"));
    const GuideBuildResult result = buildGuideFile(input, storePath, options, now);
    const qint64 took = timer.elapsed();

    const auto store = GuideStore::open(storePath);
    if (!summaryOnly) {
        for (int c = 0; c < store->channelCount(); ++c) {
            const GuideChannelInfo info = store->channel(c);
            Json json = Json::object();
            json["type"] = "GuideChannel";
            json["id"] = text(info.id);
            json["names"] = Json::array();
            for (const QString &name : info.names)
                json["names"].push_back(text(name));
            json["icon"] = text(info.icon);
            json["programmes"] = qint64(store->programmes(c).size());
            printLine(json);
        }
    }
    Json json = Json::object();
    json["type"] = "GuideSummary";
    json["channels"] = result.built.channels;
    json["programmesRead"] = result.read.programmes;
    json["programmesKept"] = result.built.kept;
    json["repaired"] = result.built.repaired();
    json["duplicates"] = result.built.duplicates;
    json["filledStops"] = result.built.filledStops;
    json["clamped"] = result.built.clamped;
    json["dropped"] = result.built.dropped;
    json["skipped"] = result.read.skipped + result.built.cut;
    json["partial"] = result.read.partial;
    json["bytes"] = result.read.bytes;
    json["unpackedBytes"] = result.read.unpackedBytes;
    json["downloadSeconds"] = double(downloaded) / 1000.0;
    json["seconds"] = double(took - downloaded) / 1000.0;
    json["peakMemoryBytes"] = peakMemoryBytes();
    printLine(json);
    co_return 0;
}

const bool registered
    = registerProbeCommand(QStringLiteral("guide"), QStringLiteral("guide [--summary] FILE-OR-ADDRESS"), &runGuide);

} // namespace
} // namespace vesk::probe
