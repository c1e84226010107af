#pragma once
// The cards of a list screen's grid: one row per shown item, read from the catalogue when the view
// builds the card. Changes reach the view as small as they are: a favourite mark changes one card in
// place, a card that leaves the list is one removed row, and a new entry or filter fills the cards the
// view has again; only a new catalogue resets it. A channel's card shows the programme on now from the
// XMLTV guide, read with the card and read again each minute for the cards the view has.

#include "catalogue/DerivedCatalogue.h"
#include "guide/ShortGuideQueue.h"
#include "guide/TvGuide.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

namespace vesk::ui
{

class ListGridModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        ImageRole,
        CaptionRole, // channels: the name as styled text
        NumberRole, // channels: the number, empty when it is 0
        RatingRole, // movies and series: the badge text, empty without a badge
        FavoriteRole,
        ResumeRole, // movies: a stored resume position
        NowTitleRole, // channels: the programme on now, empty without one
        NowProgressRole, // channels: its elapsed share, 0 to 1
        IdRole, // the item's id, which the focus follows
    };

    using Mark = std::function<bool(qint64 id)>;

    explicit ListGridModel(QObject *parent = nullptr);

    // Where the marks come from: the favourite set and the resume positions of the kind.
    void setMarks(Mark favourite, Mark resume);

    // Shows `rows` (catalogue positions) of `catalogue`; `ascending` when they come in catalogue order.
    // Rows of the catalogue already shown replace the shown ones in place, so the view keeps its cards
    // and only fills them again; another catalogue resets the model.
    void show(std::shared_ptr<const DerivedCatalogue> catalogue, QList<int> rows, bool ascending);
    // Moves from the shown rows to `rows` of the same catalogue, both in catalogue order, by removing
    // and inserting single rows.
    void update(const QList<int> &rows);
    // The favourite mark of these ids changed.
    void favouritesChanged(const QList<qint64> &ids);
    // The resume marks may have changed (the user comes back from a movie).
    void resumeChanged();
    // The programme guide the channels' now roles come from; the cards shown read them again.
    void setGuide(std::shared_ptr<const TvGuide> guide);
    // Where the channels the guide does not cover ask the server's short guide; may be null.
    void setShortGuides(ShortGuideQueue *queue);

    const QList<int> &rows() const { return m_rows; }
    // The catalogue position of a row.
    int positionAt(int row) const { return m_rows.at(row); }
    // The rows showing an item with this id.
    QList<int> rowsOf(qint64 id) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    // show() replaced the rows in place: the view goes back to the first card, as after a reset.
    void refilled();

private:
    void refill(QList<int> rows);
    void nowChanged();
    TvGuide::Slot slotAt(int position) const;
    std::optional<EpgEntry> shortNowAt(int position) const;

    std::shared_ptr<const DerivedCatalogue> m_catalogue;
    QList<int> m_rows;
    bool m_ascending = true;
    Mark m_favourite;
    Mark m_resume;
    std::shared_ptr<const TvGuide> m_guide;
    QPointer<ShortGuideQueue> m_shortGuides;
    QTimer *m_minute;
};

} // namespace vesk::ui
