#pragma once
// A text of a catalogue record, kept as UTF-8 until a screen needs it as a QString. A large catalogue's
// names and addresses take half the memory as UTF-8 and, kept in their load's arena (LoadTexts), no
// allocation each. A text made on its own (a test, a record made by hand) owns its bytes.
//
// A copy always owns its bytes, so that no copy can outlive the arena of the text it was made from;
// moving keeps where the bytes are. Records in a load's blocks hold texts of that load's arena.
//
// One pointer, 8 bytes: the bytes are kept after their length (LoadTexts writes them so), and the
// pointer's lowest bit tells whether the text owns them. A large catalogue has hundreds of thousands of
// texts in its records.

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vesk
{

class LoadTexts;

class Utf8Text
{
public:
    Utf8Text() = default;
    // Implicit, so that a record made by hand is written with QStrings and literals.
    Utf8Text(const QString &text);
    Utf8Text(const char *utf8);
    ~Utf8Text() { release(); }

    Utf8Text(const Utf8Text &other) { ownCopyOf(other.utf8()); }
    Utf8Text &operator=(const Utf8Text &other);
    Utf8Text(Utf8Text &&other) noexcept { steal(other); }
    Utf8Text &operator=(Utf8Text &&other) noexcept;

    // Decoded; malformed sequences become U+FFFD.
    QString toString() const
    {
        const std::string_view text = utf8();
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    std::string_view utf8() const
    {
        if (m_at == 0)
            return {};
        const char *kept = reinterpret_cast<const char *>(m_at & ~ownedBit);
        quint32 size = 0;
        std::memcpy(&size, kept, sizeof size);
        return std::string_view(kept + sizeof size, size);
    }
    QByteArrayView bytes() const
    {
        const std::string_view text = utf8();
        return QByteArrayView(text.data(), qsizetype(text.size()));
    }
    bool isEmpty() const { return m_at == 0; }

    friend bool operator==(const Utf8Text &a, const Utf8Text &b) { return a.utf8() == b.utf8(); }

private:
    friend class LoadTexts;
    // How many bytes a text of `size` bytes takes where it is kept, and how it is written there: the
    // size, then the bytes. The place must be aligned to keptAlignment.
    static constexpr std::size_t keptAlignment = 2;
    static std::size_t keptBytes(std::size_t size) { return sizeof(quint32) + size; }
    static void write(char *place, std::string_view utf8);
    // Bytes written by write() that live elsewhere (a load's arena): not freed with the text.
    static Utf8Text borrowing(const char *kept);
    const char *kept() const { return reinterpret_cast<const char *>(m_at & ~ownedBit); }

    void ownCopyOf(std::string_view utf8);
    void steal(Utf8Text &other);
    void release();

    static constexpr std::uintptr_t ownedBit = 1;
    std::uintptr_t m_at = 0; // where the size is, ownedBit set when the text owns it; 0 when empty
};

} // namespace vesk
