#pragma once
// A text of a catalogue record, kept as UTF-8 until a screen needs it as a QString. A large catalogue's
// names and addresses take half the memory as UTF-8 and, kept in their load's arena (LoadTexts), no
// allocation each. A text made on its own (a test, a record made by hand) owns its bytes.
//
// A copy always owns its bytes, so that no copy can outlive the arena of the text it was made from;
// moving keeps where the bytes are. Records in a load's blocks hold texts of that load's arena.

#include <QByteArrayView>
#include <QString>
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
    QString toString() const { return QString::fromUtf8(m_data, qsizetype(m_size)); }
    std::string_view utf8() const { return std::string_view(m_data, m_size); }
    QByteArrayView bytes() const { return QByteArrayView(m_data, qsizetype(m_size)); }
    bool isEmpty() const { return m_size == 0; }

    friend bool operator==(const Utf8Text &a, const Utf8Text &b) { return a.utf8() == b.utf8(); }

private:
    friend class LoadTexts;
    // Bytes that live elsewhere (a load's arena): not freed with the text.
    static Utf8Text borrowing(std::string_view utf8);

    void ownCopyOf(std::string_view utf8);
    void steal(Utf8Text &other);
    void release();

    const char *m_data = nullptr;
    quint32 m_size = 0;
    bool m_owned = false;
};

} // namespace vesk
