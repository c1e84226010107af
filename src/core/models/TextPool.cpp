#include "models/TextPool.h"

#include "models/Limits.h"
#include "models/Text.h"

namespace vesk
{
namespace
{

// Repeating texts are short; a catalogue of unique ones must not grow the pool without end.
constexpr size_t longestShared = 48;
constexpr size_t mostShared = 1 << 16;

} // namespace

SharedText TextPool::shared(const JsonValue &value)
{
    std::string_view bytes;
    if (value.error() != simdjson::SUCCESS || value.value_unsafe().get_string().get(bytes) != simdjson::SUCCESS)
        return shared(cutText(_s(value), maxNameCharacters)); // a number, say: looked up as its text
    if (bytes.size() > longestShared)
        return SharedText(cutText(_s(value), maxNameCharacters));
    if (const auto known = m_texts.find(bytes); known != m_texts.end())
        return SharedTexts::again(known->second);
    const QString decoded = _s(value);
    if (m_texts.size() >= mostShared)
        return SharedText(decoded);
    const QString *kept = m_shared.keep(decoded);
    m_texts.emplace(std::string(bytes), kept);
    return SharedTexts::again(kept);
}

SharedText TextPool::shared(const QString &text)
{
    return text.size() > qsizetype(longestShared) ? SharedText(text) : m_shared.share(text);
}

Utf8Text TextPool::kept(const JsonValue &value, bool trim)
{
    return kept(value, trim, false);
}

Utf8Text TextPool::picture(const JsonValue &value)
{
    return kept(value, false, true);
}

Utf8Text TextPool::kept(const JsonValue &value, bool trim, bool share)
{
    const qsizetype most = trim ? maxNameCharacters : maxTextCharacters;
    const auto keep
        = [this, share](std::string_view utf8) { return share ? m_pictures.share(utf8) : m_kept.keep(utf8); };
    std::string cut;
    std::string_view bytes;
    if (value.error() == simdjson::SUCCESS && value.value_unsafe().get_string().get(bytes) == simdjson::SUCCESS)
        return keep(cutUtf8(trim ? trimmedUtf8(bytes) : bytes, most, cut));
    // Anything but a text is rare: a number or a value of another kind written out as _s does.
    const QByteArray utf8 = (trim ? trimmed(_s(value)) : _s(value)).toUtf8();
    return keep(cutUtf8(std::string_view(utf8.constData(), size_t(utf8.size())), most, cut));
}

Utf8Text _t(const JsonValue &value, TextPool *pool, bool trim)
{
    if (pool)
        return pool->kept(value, trim);
    return cutText(trim ? trimmed(_s(value)) : _s(value), trim ? maxNameCharacters : maxTextCharacters);
}

Utf8Text _picture(const JsonValue &value, TextPool *pool)
{
    return pool ? pool->picture(value) : _t(value, nullptr);
}

} // namespace vesk
