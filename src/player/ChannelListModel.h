#pragma once
// The rows of the player's channel list: every item of the player, in order, with the playing one
// marked and the programme on now from the XMLTV guide. Rows are only read when the list view makes
// them, so the guide is asked only for the rows on screen.

#include "guide/ShortGuideQueue.h"
#include "guide/TvGuide.h"
#include "player/PlayItem.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace vesk
{

class ChannelListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The player makes its channel list.")

public:
    enum Role {
        numberRole = Qt::UserRole + 1,
        iconRole,
        nameRole,
        playingRole,
        nowTitleRole, // the programme on now, empty without one
        nowProgressRole, // its elapsed share, 0 to 1
    };

    ChannelListModel(const QList<PlayItem> &items, int current, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setCurrent(int current);
    // The guide and the moment (seconds since the epoch) the now roles are read for; the rows the view
    // has read them again.
    void setGuide(std::shared_ptr<const TvGuide> guide, qint64 now);
    // Where the rows the guide does not cover ask the server's short guide, as they are drawn; may be null.
    void setShortGuides(ShortGuideQueue *queue);

private:
    const QList<PlayItem> &m_items;
    int m_current;
    std::shared_ptr<const TvGuide> m_guide;
    qint64 m_now = 0;
    QPointer<ShortGuideQueue> m_shortGuides;
};

} // namespace vesk
