/*
 * Hands out memory by moving a pointer through the newest piece and starts another piece when a
 * request does not fit. Nothing is freed singly: the destructor returns all pieces together
 * without running destructors of what was made in them. Kept QString objects live in a deque
 * instead, whose elements stay put as it grows, so their addresses remain valid.
 */
#include "models/LoadArena.h"

#include "system/LargePages.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace vesk
{

namespace
{

constexpr std::size_t firstPieceBytes = 16 * 1024;

} // namespace

LoadArena::~LoadArena()
{
    for (const Piece &piece : m_pieces) {
        if (piece.mapped)
            unmapBlock(piece.data, piece.size);
        else
            ::operator delete(piece.data);
    }
}

void *LoadArena::allocate(std::size_t bytes, std::size_t alignment)
{
    // Rounds up to the next multiple of the alignment, which works only for powers of two: with 8,
    // an address ending in 0x03 moves to 0x08.
    auto at = (reinterpret_cast<std::uintptr_t>(m_next) + alignment - 1) & ~(std::uintptr_t(alignment) - 1);
    if (m_next == nullptr || at + bytes > reinterpret_cast<std::uintptr_t>(m_end)) {
        // The extra alignment bytes leave room for the padding, so the request fits wherever the
        // new piece starts.
        newPiece(bytes + alignment);
        at = (reinterpret_cast<std::uintptr_t>(m_next) + alignment - 1) & ~(std::uintptr_t(alignment) - 1);
    }
    m_next = reinterpret_cast<char *>(at + bytes);
    return reinterpret_cast<void *>(at);
}

const QString *LoadArena::keep(const QString &text)
{
    return &m_texts.emplace_back(text);
}

void LoadArena::finish()
{
    if (m_pieces.empty() || !m_pieces.back().mapped)
        return;
    const Piece &last = m_pieces.back();
    releaseBlockTail(last.data, last.size, std::size_t(m_next - static_cast<char *>(last.data)));
    // With the free range cleared, the next allocate opens a new piece and never writes into the
    // released tail.
    m_next = nullptr;
    m_end = nullptr;
}

void LoadArena::newPiece(std::size_t atLeast)
{
    // Each piece doubles the memory so far, up to one large block; larger requests get a piece their size.
    std::size_t size = std::clamp(m_reserved, firstPieceBytes, largeBlockBytes);
    size = std::max(size, atLeast);
    Piece piece { nullptr, size, false };
    if (size >= largeBlockBytes) {
        piece.size = (size + largeBlockBytes - 1) / largeBlockBytes * largeBlockBytes;
        piece.data = mapBlock(piece.size);
        piece.mapped = piece.data != nullptr;
    }
    // Small pieces come from the heap, and so does a large one when mapping fails; the mapped flag
    // tells the destructor which way to free it.
    if (!piece.data)
        piece.data = ::operator new(piece.size);
    m_pieces.push_back(piece);
    m_reserved += piece.size;
    m_next = static_cast<char *>(piece.data);
    m_end = m_next + piece.size;
}

} // namespace vesk
