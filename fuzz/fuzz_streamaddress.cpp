// A stream address from a playlist or a listing: the scheme check and the masking for logs.

#include "FuzzCheck.h"
#include "net/MaskedAddress.h"
#include "net/StreamAddress.h"

#include <QString>
#include <cstddef>
#include <cstdint>

using namespace vesk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString address = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    // An allowed address is "scheme://authority" with a scheme of the list and no control character.
    const bool allowed = isAllowedStreamAddress(address);
    if (allowed) {
        const qsizetype colon = address.indexOf(u"://");
        FUZZ_CHECK(colon > 0);
        FUZZ_CHECK(streamSchemes().contains(address.first(colon).toLower()));
        FUZZ_CHECK(colon + 3 < address.size());
        for (const QChar c : address)
            FUZZ_CHECK(c.unicode() >= 0x20 && c.unicode() != 0x7F);
    }

    // Masking keeps an allowed address allowed (scheme and host stay), and grows it by little.
    const QString masked = maskedAddress(address);
    FUZZ_CHECK(!allowed || isAllowedStreamAddress(masked));
    FUZZ_CHECK(masked.size() <= 3 * address.size() + 16);
    const QString inText = maskAddressesIn(address);
    FUZZ_CHECK(inText.size() <= 3 * address.size() + 16);
    return 0;
}
