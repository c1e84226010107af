// A channel's short programme guide: the answer's entries with their Base64 titles and their times, in a
// time zone with daylight saving so that times in its gaps are met too.

#include "models/Exceptions.h"
#include "sources/XtreamAnswer.h"
#include "sources/XtreamGuide.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>

using namespace vesk;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1700000000);
    try {
        if (const auto document = XtreamAnswer::decode(body))
            XtreamGuide::fromAnswer(document->root(), now);
    } catch (const XtreamException &) {
    }
    // Titles arrive as any text; the whole input stands for one.
    XtreamGuide::title(QString::fromUtf8(body));
    return 0;
}
