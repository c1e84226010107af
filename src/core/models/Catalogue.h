#pragma once

#include "models/Category.h"
#include "models/Shared.h"

#include <QString>
#include <optional>

namespace vesk
{

// One loaded catalogue of live channels, movies or series; the one mutable record.
template <class Item> struct Catalogue {
    SharedList<Category> categories;
    SharedList<Item> items;
    bool loaded = false;
    qint64 loadedAt = 0; // milliseconds since the Unix epoch; 0 means never
    bool loading = false;
    std::optional<QString> error;
};

} // namespace vesk
