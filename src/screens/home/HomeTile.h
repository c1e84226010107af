#pragma once
// What one catalogue tile of the home screen shows: the veil while its catalogue loads, the status
// strip and the count badge. HomeState keeps it up to date; the tile's QML only draws it.

#include "screens/home/HomeTexts.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

namespace vesk::ui
{

class HomeTile : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by HomeState")
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString badge READ badge NOTIFY changed)

public:
    // What the badge counts, for one and for any other number ("channel" and "channels").
    HomeTile(QString one, QString many, QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    QString status() const { return m_status; }
    QString badge() const { return m_badge; }

    void update(const home::CatalogueFacts &facts, qint64 nowMs);

signals:
    void changed();

private:
    QString m_one;
    QString m_many;
    bool m_loading = false;
    QString m_status;
    QString m_badge;
};

} // namespace vesk::ui
