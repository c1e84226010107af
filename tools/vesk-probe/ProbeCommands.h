#pragma once
// The commands of vesk-probe. Each lives in its own source file and registers itself there:
//
//   static const bool registered = registerProbeCommand(
//       QStringLiteral("m3u"), QStringLiteral("m3u FILE-OR-ADDRESS"), &runM3u);
//
// A command prints its result lines itself and returns the exit code; a failure it throws is printed by
// main as its message alone on standard error, with exit code 1.

#include <QCoroTask>
#include <QMap>
#include <QString>
#include <QStringList>

namespace vesk::probe
{

// Arguments after the command's name.
using ProbeCommand = QCoro::Task<int> (*)(QStringList arguments);

struct ProbeCommandEntry {
    QString usage;
    ProbeCommand run = nullptr;
};

bool registerProbeCommand(const QString &name, const QString &usage, ProbeCommand run);
const QMap<QString, ProbeCommandEntry> &probeCommands();

// Thrown by a command for arguments it cannot use; main prints the usage and exits with code 2.
struct UsageError {
};

} // namespace vesk::probe
