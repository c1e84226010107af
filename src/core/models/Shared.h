#pragma once
// Records are immutable once built and shared by reference between catalogues, screens and the player.

#include "models/LoadArena.h"

#include <QList>
#include <QtGlobal>
#include <algorithm>
#include <memory>

namespace vesk
{

template <class T> using Shared = std::shared_ptr<const T>;

template <class T> using SharedList = QList<Shared<T>>;

template <class T> Shared<T> share(T &&record)
{
    return std::make_shared<const T>(std::forward<T>(record));
}

// Makes the records of one load in blocks: one allocation and one reference count for many records
// instead of a control block and an allocation each, which is a good part of a large catalogue's memory
// and of its loading time. Each record keeps its block alive; the records of one load live about as long
// as each other anyway. Blocks grow from a few records to `largestBlock`, so that a small load wastes
// little; a block of at most about 25 KB leaves little unused at the end of an arena's piece when the
// next one does not fit. They are made in the load's arena, so a large load's records cost a few page
// faults, not one per page. Used by one thread.
template <class T> class RecordBlocks
{
public:
    static constexpr qsizetype largestBlock = 256;

    explicit RecordBlocks(std::shared_ptr<LoadArena> arena = std::make_shared<LoadArena>())
        : m_arena(std::move(arena))
    {
    }

    Shared<T> share(T &&record)
    {
        if (m_used == m_size) {
            m_size = std::min(m_size == 0 ? qsizetype(8) : 2 * m_size, largestBlock);
            m_block = std::allocate_shared<T[]>(LoadAllocator<T>(m_arena), size_t(m_size));
            m_used = 0;
        }
        T &slot = m_block[m_used++];
        slot = std::move(record);
        return Shared<T>(m_block, &slot);
    }

private:
    std::shared_ptr<LoadArena> m_arena;
    std::shared_ptr<T[]> m_block;
    qsizetype m_size = 0;
    qsizetype m_used = 0;
};

} // namespace vesk
