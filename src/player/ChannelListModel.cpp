/*
 * Serves the player's items as a flat list whose "now" roles are worked out on each read. data()
 * asks the XMLTV guide first and turns to the short guide queue only for channels that guide does
 * not cover. The setters store the new value before emitting dataChanged, because a view may read
 * the rows back at once.
 */
#include "player/ChannelListModel.h"

namespace vesk
{

// The items are kept by reference, so the caller's list must outlive the model.
ChannelListModel::ChannelListModel(const QList<PlayItem> &items, int current, QObject *parent)
    : QAbstractListModel(parent)
    , m_items(items)
    , m_current(current)
{
}

int ChannelListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant ChannelListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PlayItem &item = m_items[index.row()];
    switch (role) {
    case numberRole: {
        // A channel without a number of its own shows its place in the list.
        const qint64 number = item.channel ? item.channel->number : 0;
        // A number of 0 in the fifth row shows as "5".
        return QString::number(number >= 1 ? number : index.row() + 1);
    }
    case iconRole:
        return item.channel ? item.channel->icon.toString() : QString();
    case nameRole:
    case Qt::DisplayRole:
        return item.channel ? item.channel->name.toString() : item.title;
    case playingRole:
        return index.row() == m_current;
    case nowTitleRole:
    case nowProgressRole: {
        if (!m_guide || !item.channel)
            return role == nowTitleRole ? QVariant(QString()) : QVariant(0.0);
        const qint64 id = item.channel->id;
        TvGuide::Slot slot;
        m_guide->nowFor(std::span(&id, 1), m_now, std::span(&slot, 1));
        // A covered channel with nothing on now stays with the XMLTV guide; a gap there does not
        // lead to a request.
        if (slot.isValid() || !m_shortGuides || m_guide->covers(id))
            return role == nowTitleRole ? QVariant(m_guide->title(slot)) : QVariant(slot.progress(m_now));
        // Reading the row is what asks for its short guide; until an entry is there the title is
        // empty and the progress 0. The callback in setShortGuides() has the row read again.
        m_shortGuides->ask(id);
        const std::optional<EpgEntry> entry = m_shortGuides->nowOf(id, QDateTime::fromSecsSinceEpoch(m_now));
        if (role == nowTitleRole)
            return entry ? entry->title : QString();
        const qint64 length = entry ? entry->start.secsTo(entry->end) : 0;
        // At 20:15 a programme from 20:00 to 21:00 gives 900 / 3600 = 0.25. The length test
        // prevents a division by zero.
        return length > 0 ? qBound(0.0, double(m_now - entry->start.toSecsSinceEpoch()) / double(length), 1.0) : 0.0;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> ChannelListModel::roleNames() const
{
    return { { numberRole, "number" }, { iconRole, "icon" }, { nameRole, "name" }, { playingRole, "playing" },
        { nowTitleRole, "nowTitle" }, { nowProgressRole, "nowProgress" } };
}

void ChannelListModel::setCurrent(int current)
{
    if (current == m_current)
        return;
    const int previous = m_current;
    m_current = current;
    for (int row : { previous, current }) {
        // Only the rows that lose and gain the mark are refreshed; an index outside the list, such
        // as -1, is skipped.
        if (row >= 0 && row < rowCount())
            emit dataChanged(index(row), index(row), { playingRole });
    }
}

void ChannelListModel::setShortGuides(ShortGuideQueue *queue)
{
    ShortGuideQueue::follow(m_shortGuides, queue, this, [this](qint64 id) {
        // The search goes on after a match, since several rows may hold the same channel.
        for (int row = 0; row < rowCount(); ++row) {
            if (m_items[row].channel && m_items[row].channel->id == id)
                emit dataChanged(index(row), index(row), { nowTitleRole, nowProgressRole });
        }
    });
}

void ChannelListModel::setGuide(std::shared_ptr<const TvGuide> guide, qint64 now)
{
    m_guide = std::move(guide);
    m_now = now;
    // An empty list has no first or last row to name in the signal.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), { nowTitleRole, nowProgressRole });
}

} // namespace vesk
