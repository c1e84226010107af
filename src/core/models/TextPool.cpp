#include "models/TextPool.h"

#include "models/Text.h"

namespace vesk
{
namespace
{

// Repeating texts are short; a catalogue of unique ones must not grow the pool without end.
constexpr size_t longestShared = 48;
constexpr size_t mostShared = 1 << 16;

} // namespace

QString TextPool::text(const JsonValue &value)
{
    std::string_view bytes;
    if (value.error() != simdjson::SUCCESS || value.value_unsafe().get_string().get(bytes) != simdjson::SUCCESS
        || bytes.size() > longestShared)
        return _s(value);
    if (const auto known = m_texts.find(bytes); known != m_texts.end())
        return known->second;
    QString decoded = _s(value);
    if (m_texts.size() < mostShared)
        m_texts.emplace(std::string(bytes), decoded);
    return decoded;
}

Utf8Text TextPool::kept(const JsonValue &value, bool trim)
{
    std::string_view bytes;
    if (value.error() == simdjson::SUCCESS && value.value_unsafe().get_string().get(bytes) == simdjson::SUCCESS)
        return m_kept.keep(trim ? trimmedUtf8(bytes) : bytes);
    // Anything but a text is rare: a number or a value of another kind written out as _s does.
    const QByteArray utf8 = (trim ? trimmed(_s(value)) : _s(value)).toUtf8();
    return m_kept.keep(std::string_view(utf8.constData(), size_t(utf8.size())));
}

Utf8Text _t(const JsonValue &value, TextPool *pool, bool trim)
{
    if (pool)
        return pool->kept(value, trim);
    return trim ? trimmed(_s(value)) : _s(value);
}

} // namespace vesk
