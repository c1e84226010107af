#pragma once
// The episode rows of the chosen season: heading ("Episode 3  ·  resume at 12:05"), title, plot, still
// picture, duration and whether a resume bar shows. A new season replaces the rows; new resume
// positions change the rows in place, so the row that holds the keyboard focus keeps it.

#include "models/Episode.h"
#include "state/ResumeMap.h"

#include <QAbstractListModel>
#include <QtQmlIntegration>

namespace vesk::ui
{

class EpisodeListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by SeriesDetailsState")

public:
    enum Role { HeadingRole = Qt::UserRole + 1, TitleRole, PlotRole, ImageRole, DurationRole, ResumedRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // `fallbackTitle` stands for an episode without a title of its own (the series' name).
    void setEpisodes(const SharedList<Episode> &episodes, const QString &fallbackTitle, const ResumeMap &resume);
    void updateResume(const ResumeMap &resume);

private:
    SharedList<Episode> m_episodes;
    QString m_fallbackTitle;
    // Stored position of each row, in whole seconds.
    QList<qint64> m_stored;
};

} // namespace vesk::ui
