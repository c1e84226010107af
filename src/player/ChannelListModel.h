#pragma once
// The rows of the player's channel list: every item of the player, in order, with the playing one
// marked. Rows are only read when the list view makes them.

#include "player/PlayItem.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace vesk
{

class ChannelListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The player makes its channel list.")

public:
    enum Role { numberRole = Qt::UserRole + 1, iconRole, nameRole, playingRole };

    ChannelListModel(const QList<PlayItem> &items, int current, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setCurrent(int current);

private:
    const QList<PlayItem> &m_items;
    int m_current;
};

} // namespace vesk
