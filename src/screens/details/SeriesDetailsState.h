#pragma once
// The state of a series' details screen: the series' facts, its seasons once the TV service has sent
// them (or the failure, with a retry), the chosen season and its episode rows, the favourite mark and
// the stored resume positions, read again on every change of the AppState and whenever a page above
// closes. Plays the chosen season from any of its episodes; the player goes on from one to the next.

#include "base/state/ViewModel.h"
#include "models/Series.h"
#include "screens/details/EpisodeListModel.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQmlIntegration>
#include <optional>

namespace vesk::ui
{

class SeriesDetailsState : public vesk::ui::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // A vesk::Shared<vesk::Series>.
    Q_PROPERTY(QVariant series READ series WRITE setSeries NOTIFY seriesChanged)
    Q_PROPERTY(QString title READ title NOTIFY seriesChanged)
    Q_PROPERTY(QString cover READ cover NOTIFY seriesChanged)
    Q_PROPERTY(QString plot READ plot NOTIFY seriesChanged)
    Q_PROPERTY(QStringList chips READ chips NOTIFY changed)
    Q_PROPERTY(QString favoriteLabel READ favoriteLabel NOTIFY changed)
    Q_PROPERTY(QString favoriteIcon READ favoriteIcon NOTIFY changed)
    Q_PROPERTY(QString playLabel READ playLabel NOTIFY changed)
    Q_PROPERTY(bool canPlay READ canPlay NOTIFY changed)
    // The episode area: a failure (with "Try again"), the spinner, "No episodes yet." or the rows.
    Q_PROPERTY(QString loadError READ loadError NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    // The seasons in order, each a map of its "number" and its chip's "label"; they change only with a
    // new answer, so the chips stay in place.
    Q_PROPERTY(QVariantList seasons READ seasons NOTIFY seasonsChanged)
    Q_PROPERTY(bool showSeasonChips READ showSeasonChips NOTIFY seasonsChanged)
    Q_PROPERTY(qint64 selectedSeason READ selectedSeason NOTIFY changed)
    Q_PROPERTY(vesk::ui::EpisodeListModel *episodes READ episodes CONSTANT)

public:
    explicit SeriesDetailsState(QObject *parent = nullptr);

    QVariant series() const { return QVariant::fromValue(m_series); }
    void setSeries(const QVariant &series);

    QString title() const;
    QString cover() const;
    QString plot() const;
    QStringList chips() const;
    QString favoriteLabel() const;
    QString favoriteIcon() const;
    QString playLabel() const;
    bool canPlay() const { return !_episodes().isEmpty(); }
    QString loadError() const { return m_loadError.value_or(QString()); }
    bool failed() const { return m_loadError.has_value(); }
    bool loading() const { return !m_loadError && !m_seasons; }
    bool empty() const { return !m_loadError && m_seasons && m_seasons->isEmpty(); }
    QVariantList seasons() const;
    bool showSeasonChips() const { return m_seasons && m_seasons->size() > 1; }
    qint64 selectedSeason() const { return m_season.value_or(0); }
    EpisodeListModel *episodes() const { return m_episodes; }

    // Asks the TV service for the episodes; only the first call counts ("Try again" is retry()).
    Q_INVOKABLE void load();
    Q_INVOKABLE void retry();
    // Reads the stored positions and the favourite mark again.
    Q_INVOKABLE void refresh() override;
    Q_INVOKABLE void selectSeason(qint64 season);
    // Plays the chosen season from its episode at `index`; play() from its first.
    Q_INVOKABLE void playEpisode(int index);
    Q_INVOKABLE void play();
    Q_INVOKABLE void toggleFavorite();

signals:
    void seriesChanged();
    void seasonsChanged();
    void changed();

private:
    void _load();
    QCoro::Task<> _request(std::shared_ptr<ContentSource> source, qint64 seriesId, quint64 generation);
    SharedList<Episode> _episodes() const;
    void _showSeason();

    Shared<Series> m_series;
    bool m_started = false;
    // Each request counts; an answer to an earlier one is dropped.
    quint64 m_generation = 0;
    std::optional<Seasons> m_seasons;
    std::optional<qint64> m_season;
    std::optional<QString> m_loadError;
    bool m_favorite = false;
    EpisodeListModel *m_episodes;
};

} // namespace vesk::ui
