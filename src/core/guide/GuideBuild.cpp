/*
 * Reads the input in pieces of one mebibyte and feeds them to an XMLTV reader that was given the
 * store's writer, so the file is never held in memory whole.
 */
#include "guide/GuideBuild.h"

#include "models/Exceptions.h"

#include <QFile>

namespace vesk
{

GuideBuildResult buildGuideFile(const QString &input, const QString &storePath, const XmltvOptions &options,
    qint64 builtAt, const GuideProgress &progress)
{
    QFile file(input);
    if (!file.open(QIODevice::ReadOnly))
        throw GuideException(QStringLiteral("Cannot read %1.").arg(input));
    GuideStoreWriter writer(storePath, options.keepFrom);
    XmltvReader reader(writer, options);
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(buffer.data(), buffer.size());
        if (read < 0)
            throw GuideException(QStringLiteral("Cannot read %1.").arg(input));
        if (read == 0)
            break;
        reader.feed(QByteArrayView(buffer.constData(), read));
        if (progress)
            progress(reader.stats().bytes, reader.stats().programmes);
    }
    // Only reached after the whole input was read; the reader finishes before the writer, which it
    // was built on.
    reader.finish();
    GuideBuildResult result;
    result.read = reader.stats();
    result.built = writer.finish(builtAt);
    return result;
}

} // namespace vesk
