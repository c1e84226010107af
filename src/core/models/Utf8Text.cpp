/*
 * Builds, copies and moves the one-pointer text. Copies go through ownCopyOf and moves through
 * steal; both overwrite m_at without freeing, so the assignments call release first.
 */
#include "models/Utf8Text.h"

#include <cstring>

namespace vesk
{

Utf8Text::Utf8Text(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    ownCopyOf(std::string_view(utf8.constData(), size_t(utf8.size())));
}

Utf8Text::Utf8Text(const char *utf8)
{
    ownCopyOf(utf8 ? std::string_view(utf8) : std::string_view());
}

Utf8Text &Utf8Text::operator=(const Utf8Text &other)
{
    // On self-assignment release would free the very bytes that other.utf8() views.
    if (this != &other) {
        release();
        ownCopyOf(other.utf8());
    }
    return *this;
}

Utf8Text &Utf8Text::operator=(Utf8Text &&other) noexcept
{
    if (this != &other) {
        release();
        steal(other);
    }
    return *this;
}

void Utf8Text::write(char *place, std::string_view utf8)
{
    const auto size = quint32(utf8.size());
    // Copied bytewise because `place` is only sure to be aligned to 2.
    std::memcpy(place, &size, sizeof size);
    std::memcpy(place + sizeof size, utf8.data(), utf8.size());
}

Utf8Text Utf8Text::borrowing(const char *kept)
{
    Utf8Text text;
    text.m_at = reinterpret_cast<std::uintptr_t>(kept);
    return text;
}

void Utf8Text::ownCopyOf(std::string_view utf8)
{
    // m_at stays 0, which isEmpty relies on; "abc" would take 4 + 3 = 7 bytes.
    if (utf8.empty())
        return;
    char *data = new char[keptBytes(utf8.size())]; // aligned for any type, so the lowest bit is free
    write(data, utf8);
    m_at = reinterpret_cast<std::uintptr_t>(data) | ownedBit;
}

void Utf8Text::steal(Utf8Text &other)
{
    m_at = other.m_at;
    other.m_at = 0;
}

void Utf8Text::release()
{
    // Borrowed bytes stay with their arena.
    if (m_at & ownedBit)
        delete[] kept();
    m_at = 0;
}

} // namespace vesk
