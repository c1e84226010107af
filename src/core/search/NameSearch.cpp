#include "search/NameSearch.h"

#include "models/Text.h"

namespace vesk::search
{

QString needleOf(QStringView query)
{
    return trimmed(query).toLower();
}

bool isActive(QStringView needle)
{
    qsizetype characters = 0;
    for (qsizetype i = 0; i < needle.size() && characters < minLength; ++i) {
        // The second half of a surrogate pair belongs to the character before it.
        if (!(needle.at(i).isLowSurrogate() && i > 0 && needle.at(i - 1).isHighSurrogate()))
            ++characters;
    }
    return characters >= minLength;
}

} // namespace vesk::search
