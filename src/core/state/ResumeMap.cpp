/*
 * Keeps a position in seconds per key, in the order keys were first added, and converts the whole
 * map to and from a JSON object. A hash gives the lookup and a list gives the order, so set() and
 * remove() must change both together.
 */
#include "state/ResumeMap.h"

#include "models/Json.h"

#include <cmath>
#include <limits>

namespace vesk
{
namespace
{

// Drops the fraction towards zero: 12.9 gives 12 and -12.9 gives -12. NaN is tested first because
// it fails both range comparisons and would reach the cast.
qint64 truncatedSeconds(double value)
{
    // Beyond the 64-bit range a truncated real has no integer form; it is clamped.
    constexpr double limit = 9.2e18;
    if (std::isnan(value))
        return 0;
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value <= -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::trunc(value));
}

} // namespace

void ResumeMap::set(const QString &key, qint64 seconds)
{
    // A key set again takes the new value but keeps its old place.
    if (!m_positions.contains(key))
        m_order.append(key);
    m_positions.insert(key, seconds);
}

void ResumeMap::remove(const QString &key)
{
    if (m_positions.remove(key))
        m_order.removeOne(key);
}

QByteArray ResumeMap::toJsonText() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const QString &key : m_order)
        json[key.toStdString()] = m_positions.value(key);
    const std::string text = json.dump();
    return QByteArray(text.data(), qsizetype(text.size()));
}

std::optional<ResumeMap> ResumeMap::fromJsonText(QByteArrayView text)
{
    const auto doc = parseJson(text);
    if (!doc)
        return std::nullopt;
    simdjson::dom::object object;
    if (doc->root().get_object().get(object) != simdjson::SUCCESS)
        return std::nullopt;
    ResumeMap map;
    for (const auto field : object) {
        const simdjson::dom::element value = field.value;
        qint64 seconds = 0;
        switch (value.type()) {
        case simdjson::dom::element_type::INT64:
            seconds = value.get_int64().value_unsafe();
            break;
        case simdjson::dom::element_type::UINT64:
            // simdjson reports this type only for integers above the signed 64-bit maximum, so
            // clamping is the nearest value.
            seconds = std::numeric_limits<qint64>::max();
            break;
        case simdjson::dom::element_type::DOUBLE:
            seconds = truncatedSeconds(value.get_double().value_unsafe());
            break;
        default:
            // One value that is not a number rejects the whole text, rather than giving a partial
            // map.
            return std::nullopt;
        }
        // A key repeated in the text keeps its first place and takes its last value.
        map.set(QString::fromUtf8(field.key.data(), qsizetype(field.key.size())), seconds);
    }
    return map;
}

} // namespace vesk
