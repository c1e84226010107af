#pragma once
// The state of the home screen: the date line, the greeting and the three catalogue tiles, brought up
// to date on every change of the AppState and every 30 seconds; the loading of the three catalogues
// (live channels, then movies, then series, each waited for) once the screen's first frame is out;
// and the one place that opens the screen behind each tile and header icon.

#include "base/state/ViewModel.h"
#include "screens/home/HomeTile.h"

#include <QDateTime>
#include <QObject>
#include <QQuickItem>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>
#include <QtQmlIntegration>
#include <array>
#include <chrono>
#include <functional>

namespace vesk::ui
{

class HomeState : public vesk::ui::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString dateLine READ dateLine NOTIFY textsChanged)
    Q_PROPERTY(QString greeting READ greeting NOTIFY textsChanged)
    Q_PROPERTY(vesk::ui::HomeTile *live READ live CONSTANT)
    Q_PROPERTY(vesk::ui::HomeTile *movies READ movies CONSTANT)
    Q_PROPERTY(vesk::ui::HomeTile *series READ series CONSTANT)

public:
    // What the tiles and header icons open.
    enum Destination { LiveTv, Movies, Series, Favorites, Search, Settings, Guide };
    Q_ENUM(Destination)

    // A screen to open: the address of its QML file and the properties to set on it.
    struct Route {
        QUrl page;
        QVariantMap properties;
    };

    using Clock = std::function<QDateTime()>;

    explicit HomeState(QObject *parent = nullptr);

    QString dateLine() const { return m_dateLine; }
    QString greeting() const { return m_greeting; }
    HomeTile *live() const { return m_tiles.at(Kind::Live); }
    HomeTile *movies() const { return m_tiles.at(Kind::Movies); }
    HomeTile *series() const { return m_tiles.at(Kind::Series); }

    // For tests: the local clock, and the period of the redraw (30 seconds).
    void setClock(Clock clock);
    void setRefreshInterval(std::chrono::milliseconds interval);

    // Loads the three catalogues once `screen`'s window has drawn its next frame, so the screen shows
    // at once. Only the first call counts.
    Q_INVOKABLE void startAfterFirstFrame(QQuickItem *screen);
    // Loads live channels, then movies, then series, each after the one before has finished; with
    // force, loaded catalogues are loaded again (catalogues already loading are left alone).
    Q_INVOKABLE void loadAll(bool force);
    // Reads the state and the clock again.
    Q_INVOKABLE void refresh() override;
    // Opens the screen of `destination` above the home; nothing while that screen does not exist.
    Q_INVOKABLE void open(Destination destination);
    static Route routeTo(Destination destination);

signals:
    void textsChanged();

private:
    Clock m_clock;
    QTimer m_refreshTimer;
    bool m_started = false;
    QString m_dateLine;
    QString m_greeting;
    // By kind.
    std::array<HomeTile *, 3> m_tiles;
};

} // namespace vesk::ui
