/*
 * Serves the guide's channels as rows and avoids needless resets. setChannels compares the ids in
 * order: an equal sequence keeps the rows, while a different one resets the model, and the return
 * value tells the caller which happened.
 */
#include "screens/guide/GuideChannelModel.h"

namespace vesk::ui
{

int GuideChannelModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_channels.size());
}

QVariant GuideChannelModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LiveChannel &channel = *m_channels.at(index.row());
    switch (role) {
    case NameRole:
        return channel.name.toString();
    case NumberRole:
        // A number of 0 or less gives an empty text.
        return channel.number > 0 ? QString::number(channel.number) : QString();
    case IconRole:
        return channel.icon.toString();
    case IdRole:
        return channel.id;
    default:
        return {};
    }
}

QHash<int, QByteArray> GuideChannelModel::roleNames() const
{
    return { { NameRole, "name" }, { NumberRole, "number" }, { IconRole, "icon" }, { IdRole, "channelId" } };
}

bool GuideChannelModel::setChannels(SharedList<LiveChannel> channels)
{
    // The sizes are compared first because std::equal takes no end for the second list and would
    // read past it if that were shorter.
    const bool same = channels.size() == m_channels.size()
        && std::equal(channels.cbegin(), channels.cend(), m_channels.cbegin(),
            [](const auto &a, const auto &b) { return a->id == b->id; });
    if (same) {
        // The new records are still taken over, so later calls of data read from them.
        m_channels = std::move(channels);
        return false;
    }
    beginResetModel();
    m_channels = std::move(channels);
    endResetModel();
    return true;
}

} // namespace vesk::ui
