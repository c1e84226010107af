#pragma once
// A short text that many records of a load hold alike (a category id, a file extension, a genre): one
// pointer to a QString that the load's arena keeps, 8 bytes in each record instead of a QString's 24.
// A text made on its own (a test, a record made by hand) owns its QString.
//
// As with Utf8Text, a copy always owns its text, so that no copy can outlive the arena of the text it
// was made from; moving keeps where the text is.

#include "models/LoadArena.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>

namespace vesk
{

class SharedText
{
public:
    SharedText() = default;
    // Implicit, so that a record made by hand is written with QStrings and literals.
    SharedText(const QString &text) { own(text); }
    SharedText(const char *text) { own(QString::fromUtf8(text)); }
    ~SharedText() { release(); }

    SharedText(const SharedText &other) { own(other.toString()); }
    SharedText &operator=(const SharedText &other);
    SharedText(SharedText &&other) noexcept { steal(other); }
    SharedText &operator=(SharedText &&other) noexcept;

    const QString &toString() const;
    operator const QString &() const { return toString(); }
    bool isEmpty() const { return toString().isEmpty(); }
    qsizetype size() const { return toString().size(); }

    friend bool operator==(const SharedText &a, const SharedText &b) { return a.toString() == b.toString(); }
    friend bool operator==(const SharedText &a, const QString &b) { return a.toString() == b; }
    friend bool operator==(const QString &a, const SharedText &b) { return a == b.toString(); }

private:
    friend class SharedTexts;
    // A text that lives elsewhere (a load's arena): not ended with this.
    static SharedText borrowing(const QString *text);

    void own(const QString &text);
    void steal(SharedText &other);
    void release();

    static constexpr std::uintptr_t ownedBit = 1;
    std::uintptr_t m_at = 0; // the QString, ownedBit set when this owns it; 0 for an empty text
};

// The shared texts of one load, kept in its arena so that they live exactly as long as its records. One
// per load, used by one thread.
class SharedTexts
{
public:
    explicit SharedTexts(std::shared_ptr<LoadArena> arena);

    // `text`, kept once for all the records of the load that hold it; past mostShared different texts,
    // each record owns its own.
    SharedText share(const QString &text);
    // `text`, kept without a look-up, for a caller that looks up texts its own way (TextPool): what it
    // keeps is given again by again().
    const QString *keep(const QString &text);
    static SharedText again(const QString *kept) { return SharedText::borrowing(kept); }

    static constexpr qsizetype mostShared = qsizetype(1) << 16;

private:
    std::shared_ptr<LoadArena> m_arena;
    QHash<QString, const QString *> m_kept;
    const QString *m_last = nullptr;
};

} // namespace vesk
