/*
 * Pairs the episodes of one season with their stored resume positions and serves both as list
 * rows. setEpisodes replaces everything within one model reset; updateResume later rewrites only
 * the positions and signals the rows that differ. The two lists run in parallel: a row number
 * indexes both, so they must keep the same length and order.
 */
#include "screens/details/EpisodeListModel.h"

#include "player/PlayItems.h"
#include "screens/details/DetailsTexts.h"

namespace vesk::ui
{

int EpisodeListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_episodes.size());
}

QVariant EpisodeListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Episode &episode = *m_episodes.at(index.row());
    const qint64 stored = m_stored.at(index.row());
    switch (role) {
    case HeadingRole:
        return details::episodeHeading(episode.episodeNum, stored);
    case Qt::DisplayRole:
    case TitleRole:
        return episode.title.isEmpty() ? m_fallbackTitle : episode.title;
    case PlotRole:
        return episode.plot;
    case ImageRole:
        return episode.image;
    case DurationRole:
        return episode.duration;
    case ResumedRole:
        return stored > 0;
    default:
        return {};
    }
}

QHash<int, QByteArray> EpisodeListModel::roleNames() const
{
    return { { HeadingRole, "heading" }, { TitleRole, "title" }, { PlotRole, "plot" }, { ImageRole, "image" },
        { DurationRole, "duration" }, { ResumedRole, "resumed" } };
}

void EpisodeListModel::setEpisodes(
    const SharedList<Episode> &episodes, const QString &fallbackTitle, const ResumeMap &resume)
{
    // Views read the rows again when the reset ends, so episodes, fallback title and positions
    // must all be in place before endResetModel.
    beginResetModel();
    m_episodes = episodes;
    m_fallbackTitle = fallbackTitle;
    m_stored.clear();
    for (const Shared<Episode> &episode : episodes)
        m_stored.append(resume.value(episodeResumeKey(episode->id)));
    endResetModel();
}

void EpisodeListModel::updateResume(const ResumeMap &resume)
{
    for (qsizetype row = 0; row < m_episodes.size(); ++row) {
        const qint64 stored = resume.value(episodeResumeKey(m_episodes.at(row)->id));
        if (stored == m_stored.at(row))
            continue;
        m_stored[row] = stored;
        const QModelIndex changed = index(int(row));
        // Only these two roles depend on the position, so views need not read title, plot or image
        // again.
        emit dataChanged(changed, changed, { HeadingRole, ResumedRole });
    }
}

} // namespace vesk::ui
