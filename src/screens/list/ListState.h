#pragma once
// The state of a list screen: which catalogue it shows, the selected sidebar entry and the name filter,
// the sidebar and the grid (both built lazily by the view), the texts around them, and what opening an
// item and marking a favourite do. It asks the AppState's catalogues for its kind, shows what each load
// derived once, and on every change touches only what the change concerns.

#include "base/state/ViewModel.h"
#include "catalogue/DerivedCatalogue.h"
#include "catalogue/Kind.h"
#include "screens/list/ListGridModel.h"
#include "screens/list/ListSidebarModel.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQmlIntegration>

namespace vesk::ui
{

class ListState : public vesk::ui::ViewModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(vesk::CatalogueKind::Kind kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(QString initialCategory READ category WRITE setInitialCategory NOTIFY categoryChanged)
    Q_PROPERTY(QString category READ category NOTIFY categoryChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(QAbstractItemModel *sidebar READ sidebar CONSTANT)
    Q_PROPERTY(QAbstractItemModel *grid READ grid CONSTANT)
    // The list shows live channels.
    Q_PROPERTY(bool live READ isLive NOTIFY kindChanged)
    Q_PROPERTY(QString title READ title NOTIFY kindChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY kindChanged)
    Q_PROPERTY(double maxCellWidth READ maxCellWidth NOTIFY kindChanged)
    Q_PROPERTY(double cellRatio READ cellRatio NOTIFY kindChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY shownChanged)
    // The sidebar's row of the selected entry, which the arrows go back to.
    Q_PROPERTY(int selectedEntry READ selectedEntry NOTIFY shownChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY catalogueChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY catalogueChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY catalogueChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY shownChanged)
    Q_PROPERTY(QString footerCount READ footerCount NOTIFY shownChanged)

public:
    explicit ListState(QObject *parent = nullptr);

    Kind kind() const { return m_kind; }
    bool isLive() const { return m_kind == Kind::Live; }
    void setKind(Kind kind);
    QString category() const { return m_category; }
    void setInitialCategory(const QString &category);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    QAbstractItemModel *sidebar() const { return m_sidebar; }
    QAbstractItemModel *grid() const { return m_grid; }
    ListGridModel *gridModel() const { return m_grid; }

    QString title() const;
    QString icon() const;
    double maxCellWidth() const;
    double cellRatio() const;
    QString subtitle() const { return m_sidebar->selectedName(); }
    int selectedEntry() const { return m_sidebar->selectedRow(); }
    // The catalogue has loaded and is derived (the grid or the empty text shows).
    bool loaded() const { return m_loaded; }
    // It never loaded, is not loading and its last load failed: the error with "Try again" shows.
    bool failed() const { return m_failed; }
    QString errorText() const { return m_errorText; }
    // What the main area says instead of the grid; empty while the grid has cards or before the load.
    QString emptyText() const;
    // "118 channels"; empty before the catalogue has loaded.
    QString footerCount() const;

    // Selects a sidebar entry; the filter stays.
    Q_INVOKABLE void selectCategory(const QString &id);
    // Plays the shown channels from `row`, or opens the movie's or series' details.
    Q_INVOKABLE void open(int row);
    // Marks or unmarks the item of `row` as favourite.
    Q_INVOKABLE void toggleFav(int row);
    // The programme guide of the channels of the entry shown; false for movies and series.
    Q_INVOKABLE bool openGuide();
    // Loads the kind's catalogue (again, with force).
    Q_INVOKABLE void load(bool force);
    // Loads the catalogue once `screen`'s window has drawn its next frame. Only the first call counts.
    Q_INVOKABLE void startAfterFirstFrame(QQuickItem *screen);
    // The user is back on the screen: recently watched channels and resume marks may have changed
    // without a notification.
    Q_INVOKABLE void refreshUnnotified();
    Q_INVOKABLE int columnCount(double width) const;

    void classBegin() override;
    void componentComplete() override;

signals:
    void kindChanged();
    void categoryChanged();
    void queryChanged();
    void catalogueChanged();
    void shownChanged();
    // The grid's cards show other rows of the same catalogue now; the view goes back to the first.
    void cardsRefilled();

private:
    const IdSet &favourites() const;
    void appStateReplaced(AppState *previous) override;
    void refresh() override;
    void onDerived(vesk::CatalogueKind::Kind kind);
    void readCatalogueFlags();
    void rebuildSidebar();
    void showEntry();
    void applyFavourites();
    QList<int> filtered() const;

    Kind m_kind = Kind::Live;
    QString m_category = QStringLiteral("all");
    QString m_query;
    QString m_lowerQuery;
    bool m_started = false;
    // Set while QML sets the properties, which are read together once it is done.
    bool m_building = false;

    bool m_loaded = false;
    bool m_failed = false;
    QString m_errorText;

    std::shared_ptr<const DerivedCatalogue> m_catalogue;
    // The shown entry's rows before the filter.
    QList<int> m_entryRows;
    // The favourites and recently watched channels the grid shows.
    IdSet m_shownFavourites;
    QList<qint64> m_shownRecent;

    ListSidebarModel *m_sidebar;
    ListGridModel *m_grid;
};

} // namespace vesk::ui
