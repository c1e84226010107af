/*
 * Serves catalogue items to a grid view through a list of catalogue positions, m_rows, and reads
 * each value from the catalogue only when data() is asked. show() takes the reset path for another
 * catalogue and refill() for the one already shown, while update() moves between two ascending
 * lists row by row. The programme on now comes from the guide first and from the short guide queue
 * for channels the guide does not cover; a minute timer announces those roles again. m_ascending
 * must describe m_rows truthfully, because rowsOf() relies on it for its binary search.
 */
#include "screens/list/ListGridModel.h"

#include "screens/list/ListTexts.h"

#include <QDateTime>
#include <algorithm>

namespace vesk::ui
{

// Both marks start as functions that answer false, since data() calls them unchecked and calling
// an empty std::function throws.
ListGridModel::ListGridModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_favourite([](qint64) { return false; })
    , m_resume([](qint64) { return false; })
    , m_minute(new QTimer(this))
{
    m_minute->setInterval(std::chrono::minutes(1));
    connect(m_minute, &QTimer::timeout, this, &ListGridModel::nowChanged);
}

void ListGridModel::setGuide(std::shared_ptr<const TvGuide> guide)
{
    if (guide == m_guide)
        return;
    m_guide = std::move(guide);
    // The timer is needed only while some source can supply programmes: a guide that covers at
    // least one channel, or a short guide queue.
    if ((m_guide && m_guide->coveredChannels() > 0) || m_shortGuides)
        m_minute->start();
    else
        m_minute->stop();
    nowChanged();
}

void ListGridModel::nowChanged()
{
    // The row check comes first because an empty model has no last row to name in the range.
    if (!m_rows.isEmpty() && m_catalogue && m_catalogue->kind() == Kind::Live)
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), { NowTitleRole, NowProgressRole });
}

void ListGridModel::setShortGuides(ShortGuideQueue *queue)
{
    // The callback turns an id into rows at the time it runs, so it stays right after the filter
    // or entry has changed; an id that is not shown announces nothing.
    const bool changed = ShortGuideQueue::follow(m_shortGuides, queue, this, [this](qint64 id) {
        for (const int row : rowsOf(id))
            emit dataChanged(index(row), index(row), { NowTitleRole, NowProgressRole });
    });
    if (changed && queue)
        m_minute->start();
}

// Asked while the card is drawn, so only the cards on screen ask.
std::optional<EpgEntry> ListGridModel::shortNowAt(int position) const
{
    const qint64 id = m_catalogue->idAt(position);
    // A channel the guide covers never asks the queue, even when the guide has no programme for
    // this moment; its card then stays without one.
    if (!m_shortGuides || m_catalogue->kind() != Kind::Live || (m_guide && m_guide->covers(id)))
        return std::nullopt;
    m_shortGuides->ask(id);
    return m_shortGuides->nowOf(id, QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch()));
}

TvGuide::Slot ListGridModel::slotAt(int position) const
{
    TvGuide::Slot slot;
    if (!m_guide || m_catalogue->kind() != Kind::Live)
        return slot;
    const qint64 id = m_catalogue->idAt(position);
    m_guide->nowFor(std::span(&id, 1), QDateTime::currentSecsSinceEpoch(), std::span(&slot, 1));
    return slot;
}

void ListGridModel::setMarks(Mark favourite, Mark resume)
{
    m_favourite = std::move(favourite);
    m_resume = std::move(resume);
}

void ListGridModel::show(std::shared_ptr<const DerivedCatalogue> catalogue, QList<int> rows, bool ascending)
{
    m_ascending = ascending;
    // A null catalogue fails this test even when none is shown yet, and so goes through the reset
    // below.
    if (catalogue && catalogue == m_catalogue) {
        refill(std::move(rows));
        return;
    }
    beginResetModel();
    m_catalogue = std::move(catalogue);
    m_rows = std::move(rows);
    endResetModel();
}

void ListGridModel::refill(QList<int> rows)
{
    // A reset would make the view destroy and build every card, a stall at each keystroke of the
    // filter; changing the tail and the data of the rest keeps the cards. The rows that stay keep
    // their items while the tail goes or comes, and take the new ones after, each change told apart.
    const int before = int(m_rows.size());
    const int after = int(rows.size());
    // Going from 5 rows to 3 removes rows 3 and 4 and then announces 0 to 2 as changed; going from
    // 3 to 5 inserts rows 3 and 4, already holding their new items, and then announces 0 to 2.
    if (after < before) {
        beginRemoveRows({}, after, before - 1);
        m_rows.resize(after);
        endRemoveRows();
    } else if (after > before) {
        beginInsertRows({}, before, after - 1);
        m_rows.append(rows.mid(before));
        endInsertRows();
    }
    // The row count already matches here, so replacing the whole list needs only dataChanged for
    // the rows that were kept.
    m_rows = std::move(rows);
    if (const int kept = std::min(before, after); kept > 0)
        emit dataChanged(index(0), index(kept - 1));
    emit refilled();
}

