#include "services/PanelUpdateCheck.h"

#include "logging/Logging.h"
#include "services/UpdatePolicy.h"

#include <QPointer>

namespace vesk
{
namespace
{

QCoro::Task<> checkWith(std::shared_ptr<PanelApi> panel, QPointer<AppState> state, bool initial)
{
    const PanelRow details = co_await panel->appDetails();
    if (!state)
        co_return;
    const UpdateDecision decision = decideUpdate({ state->maintenance(), state->update() }, details, initial);
    const std::optional<UpdateInfo> &offer = decision.facts.update;
    qCDebug(lcUpdate).nospace() << "build " << build::buildNumber << (initial ? " at start" : " periodically")
                                << ": maintenance " << decision.facts.maintenance << ", update "
                                << (offer ? offer->version : 0) << (offer && offer->force ? " required" : "");
    state->setMaintenance(decision.facts.maintenance);
    state->setUpdate(decision.facts.update);
    if (decision.notify)
        state->notifyListeners();
}

} // namespace

AppState::UpdateCheck panelUpdateCheck(std::shared_ptr<PanelApi> panel)
{
    return [panel = std::move(panel)](AppState &state, bool initial) { return checkWith(panel, &state, initial); };
}

} // namespace vesk
