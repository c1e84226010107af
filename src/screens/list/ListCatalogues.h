#pragma once
// The list screens' catalogues of one AppState, derived on a worker thread as soon as it holds new
// lists (about 0.1 s for 150,000 movies), so neither a load nor opening a list screen makes the
// user-interface thread wait for the derivation. A screen opened before its catalogue is derived shows
// its loading state until derived() tells it; a derivation of lists replaced meanwhile is dropped.

#include "screens/list/ListCatalogue.h"
#include "screens/list/ListKind.h"
#include "state/AppState.h"

#include <QCoroTask>
#include <QObject>
#include <array>
#include <functional>
#include <memory>

namespace vesk::ui
{

class ListCatalogues : public QObject
{
    Q_OBJECT

public:
    // The one of `state`, made (and started on the lists it holds) on the first call.
    static ListCatalogues &of(AppState &state);

    // The current lists of `kind` in `state`.
    static ListCatalogue::Items itemsOf(const AppState &state, ListKind::Kind kind);
    static const SharedList<Category> &categoriesOf(const AppState &state, ListKind::Kind kind);

    // The derived catalogue of the current lists of `kind`; null while they are being derived.
    std::shared_ptr<const ListCatalogue> current(ListKind::Kind kind) const;
    // The newest derived catalogue of `kind`: while a reload's lists are derived, still the previous
    // one; null before the first.
    std::shared_ptr<const ListCatalogue> latest(ListKind::Kind kind) const { return m_slots[kind].ready; }

    // How a catalogue is derived on the worker thread; tests hold it back to show what comes before.
    using Derivation = std::function<std::shared_ptr<const ListCatalogue>(ListCatalogue::Items, SharedList<Category>)>;
    void setDerivation(Derivation derivation) { m_derivation = std::move(derivation); }

signals:
    // The current lists of `kind` have their catalogue now.
    void derived(vesk::ui::ListKind::Kind kind);

private:
    explicit ListCatalogues(AppState &state);
    // Starts deriving every kind whose lists changed since their last derivation began.
    void follow();
    QCoro::Task<> derive(ListKind::Kind kind, ListCatalogue::Items items, SharedList<Category> categories);
    bool isCurrent(const ListCatalogue &catalogue) const;

    struct Slot {
        std::shared_ptr<const ListCatalogue> ready;
        // The lists whose derivation began last; kept alive so no other list can take their address.
        ListCatalogue::Items started;
        SharedList<Category> startedCategories;
        bool hasStarted = false;
    };

    AppState &m_state;
    std::array<Slot, 3> m_slots;
    Derivation m_derivation;
};

} // namespace vesk::ui
