/*
 * Brings the blocks of one guide row up to date with as few model changes as possible.
 * GuideRowBlocks fetches the row's blocks from the guide state whenever the state, the row or the
 * clock changes, and hands them to show. If old and new blocks have a programme in common, show
 * merges the two lists; otherwise refill overwrites the rows by position. The merge walks both
 * lists once, so it relies on blocks that rise in the order identity gives.
 */
#include "screens/guide/GuideBlockModel.h"

#include "screens/guide/GuideScreenState.h"

#include <algorithm>
#include <tuple>

namespace vesk::ui
{

namespace
{

// Blocks are the same programme when they have its times; "No information" stays the same block as the
// window moves.
auto identity(const GuideBlockView &block)
{
    // Tuples compare by start, then stop, then the flag, which yields both the equality and the
    // order used below. The flag keeps a "No information" block from ever equalling a programme.
    return block.noInformation ? std::tuple(qint64(0), qint64(0), true) : std::tuple(block.start, block.stop, false);
}

} // namespace

void GuideRowBlocks::setState(GuideScreenState *state)
{
    if (state == m_state)
        return;
    // Without this the former state would go on triggering refresh. A state already destroyed
    // reads as null here, and Qt has dropped its connections.
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = state;
    // The clock's notice comes with every change of the window as well.
    if (m_state)
        connect(m_state, &GuideScreenState::nowChanged, this, &GuideRowBlocks::refresh);
    refresh();
    emit stateChanged();
}

void GuideRowBlocks::setRow(int row)
{
    if (row == m_row)
        return;
    // Stored before refresh, which reads m_row; rowChanged comes last, when the model already
    // holds the new row's blocks.
    m_row = row;
    refresh();
    emit rowChanged();
}

void GuideRowBlocks::refresh()
{
    // Without a state the list is empty, so show ends in refill, which removes every row.
    m_model.show(m_state ? m_state->blocksOf(m_row) : QList<GuideBlockView>());
}

bool GuideBlockModel::sharesAProgramme(const QList<GuideBlockView> &blocks) const
{
    qsizetype a = 0;
    qsizetype b = 0;
    while (a < m_blocks.size() && b < blocks.size()) {
        const auto shown = identity(m_blocks.at(a));
        const auto coming = identity(blocks.at(b));
        if (shown == coming)
            return true;
        // The earlier block can have no match further on in the other list, so its side advances.
        // Shown 10-11, 11-12 against coming 11-12, 12-13: the first shown block is skipped, then
        // 11-12 matches.
        shown < coming ? ++a : ++b;
    }
    return false;
}

void GuideBlockModel::show(const QList<GuideBlockView> &blocks)
{
    if (!sharesAProgramme(blocks)) {
        refill(blocks);
        return;
    }
    // Rows before `at` already equal the new blocks handled so far. Shown 10-11, 11-12 and coming
    // 11-12, 12-13: row 0 is removed, 11-12 moves up to row 0 and is kept, and 12-13 is inserted
    // as row 1.
    qsizetype at = 0;
    for (const GuideBlockView &block : blocks) {
        // Shown blocks before this one have left the window.
        qsizetype gone = at;
        while (gone < m_blocks.size() && identity(m_blocks.at(gone)) < identity(block))
            ++gone;
        if (gone > at) {
            // The last row is inclusive: with at = 0 and gone = 2, rows 0 and 1 go.
            beginRemoveRows({}, int(at), int(gone - 1));
            m_blocks.remove(at, gone - at);
            endRemoveRows();
        }
        if (at < m_blocks.size() && identity(m_blocks.at(at)) == identity(block)) {
            // Same programme, but its position, width or past state may differ; an identical block
            // sends no signal.
            if (!(m_blocks.at(at) == block)) {
                m_blocks[at] = block;
                emit dataChanged(index(int(at)), index(int(at)));
            }
        } else {
            beginInsertRows({}, int(at), int(at));
            m_blocks.insert(at, block);
            endInsertRows();
        }
        ++at;
    }
    // What remains lies after the last new block, so it has left the window.
    if (at < m_blocks.size()) {
        beginRemoveRows({}, int(at), int(m_blocks.size() - 1));
        m_blocks.remove(at, m_blocks.size() - at);
        endRemoveRows();
    }
}

void GuideBlockModel::refill(const QList<GuideBlockView> &blocks)
{
    // Rows both lists have are overwritten in place, and only the difference in length is inserted
    // or removed. With 5 shown and 3 coming, rows 0 to 2 are rewritten and rows 3 to 4 removed.
    const qsizetype kept = std::min(m_blocks.size(), blocks.size());
    for (qsizetype at = 0; at < kept; ++at) {
        if (!(m_blocks.at(at) == blocks.at(at))) {
            m_blocks[at] = blocks.at(at);
            emit dataChanged(index(int(at)), index(int(at)));
        }
    }
    if (blocks.size() > kept) {
        beginInsertRows({}, int(kept), int(blocks.size() - 1));
        m_blocks.append(blocks.mid(kept));
        endInsertRows();
    } else if (m_blocks.size() > kept) {
        beginRemoveRows({}, int(kept), int(m_blocks.size() - 1));
        m_blocks.resize(kept);
        endRemoveRows();
    }
}

int GuideBlockModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_blocks.size());
}

QVariant GuideBlockModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const GuideBlockView &block = m_blocks.at(index.row());
    switch (role) {
    case StartRole:
        return block.start;
    case StopRole:
        return block.stop;
    case BlockXRole:
        return block.x;
    case BlockWidthRole:
        return block.width;
    case TitleRole:
        return block.title;
    case TimesRole:
        return block.times;
    case NoInformationRole:
        return block.noInformation;
    case PastRole:
        return block.past;
    case ArchivedRole:
        return block.archived;
    default:
        return {};
    }
}

QHash<int, QByteArray> GuideBlockModel::roleNames() const
{
    return { { StartRole, "start" }, { StopRole, "stop" }, { BlockXRole, "blockX" }, { BlockWidthRole, "blockWidth" },
        { TitleRole, "title" }, { TimesRole, "times" }, { NoInformationRole, "noInformation" }, { PastRole, "past" },
        { ArchivedRole, "archived" } };
}

} // namespace vesk::ui
