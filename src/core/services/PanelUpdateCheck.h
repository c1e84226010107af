#pragma once
// The update check that AppState runs at start and every four hours: asks the account server for
// the application details and applies the update policy to the state's update facts.

#include "services/PanelApi.h"
#include "state/AppState.h"

#include <memory>

namespace vesk
{

// The check for AppState::setUpdateCheck. The client is shared by every run of the check and lives
// as long as the check. Failures of the request are thrown to AppState, which drops them.
AppState::UpdateCheck panelUpdateCheck(std::shared_ptr<PanelApi> panel);

} // namespace vesk
