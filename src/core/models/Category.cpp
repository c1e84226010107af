/*
 * Reads a category from JSON; an id sent as 12 or "12" gives the same text.
 */
#include "models/Category.h"

#include "models/Limits.h"

namespace vesk
{

Category Category::fromJson(const JsonObject &json)
{
    return Category { .id = cutText(_s(json["category_id"]), maxNameCharacters),
        .name = cutText(_s(json["category_name"]), maxNameCharacters) };
}

} // namespace vesk
