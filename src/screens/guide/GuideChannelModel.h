#pragma once
// The guide's rows: one channel each, in the order of the live list the guide was opened from.

#include "models/LiveChannel.h"
#include "models/Shared.h"

#include <QAbstractListModel>

namespace vesk::ui
{

class GuideChannelModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { NameRole = Qt::UserRole + 1, NumberRole, IconRole, IdRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The same channels in the same order keep the rows (and the views' places) as they are; true when
    // the rows changed.
    bool setChannels(SharedList<LiveChannel> channels);
    const SharedList<LiveChannel> &channels() const { return m_channels; }

private:
    SharedList<LiveChannel> m_channels;
};

} // namespace vesk::ui
