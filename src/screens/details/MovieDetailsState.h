#pragma once
// The state of a movie's details screen: the movie's facts, its details once the TV service has sent
// them, the stored resume position and the favourite mark, read again on every change of the AppState
// and whenever a page above closes (the player stores positions without announcing them). Plays the
// movie from where it stopped or from its beginning.

#include "base/state/ViewModel.h"
#include "models/Movie.h"
#include "models/MovieInfo.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQmlIntegration>
#include <optional>

namespace vesk::ui
{

class MovieDetailsState : public vesk::ui::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // A vesk::Shared<vesk::Movie>.
    Q_PROPERTY(QVariant movie READ movie WRITE setMovie NOTIFY movieChanged)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString poster READ poster NOTIFY changed)
    Q_PROPERTY(QString backdrop READ backdrop NOTIFY changed)
    Q_PROPERTY(QStringList chips READ chips NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString plot READ plot NOTIFY changed)
    Q_PROPERTY(QString director READ director NOTIFY changed)
    Q_PROPERTY(QString cast READ cast NOTIFY changed)
    Q_PROPERTY(QString playLabel READ playLabel NOTIFY changed)
    Q_PROPERTY(bool canPlayFromStart READ canPlayFromStart NOTIFY changed)
    Q_PROPERTY(QString favoriteLabel READ favoriteLabel NOTIFY changed)
    Q_PROPERTY(QString favoriteIcon READ favoriteIcon NOTIFY changed)

public:
    explicit MovieDetailsState(QObject *parent = nullptr);

    QVariant movie() const { return QVariant::fromValue(m_movie); }
    void setMovie(const QVariant &movie);

    QString title() const;
    QString poster() const;
    QString backdrop() const;
    QStringList chips() const;
    bool loading() const { return m_loading; }
    QString plot() const { return m_info ? m_info->plot : QString(); }
    QString director() const { return m_info ? m_info->director : QString(); }
    QString cast() const { return m_info ? m_info->cast : QString(); }
    QString playLabel() const;
    bool canPlayFromStart() const { return m_stored >= 1; }
    QString favoriteLabel() const;
    QString favoriteIcon() const;

    // Asks the TV service for the movie's details; only the first call counts.
    Q_INVOKABLE void load();
    // Reads the stored position and the favourite mark again.
    Q_INVOKABLE void refresh() override;
    // "Play" / "Resume": from the stored position; "Play from start": from the beginning.
    Q_INVOKABLE void play();
    Q_INVOKABLE void playFromStart();
    Q_INVOKABLE void toggleFavorite();

signals:
    void movieChanged();
    void changed();

private:
    QCoro::Task<> _loadInfo(std::shared_ptr<ContentSource> source, qint64 movieId);
    void _play(bool fromStart);

    Shared<Movie> m_movie;
    std::optional<MovieInfo> m_info;
    bool m_started = false;
    bool m_loading = true;
    qint64 m_stored = 0;
    bool m_favorite = false;
};

} // namespace vesk::ui
