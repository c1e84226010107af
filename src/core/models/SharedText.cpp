/*
 * Holds a text in one integer: zero for empty, otherwise a QString address whose ownedBit says
 * whether this object must delete it. Borrowed texts belong to someone else, usually the load's
 * arena, and must outlive the borrower. SharedTexts hands out such borrowed texts, one kept copy
 * for each distinct text.
 */
#include "models/SharedText.h"

namespace vesk
{

namespace
{

// toString returns a reference, so the empty state needs a real object to refer to.
const QString noText;

} // namespace

SharedText &SharedText::operator=(const SharedText &other)
{
    if (this != &other) {
        QString text = other.toString(); // `other` may be held by what this releases
        release();
        own(text);
    }
    return *this;
}

SharedText &SharedText::operator=(SharedText &&other) noexcept
{
    if (this != &other) {
        release();
        steal(other);
    }
    return *this;
}

const QString &SharedText::toString() const
{
    return m_at == 0 ? noText : *reinterpret_cast<const QString *>(m_at & ~ownedBit);
}

SharedText SharedText::borrowing(const QString *text)
{
    SharedText shared;
    if (text && !text->isEmpty())
        shared.m_at = reinterpret_cast<std::uintptr_t>(text);
    return shared;
}

// Overwrites m_at without freeing it, so an assignment has to call release first; the same holds
// for steal.
void SharedText::own(const QString &text)
{
    if (text.isEmpty())
        return;
    m_at = reinterpret_cast<std::uintptr_t>(new QString(text)) | ownedBit;
}

void SharedText::steal(SharedText &other)
{
    m_at = other.m_at;
    // Clearing the source leaves a single owner, so the text is not deleted twice.
    other.m_at = 0;
}

void SharedText::release()
{
    if (m_at & ownedBit)
        delete reinterpret_cast<QString *>(m_at & ~ownedBit);
    m_at = 0;
}

SharedTexts::SharedTexts(std::shared_ptr<LoadArena> arena)
    : m_arena(std::move(arena))
{
}

SharedText SharedTexts::share(const QString &text)
{
    if (text.isEmpty())
        return SharedText();
    if (m_last && *m_last == text) // runs of one text (the entries of a group) are common
        return again(m_last);
    if (const auto known = m_kept.constFind(text); known != m_kept.cend()) {
        m_last = *known;
        return again(m_last);
    }
    // A full table takes no new texts, which bounds its size; those already kept are still shared.
    if (m_kept.size() >= mostShared)
        return SharedText(text);
    m_last = keep(text);
    m_kept.insert(text, m_last);
    return again(m_last);
}

const QString *SharedTexts::keep(const QString &text)
{
    return m_arena->keep(text);
}

} // namespace vesk
