// An XMLTV guide as any server might send it: unpacked, filtered and parsed in two pieces split where the
// input says, into a stored guide that is then opened and read through. Every text that comes out is
// UTF-8 without control characters, every programme kept has a length, and nothing crashes or leaks.

#include "FuzzCheck.h"
#include "guide/GuideStore.h"
#include "guide/GuideStoreWriter.h"
#include "guide/XmltvReader.h"
#include "models/Exceptions.h"

#include <QDir>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <unistd.h>

using namespace vesk;

namespace
{

bool isCleanText(std::string_view text)
{
    const QByteArray bytes(text.data(), qsizetype(text.size()));
    if (!bytes.isValidUtf8())
        return false;
    for (const char c : text) {
        if (uchar(c) < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\x1f')
            return false;
    }
    return true;
}

// Checks what the reader hands on, then passes it to the writer.
class CheckingSink final : public XmltvSink
{
public:
    explicit CheckingSink(GuideStoreWriter &writer)
        : m_writer(writer)
    {
    }
    void channel(const XmltvChannel &channel) override
    {
        FUZZ_CHECK(isCleanText(channel.id) && isCleanText(channel.names) && isCleanText(channel.icon));
        m_writer.channel(channel);
    }
    void programme(const XmltvProgramme &programme) override
    {
        FUZZ_CHECK(isCleanText(programme.channel) && isCleanText(programme.title) && isCleanText(programme.episode)
            && isCleanText(programme.description) && isCleanText(programme.categories) && isCleanText(programme.icon));
        FUZZ_CHECK(programme.stop == XmltvProgramme::noStop || programme.stop >= programme.start);
        m_writer.programme(programme);
    }

private:
    GuideStoreWriter &m_writer;
};

const QString &storePath()
{
    static const QString path = QDir::tempPath() + QStringLiteral("/fuzz_xmltv.%1.store").arg(getpid());
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = size > 0 ? qsizetype(data[0]) * qsizetype(size) / 256 : 0;
    XmltvOptions options;
    options.maxUnpackedBytes = qint64(64) << 20; // a bomb stops here
    options.maxProgrammes = 100000;
    options.languages = { QStringLiteral("de") };
    try {
        GuideStoreWriter writer(storePath(), 0);
        CheckingSink sink(writer);
        XmltvReader reader(sink, options);
        reader.feed(input.first(split));
        reader.feed(input.sliced(split));
        reader.finish();
        writer.finish(0);
    } catch (const GuideException &) {
        return 0;
    }
    const auto store = GuideStore::open(storePath());
    for (int c = 0; c < store->channelCount(); ++c) {
        store->channel(c);
        qint64 lastStop = std::numeric_limits<qint64>::min();
        for (const GuideRecord &record : store->programmes(c)) {
            FUZZ_CHECK(record.stop > record.start && record.start >= lastStop);
            lastStop = record.stop;
            store->programme(record);
        }
    }
    return 0;
}
