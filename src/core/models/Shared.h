#pragma once
// Records are immutable once built and shared by reference between catalogues, screens and the player.

#include <QList>
#include <memory>

namespace vesk
{

template <class T> using Shared = std::shared_ptr<const T>;

template <class T> using SharedList = QList<Shared<T>>;

template <class T> Shared<T> share(T &&record)
{
    return std::make_shared<const T>(std::forward<T>(record));
}

} // namespace vesk