void ListGridModel::update(const QList<int> &rows)
{
    // Both lists are in catalogue order: one walk finds what left and what came.
    const QList<int> old = m_rows;
    // The index row counts in m_rows as changed so far, o in the copy of the old rows and n in the
    // new ones. From 2, 5, 9 to 2, 7, 9: 2 stays, 5 is removed at row 1, 7 is inserted at row 1,
    // and 9 stays. A removal leaves row alone because the next item slides into its place.
    int row = 0;
    qsizetype o = 0;
    qsizetype n = 0;
    while (o < old.size() || n < rows.size()) {
        if (n == rows.size() || (o < old.size() && old.at(o) < rows.at(n))) {
            beginRemoveRows({}, row, row);
            m_rows.remove(row);
            endRemoveRows();
            ++o;
        } else if (o == old.size() || rows.at(n) < old.at(o)) {
            beginInsertRows({}, row, row);
            m_rows.insert(row, rows.at(n));
            endInsertRows();
            ++row;
            ++n;
        } else {
            ++row;
            ++o;
            ++n;
        }
    }
}

QList<int> ListGridModel::rowsOf(qint64 id) const
{
    QList<int> found;
    if (!m_catalogue)
        return found;
    // Rows in another order, such as newest first, cannot be searched by halves, so each one is
    // compared.
    if (!m_ascending) {
        for (int row = 0; row < m_rows.size(); ++row) {
            if (m_catalogue->idAt(m_rows.at(row)) == id)
                found.append(row);
        }
        return found;
    }
    for (int position : m_catalogue->positionsOf(id)) {
        const auto at = std::lower_bound(m_rows.cbegin(), m_rows.cend(), position);
        // lower_bound gives the next larger position when the filter has hidden this one, so the
        // match has to be confirmed.
        if (at != m_rows.cend() && *at == position)
            found.append(int(at - m_rows.cbegin()));
    }
    return found;
}

void ListGridModel::favouritesChanged(const QList<qint64> &ids)
{
    for (qint64 id : ids) {
        for (int row : rowsOf(id))
            emit dataChanged(index(row), index(row), { FavoriteRole });
    }
}

void ListGridModel::resumeChanged()
{
    // Which resume positions changed is not known here, so the role is announced for the whole
    // list.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), { ResumeRole });
}

int ListGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ListGridModel::data(const QModelIndex &index, int role) const
{
    if (!m_catalogue || !index.isValid() || index.row() >= m_rows.size())
        return {};
    const int position = m_rows.at(index.row());
    switch (role) {
    // The name is also the row's text for generic readers (accessibility, the model tester).
    case Qt::DisplayRole:
    case NameRole:
        return m_catalogue->nameAt(position);
    case ImageRole:
        return m_catalogue->imageAt(position);
    case CaptionRole:
        return list::channelName(m_catalogue->nameAt(position));
    case NumberRole:
        return list::channelNumber(m_catalogue->numberAt(position));
    case RatingRole:
        return list::ratingText(m_catalogue->ratingAt(position));
    case FavoriteRole:
        return m_favourite(m_catalogue->idAt(position));
    case ResumeRole:
        // The kind is tested first, so the id of a channel or a series is never looked up among
        // the movies' resume positions.
        return m_catalogue->kind() == Kind::Movies && m_resume(m_catalogue->idAt(position));
    case NowTitleRole: {
        if (const TvGuide::Slot slot = slotAt(position); slot.isValid())
            return m_guide->title(slot);
        const std::optional<EpgEntry> entry = shortNowAt(position);
        return entry ? entry->title : QString();
    }
    case NowProgressRole: {
        if (const TvGuide::Slot slot = slotAt(position); slot.isValid())
            return slot.progress(QDateTime::currentSecsSinceEpoch());
        const std::optional<EpgEntry> entry = shortNowAt(position);
        // A programme from 18:00 to 19:00 has a length of 3600 seconds, so at 18:15 the share is
        // 900 / 3600 = 0.25. A length of zero or less gives 0 instead of a division, and the
        // bounds hold the share within 0 to 1 when the clock is outside the programme.
        const qint64 length = entry ? entry->start.secsTo(entry->end) : 0;
        return length > 0 ? qBound(0.0,
                   double(QDateTime::currentSecsSinceEpoch() - entry->start.toSecsSinceEpoch()) / double(length), 1.0)
                          : 0.0;
    }
    case IdRole:
        return m_catalogue->idAt(position);
    default:
        return {};
    }
}

QHash<int, QByteArray> ListGridModel::roleNames() const
{
    return {
        { NameRole, "name" },
        { ImageRole, "image" },
        { CaptionRole, "caption" },
        { NumberRole, "number" },
        { RatingRole, "rating" },
        { FavoriteRole, "favorite" },
        { ResumeRole, "resume" },
        { NowTitleRole, "nowTitle" },
        { NowProgressRole, "nowProgress" },
        { IdRole, "itemId" },
    };
}

} // namespace vesk::ui
