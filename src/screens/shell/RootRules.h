#pragma once
// Which screen the navigation root shows, decided from a handful of facts about the application state.

#include <QObject>
#include <QtQmlIntegration>

namespace vesk::ui::RootRules
{
Q_NAMESPACE
QML_NAMED_ELEMENT(RootRules)

enum Screen {
    Startup, // init has not completed
    Maintenance, // the start screen with the maintenance notice
    Update,
    Disclaimer,
    Home,
    SignIn,
};
Q_ENUM_NS(Screen)

struct Facts {
    bool ready = false; // init has completed
    bool maintenance = false;
    bool hasUpdate = false;
    bool updateForced = false;
    bool updateDismissed = false;
    bool disclaimerAccepted = false;
    bool hasSession = false;
    bool hasSource = false;
};

// The first rule that applies wins.
Screen choose(const Facts &facts);

// Whether the pages above the root are closed once the screen is shown: an update replaces whatever
// the user was looking at.
bool closesPages(Screen screen);

} // namespace vesk::ui::RootRules
