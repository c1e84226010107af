#pragma once
// What each load of a catalogue derives for the screens (DerivedCatalogue), made on a worker thread as
// soon as the catalogues hold new lists (about 0.1 s for 150,000 movies), so neither a load nor opening
// a screen makes the user-interface thread wait for the derivation. A screen opened before its
// catalogue is derived shows its loading state until derived() tells it; a derivation of lists replaced
// meanwhile is dropped.

#include "catalogue/DerivedCatalogue.h"
#include "catalogue/Kind.h"

#include <QCoroTask>
#include <QObject>
#include <array>
#include <functional>
#include <memory>

namespace vesk
{

class Catalogues;

class CatalogueDerivations : public QObject
{
    Q_OBJECT

public:
    // Follows the lists of `catalogues`, which owns this.
    explicit CatalogueDerivations(const Catalogues &catalogues);

    // The derived catalogue of the current lists of `kind`; null while they are being derived.
    std::shared_ptr<const DerivedCatalogue> current(Kind kind) const;
    // The newest derived catalogue of `kind`: while a reload's lists are derived, still the previous
    // one; null before the first.
    std::shared_ptr<const DerivedCatalogue> latest(Kind kind) const { return m_slots.at(kind).ready; }

    // How a catalogue is derived on the worker thread; tests hold it back to show what comes before.
    using Derivation
        = std::function<std::shared_ptr<const DerivedCatalogue>(DerivedCatalogue::Items, SharedList<Category>)>;
    void setDerivation(Derivation derivation) { m_derivation = std::move(derivation); }

    // Starts deriving every kind whose lists changed since their last derivation began.
    void follow();

signals:
    // The current lists of `kind` have their derived catalogue now.
    void derived(vesk::CatalogueKind::Kind kind);

private:
    QCoro::Task<> derive(Kind kind, DerivedCatalogue::Items items, SharedList<Category> categories);
    bool isCurrent(const DerivedCatalogue &catalogue) const;

    struct Slot {
        std::shared_ptr<const DerivedCatalogue> ready;
        // The lists whose derivation began last; kept alive so no other list can take their address.
        DerivedCatalogue::Items started;
        SharedList<Category> startedCategories;
        bool hasStarted = false;
    };

    const Catalogues &m_catalogues;
    std::array<Slot, 3> m_slots;
    Derivation m_derivation;
};

} // namespace vesk
