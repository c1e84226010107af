#pragma once
// The blocks of one row of the guide, as the row's items show them. When the window of time moves, a
// programme still in it keeps its place in the model (and so its item, with its laid-out texts): only
// the blocks that come in are made and those that leave ended, and of the rest only what changed (its
// place, what is past) is drawn again. A row that shows another channel fills the items it has.

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration>

Q_MOC_INCLUDE("screens/guide/GuideScreenState.h")

namespace vesk::ui
{

class GuideScreenState;

// One block of a row, as it is drawn.
struct GuideBlockView {
    qint64 start = 0; // the programme's own times, or the window's for "No information"
    qint64 stop = 0;
    double x = 0; // from the window's left edge, in pixels
    double width = 0;
    QString title; // after a "‹ " when the programme began before the window
    QString times;
    bool noInformation = false;
    bool past = false;
    bool archived = false; // past, and in the channel's archive: it plays from its start

    bool operator==(const GuideBlockView &) const = default;
};

class GuideBlockModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        StartRole = Qt::UserRole + 1,
        StopRole,
        BlockXRole,
        BlockWidthRole,
        TitleRole,
        TimesRole,
        NoInformationRole,
        PastRole,
        ArchivedRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Shows `blocks` (in order of time): a block of the same programme as one shown (the same start and
    // stop) keeps its row and has its changes signalled; the others are inserted and removed. When none
    // is the same (the row shows another channel, another day), the rows are filled again in place.
    void show(const QList<GuideBlockView> &blocks);
    const QList<GuideBlockView> &blocks() const { return m_blocks; }

private:
    bool sharesAProgramme(const QList<GuideBlockView> &blocks) const;
    void refill(const QList<GuideBlockView> &blocks);

    QList<GuideBlockView> m_blocks;
};

// A row's item follows its row's blocks through this: the guide's state and the row it shows, the
// model of its blocks kept up to date as the window, the guide or the row changes.
class GuideRowBlocks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vesk::ui::GuideScreenState *state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(int row READ row WRITE setRow NOTIFY rowChanged)
    Q_PROPERTY(QAbstractItemModel *model READ model CONSTANT)

public:
    using QObject::QObject;

    GuideScreenState *state() const { return m_state; }
    void setState(GuideScreenState *state);
    int row() const { return m_row; }
    void setRow(int row);
    QAbstractItemModel *model() { return &m_model; }

signals:
    void stateChanged();
    void rowChanged();

private:
    void refresh();

    QPointer<GuideScreenState> m_state;
    int m_row = -1;
    GuideBlockModel m_model;
};

} // namespace vesk::ui
