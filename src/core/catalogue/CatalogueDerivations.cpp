/*
 * Keeps one slot per kind with the lists whose derivation began last and the newest finished
 * result. follow() compares the catalogues' lists with the slot and starts a worker for new ones;
 * derive() resumes on the thread that awaits it, stores the result and emits derived(). Lists are
 * compared by identity, not content.
 */
#include "catalogue/CatalogueDerivations.h"

#include "async/Background.h"
#include "catalogue/Catalogues.h"

#include <QPointer>

namespace vesk
{

CatalogueDerivations::CatalogueDerivations(const Catalogues &catalogues)
    : m_catalogues(catalogues)
    , m_derivation([](DerivedCatalogue::Items items, SharedList<Category> categories) {
        return std::make_shared<const DerivedCatalogue>(std::move(items), std::move(categories));
    })
{
}

std::shared_ptr<const DerivedCatalogue> CatalogueDerivations::current(Kind kind) const
{
    const auto &ready = m_slots.at(kind).ready;
    return ready && isCurrent(*ready) ? ready : nullptr;
}

bool CatalogueDerivations::isCurrent(const DerivedCatalogue &catalogue) const
{
    return catalogue.isOf(m_catalogues.itemsOf(catalogue.kind()), m_catalogues.categoriesOf(catalogue.kind()));
}

void CatalogueDerivations::follow()
{
    for (Kind kind : allKinds) {
        Slot &slot = m_slots[kind];
        DerivedCatalogue::Items items = m_catalogues.itemsOf(kind);
        const SharedList<Category> &categories = m_catalogues.categoriesOf(kind);
        // Compared with what was started, not with what is ready, so a change notified while a
        // worker is busy does not start the same derivation twice.
        if (slot.hasStarted && DerivedCatalogue::sameLists(slot.started, items)
            && slot.startedCategories.constData() == categories.constData()
            && slot.startedCategories.size() == categories.size())
            continue;
        // Noted before anything is emitted, so a listener that leads back into follow() finds
        // these lists already taken care of.
        slot.started = items;
        slot.startedCategories = categories;
        slot.hasStarted = true;
        // Nothing loaded yet (or an empty catalogue): nothing worth a thread.
        if (std::visit([](const auto &list) { return list.isEmpty(); }, items)) {
            slot.ready = std::make_shared<const DerivedCatalogue>(std::move(items), categories);
            emit derived(kind);
            continue;
        }
        derive(kind, std::move(items), categories);
    }
}

QCoro::Task<> CatalogueDerivations::derive(Kind kind, DerivedCatalogue::Items items, SharedList<Category> categories)
{
    QPointer<CatalogueDerivations> self(this);
    // The worker gets its own copies of the function and the lists, and so never touches this
    // object, which may be gone before it ends.
    auto work = [derivation = m_derivation, items = std::move(items), categories = std::move(categories)] {
        return derivation(items, categories);
    };
    std::shared_ptr<const DerivedCatalogue> made = co_await inBackground(std::move(work));
    // The lists were replaced while they were derived: their successor's derivation is under way.
    if (!self || !isCurrent(*made))
        co_return;
    m_slots[kind].ready = std::move(made);
    emit derived(kind);
}

} // namespace vesk
