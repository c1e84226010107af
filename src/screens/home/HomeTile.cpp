/*
 * Recomputes one tile's loading flag, status and badge from the facts and time it is given, and
 * emits the shared changed() only when one of them differs from what is stored.
 */
#include "screens/home/HomeTile.h"

namespace vesk::ui
{

HomeTile::HomeTile(QString one, QString many, QObject *parent)
    : QObject(parent)
    , m_one(std::move(one))
    , m_many(std::move(many))
{
}

void HomeTile::update(const home::CatalogueFacts &facts, qint64 nowMs)
{
    const QString status = home::tileStatus(facts, nowMs);
    const QString badge = home::badgeText(facts, m_one, m_many);
    if (facts.loading == m_loading && status == m_status && badge == m_badge)
        return;
    m_loading = facts.loading;
    m_status = status;
    m_badge = badge;
    emit changed();
}

} // namespace vesk::ui
