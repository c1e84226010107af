#pragma once
// One row of the favourites and search screens: the channels, movies or series it shows, as the model
// of its strip of cards, and the way each card opens.

#include "catalogue/CatalogueItems.h"
#include "state/AppState.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQmlIntegration>

namespace vesk::ui
{

class BrowseRowModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Rows are made by the favourites and search states.")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString icon READ icon CONSTANT)
    Q_PROPERTY(bool live READ isLive CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // IdRole: the item's id, which the focus follows.
    enum Role { NameRole = Qt::UserRole + 1, ImageRole, IdRole };

    BrowseRowModel(Kind kind, QObject *parent = nullptr);

    QString title() const;
    QString icon() const;
    bool isLive() const { return m_kind == Kind::Live; }
    int count() const { return int(sizeOf(m_items)); }

    // What the row shows, items of its kind; an unchanged list leaves the cards (and the focus on
    // them) in place.
    void setAppState(AppState *state) { m_appState = state; }
    void show(const CatalogueItems &items);
    const CatalogueItems &items() const { return m_items; }

    // A channel starts the player with the whole row as its channel list; a movie or a series opens
    // its details screen.
    Q_INVOKABLE void open(int index) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    Kind m_kind;
    QPointer<AppState> m_appState;
    CatalogueItems m_items;
};

} // namespace vesk::ui
