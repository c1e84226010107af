#include "models/TextPool.h"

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

} // namespace vesk
