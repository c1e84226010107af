// An account-server answer: read as the client reads it (strict UTF-8, a JSON object), its rows under
// "VESK_TV" (the error form's row among them), and the update decision taken on the details row.

#include "models/Json.h"
#include "services/PanelApi.h"
#include "services/UpdatePolicy.h"

#include <cstddef>
#include <cstdint>

using namespace vesk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView body(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!simdjson::validate_utf8(body.data(), size_t(body.size())))
        return 0;
    const std::optional<JsonDocument> answer = parseJson(body);
    if (!answer || !answer->root().is_object())
        return 0;
    const JsonObject object = answer->root().get_object().value_unsafe();

    PanelApi::_rows(object);
    const QList<PanelRow> rows = PanelApi::_rows(object, QStringLiteral("details"));
    const PanelRow details = rows.isEmpty() ? PanelRow() : rows.first();
    const UpdateFacts start = decideUpdate(UpdateFacts(), details, true).facts;
    decideUpdate(start, details, false);
    return 0;
}
