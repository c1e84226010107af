#pragma once
// Memory for what one catalogue load keeps (its records, their texts, a playlist's addresses), made one
// after the other in large pieces and given back all at once. A large catalogue is tens of megabytes of
// small objects; made one by one on the heap, every fresh 4 KB page costs a page fault when first
// written, and on a virtual machine those faults were the larger part of a large load's time. Pieces
// grow from a few kilobytes (a small load stays small) to blocks that the system backs with huge pages
// where it can. One arena per load, filled by one thread; it lives until the last thing made in it is
// gone (LoadAllocator keeps it).

#include <QString>
#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

namespace vesk
{

class LoadArena
{
public:
    LoadArena() = default;
    ~LoadArena();
    LoadArena(const LoadArena &) = delete;
    LoadArena &operator=(const LoadArena &) = delete;

    // `bytes` aligned to `alignment` (a power of two, at most 64); never given back on its own.
    void *allocate(std::size_t bytes, std::size_t alignment);
    // The load is complete: the unused end of the last large block is given back to the system (up to
    // 2 MB a load, resident as a huge page otherwise). Anything made later goes into a new piece.
    void finish();
    // `text` kept until the arena ends, for the texts that a load's records share (SharedTexts).
    const QString *keep(const QString &text);

private:
    struct Piece {
        void *data;
        std::size_t size;
        bool mapped; // from mapBlock, else from operator new
    };
    void newPiece(std::size_t atLeast);

    std::vector<Piece> m_pieces;
    std::deque<QString> m_texts;
    char *m_next = nullptr;
    char *m_end = nullptr;
    std::size_t m_reserved = 0;
};

// An allocator that takes from a LoadArena and keeps it alive; giving back is left to the arena's end.
template <class T> class LoadAllocator
{
public:
    using value_type = T;

    explicit LoadAllocator(std::shared_ptr<LoadArena> arena)
        : m_arena(std::move(arena))
    {
    }
    template <class U>
    LoadAllocator(const LoadAllocator<U> &other)
        : m_arena(other.arena())
    {
    }

    T *allocate(std::size_t count) { return static_cast<T *>(m_arena->allocate(count * sizeof(T), alignof(T))); }
    void deallocate(T *, std::size_t) { }

    const std::shared_ptr<LoadArena> &arena() const { return m_arena; }

    template <class U> bool operator==(const LoadAllocator<U> &other) const { return m_arena == other.arena(); }

private:
    std::shared_ptr<LoadArena> m_arena;
};

} // namespace vesk
