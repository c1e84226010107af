#include "search/LowerNames.h"

namespace vesk
{

LowerNames::LowerNames(const QList<QString> &names)
{
    qsizetype total = 0;
    for (const QString &name : names)
        total += name.size();
    m_text.reserve(total);
    m_starts.reserve(names.size());
    for (const QString &name : names) {
        m_starts.append(m_text.size());
        // Lower case may change a name's length (a few letters become two), so each name is
        // converted on its own.
        m_text.append(name.toLower());
    }
}

QStringView LowerNames::name(qsizetype index) const
{
    const qsizetype start = m_starts.at(index);
    const qsizetype end = index + 1 < m_starts.size() ? m_starts.at(index + 1) : m_text.size();
    return QStringView(m_text).sliced(start, end - start);
}

bool LowerNames::contains(qsizetype index, QStringView lowerNeedle) const
{
    return name(index).contains(lowerNeedle);
}

} // namespace vesk
