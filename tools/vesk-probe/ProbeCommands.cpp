#include "ProbeCommands.h"

namespace vesk::probe
{
namespace
{

// Built on first use, so commands may register from any file's static initialisation.
QMap<QString, ProbeCommandEntry> &registry()
{
    static QMap<QString, ProbeCommandEntry> commands;
    return commands;
}

} // namespace

bool registerProbeCommand(const QString &name, const QString &usage, ProbeCommand run)
{
    registry().insert(name, ProbeCommandEntry { usage, run });
    return true;
}

const QMap<QString, ProbeCommandEntry> &probeCommands()
{
    return registry();
}

} // namespace vesk::probe
