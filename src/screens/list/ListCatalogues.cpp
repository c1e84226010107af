/*
 * Keeps one derived ListCatalogue per kind in step with the lists of an AppState. follow() runs at
 * construction and again on AppState::changed, and starts derive() for the kinds whose lists are
 * not the ones it started last. derive() computes in the background, then stores the result in the
 * kind's slot and emits derived(), unless the state holds other lists by then. Readers choose
 * between current(), which checks the slot against the state, and latest(), which does not.
 */
#include "screens/list/ListCatalogues.h"

#include "async/Background.h"

#include <QPointer>

namespace vesk::ui
{

namespace
{

constexpr ListKind::Kind kinds[] = { ListKind::Live, ListKind::Movies, ListKind::Series };

} // namespace

ListCatalogues &ListCatalogues::of(AppState &state)
{
    if (auto *made = state.findChild<ListCatalogues *>(QString(), Qt::FindDirectChildrenOnly))
        return *made;
    return *new ListCatalogues(state);
}

ListCatalogues::ListCatalogues(AppState &state)
    : QObject(&state)
    , m_state(state)
    , m_derivation([](ListCatalogue::Items items, SharedList<Category> categories) {
        return std::make_shared<const ListCatalogue>(std::move(items), std::move(categories));
    })
{
    connect(&state, &AppState::changed, this, &ListCatalogues::follow);
    // Empty lists emit derived() from within this call, before a caller of of() can connect, so
    // callers need to ask current() as well.
    follow();
}

ListCatalogue::Items ListCatalogues::itemsOf(const AppState &state, ListKind::Kind kind)
{
    switch (kind) {
    case ListKind::Movies:
        return state.movies().items;
    case ListKind::Series:
        return state.series().items;
    case ListKind::Live:
        break;
    }
    return state.live().items;
}

const SharedList<Category> &ListCatalogues::categoriesOf(const AppState &state, ListKind::Kind kind)
{
    switch (kind) {
    case ListKind::Movies:
        return state.movies().categories;
    case ListKind::Series:
        return state.series().categories;
    case ListKind::Live:
        break;
    }
    return state.live().categories;
}

std::shared_ptr<const ListCatalogue> ListCatalogues::current(ListKind::Kind kind) const
{
    const auto &ready = m_slots[kind].ready;
    return ready && isCurrent(*ready) ? ready : nullptr;
}

bool ListCatalogues::isCurrent(const ListCatalogue &catalogue) const
{
    return catalogue.isOf(itemsOf(m_state, catalogue.kind()), categoriesOf(m_state, catalogue.kind()));
}

void ListCatalogues::follow()
{
    for (ListKind::Kind kind : kinds) {
        Slot &slot = m_slots[kind];
        ListCatalogue::Items items = itemsOf(m_state, kind);
        const SharedList<Category> &categories = categoriesOf(m_state, kind);
        // The categories are compared by address and size, not by content; hasStarted keeps a
        // fresh slot's default lists from passing as already derived.
        if (slot.hasStarted && ListCatalogue::sameLists(slot.started, items)
            && slot.startedCategories.constData() == categories.constData()
            && slot.startedCategories.size() == categories.size())
            continue;
        // Noted before the derivation begins, so another changed() with the same lists does not
        // start a second one.
        slot.started = items;
        slot.startedCategories = categories;
        slot.hasStarted = true;
        // Nothing loaded yet (or an empty catalogue): nothing worth a thread.
        if (std::visit([](const auto &list) { return list.isEmpty(); }, items)) {
            slot.ready = std::make_shared<const ListCatalogue>(std::move(items), categories);
            emit derived(kind);
            continue;
        }
        derive(kind, std::move(items), categories);
    }
}

QCoro::Task<> ListCatalogues::derive(ListKind::Kind kind, ListCatalogue::Items items, SharedList<Category> categories)
{
    // The object can be destroyed while the coroutine waits, hence the check of self after it; the
    // work holds its own copies and touches no member.
    QPointer<ListCatalogues> self(this);
    auto work = [derivation = m_derivation, items = std::move(items), categories = std::move(categories)] {
        return derivation(items, categories);
    };
    std::shared_ptr<const ListCatalogue> made = co_await inBackground(std::move(work));
    // The lists were replaced while they were derived: their successor's derivation is under way.
    if (!self || !isCurrent(*made))
        co_return;
    m_slots[kind].ready = std::move(made);
    emit derived(kind);
}

} // namespace vesk::ui
