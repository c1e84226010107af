/*
 * Ranks the facts by the order of its checks, so moving one changes which screen wins.
 */
#include "screens/shell/RootRules.h"

namespace vesk::ui::RootRules
{

Screen choose(const Facts &facts)
{
    if (!facts.ready)
        return Startup;
    if (facts.maintenance)
        return Maintenance;
    // A forced update shows even after it was dismissed.
    if (facts.hasUpdate && (facts.updateForced || !facts.updateDismissed))
        return Update;
    if (!facts.disclaimerAccepted)
        return Disclaimer;
    if (facts.hasSession && facts.hasSource)
        return Home;
    return SignIn;
}

bool closesPages(Screen screen)
{
    return screen == Update;
}

} // namespace vesk::ui::RootRules
