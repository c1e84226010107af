/*
 * Makes, copies, moves and frees the bytes behind a text, with m_owned deciding whether they are
 * deleted. Assignment runs release() first, because ownCopyOf() and steal() overwrite the fields
 * without freeing what they held.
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
    // Assigning a text to itself would otherwise free the bytes before they are copied.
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

Utf8Text Utf8Text::borrowing(std::string_view utf8)
{
    Utf8Text text;
    text.m_data = utf8.data();
    text.m_size = quint32(utf8.size());
    return text;
}

void Utf8Text::ownCopyOf(std::string_view utf8)
{
    // Empty input allocates nothing and leaves the fields untouched, so they must already be clear
    // here.
    if (utf8.empty())
        return;
    char *data = new char[utf8.size()];
    std::memcpy(data, utf8.data(), utf8.size());
    m_data = data;
    m_size = quint32(utf8.size());
    m_owned = true;
}

void Utf8Text::steal(Utf8Text &other)
{
    m_data = other.m_data;
    m_size = other.m_size;
    m_owned = other.m_owned;
    // Without this both destructors would delete the same array.
    other.m_data = nullptr;
    other.m_size = 0;
    other.m_owned = false;
}

void Utf8Text::release()
{
    if (m_owned)
        delete[] m_data;
    m_data = nullptr;
    m_size = 0;
    m_owned = false;
}

} // namespace vesk
