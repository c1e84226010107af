/*
 * Collects records in fixed-size blocks and then copies them into one mapped array. append() fills
 * the last block and maps another when it is full, so all blocks but the last hold perBlock
 * records. gather() relies on that when it copies, and leaves the buffer empty for reuse.
 */
#include "guide/GuideRecordBuffer.h"

#include "system/LargePages.h"

#include <cstring>
#include <new>

namespace vesk
{
namespace
{

constexpr size_t perBlock = largeBlockBytes / sizeof(GuideRecord);

GuideRecord *newBlock(size_t bytes)
{
    auto *block = static_cast<GuideRecord *>(mapBlock(bytes));
    if (!block)
        throw std::bad_alloc();
    return block;
}

} // namespace

GuideRecordBuffer::Array &GuideRecordBuffer::Array::operator=(Array &&other) noexcept
{
    // Swapping hands the old mapping to `other`, whose destructor unmaps it.
    std::swap(m_records, other.m_records);
    std::swap(m_size, other.m_size);
    std::swap(m_bytes, other.m_bytes);
    return *this;
}

GuideRecordBuffer::Array::~Array()
{
    if (m_records)
        unmapBlock(m_records, m_bytes);
}

GuideRecordBuffer::~GuideRecordBuffer()
{
    for (GuideRecord *block : m_blocks)
        unmapBlock(block, largeBlockBytes);
}

void GuideRecordBuffer::append(const GuideRecord &record)
{
    if (m_blocks.empty() || m_lastSize == perBlock) {
        m_blocks.push_back(newBlock(largeBlockBytes));
        m_lastSize = 0;
    }
    m_blocks.back()[m_lastSize++] = record;
}

size_t GuideRecordBuffer::size() const
{
    // Three blocks with 5 records in the last make 2 * perBlock + 5.
    return m_blocks.empty() ? 0 : (m_blocks.size() - 1) * perBlock + m_lastSize;
}

GuideRecordBuffer::Array GuideRecordBuffer::gather()
{
    const size_t count = size();
    if (count == 0)
        return Array();
    // Rounded up to whole blocks: a single record maps one block, perBlock + 1 records map two.
    const size_t bytes = (count * sizeof(GuideRecord) + largeBlockBytes - 1) / largeBlockBytes * largeBlockBytes;
    Array array(newBlock(bytes), count, bytes);
    GuideRecord *to = array.records().data();
    for (size_t i = 0; i < m_blocks.size(); ++i) {
        const size_t n = i + 1 == m_blocks.size() ? m_lastSize : perBlock;
        std::memcpy(to, m_blocks[i], n * sizeof(GuideRecord));
        to += n;
        unmapBlock(m_blocks[i], largeBlockBytes);
        m_blocks[i] = nullptr;
    }
    m_blocks.clear();
    m_lastSize = 0;
    return array;
}

} // namespace vesk
