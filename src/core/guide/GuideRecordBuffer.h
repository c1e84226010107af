#pragma once
// The records of a guide being read, in blocks straight from the system (platform/LargePages), gathered
// at the end into one array of the exact size with each block given back as soon as it is copied: the
// records are never held twice, whatever the allocator keeps of memory it was given back.

#include "guide/GuideFormat.h"

#include <cstddef>
#include <span>
#include <vector>

namespace vesk
{

class GuideRecordBuffer
{
public:
    // One array of records; given back to the system when it goes.
    class Array
    {
    public:
        Array() = default;
        Array(GuideRecord *records, size_t size, size_t bytes)
            : m_records(records)
            , m_size(size)
            , m_bytes(bytes)
        {
        }
        Array(Array &&other) noexcept { *this = std::move(other); }
        Array &operator=(Array &&other) noexcept;
        ~Array();
        std::span<GuideRecord> records() const { return std::span(m_records, m_size); }

    private:
        GuideRecord *m_records = nullptr;
        size_t m_size = 0;
        size_t m_bytes = 0;
    };

    GuideRecordBuffer() = default;
    GuideRecordBuffer(const GuideRecordBuffer &) = delete;
    GuideRecordBuffer &operator=(const GuideRecordBuffer &) = delete;
    ~GuideRecordBuffer();

    void append(const GuideRecord &record);
    size_t size() const;
    // Everything in one array; the buffer is empty afterwards. Throws std::bad_alloc without memory.
    Array gather();

private:
    std::vector<GuideRecord *> m_blocks;
    size_t m_lastSize = 0; // records in the last block
};

} // namespace vesk
