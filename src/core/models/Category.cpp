/*
 * Builds a category from a JSON object; missing fields become empty text.
 */
#include "models/Category.h"

namespace vesk
{

Category Category::fromJson(const JsonObject &json)
{
    return Category { .id = _s(json["category_id"]), .name = _s(json["category_name"]) };
}

} // namespace vesk
