#pragma once
// Texts that repeat all over one catalogue (category ids, file extensions, genres) decoded once and
// shared: the records of a load then hold one QString each instead of a copy of their own, which is a
// good part of a large catalogue's memory. One pool per load, used by one thread.

#include "models/Json.h"

#include <QString>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vesk
{

class TextPool
{
public:
    // _s(value), with equal short texts shared.
    QString text(const JsonValue &value);

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> m_texts;
};

// _s(value) through `pool` when there is one.
inline QString _s(const JsonValue &value, TextPool *pool)
{
    return pool ? pool->text(value) : _s(value);
}

} // namespace vesk
