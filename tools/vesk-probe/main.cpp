// vesk-probe: runs one operation of a content source, as the app would, and prints the records it gets
// as JSON lines on standard output. A failure prints its message alone on standard error (exit code 1);
// arguments that fit no command print the usage (exit code 2).

#include "ProbeCommands.h"

#include "models/Exceptions.h"

#include <QCoreApplication>
#include <iostream>

using namespace vesk;
using namespace vesk::probe;

namespace
{

void printUsage()
{
    std::cerr << "usage:\n";
    for (const ProbeCommandEntry &command : probeCommands())
        std::cerr << "  vesk-probe " << command.usage.toStdString() << '\n';
}

QCoro::Task<int> run(const ProbeCommandEntry &command, QStringList arguments)
{
    try {
        co_return co_await command.run(std::move(arguments));
    } catch (const UsageError &) {
        printUsage();
        co_return 2;
    } catch (const UserFacingException &e) {
        std::cerr << e.message().toStdString() << '\n';
    } catch (const std::exception &e) {
        std::cerr << e.what() << '\n';
    }
    co_return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const auto command = probeCommands().constFind(arguments.value(0));
    if (command == probeCommands().cend()) {
        printUsage();
        return 2;
    }
    int exitCode = 1;
    bool done = false;
    const auto drive = [&]() -> QCoro::Task<> {
        exitCode = co_await run(*command, arguments.mid(1));
        done = true;
        std::cout.flush();
        QCoreApplication::exit(exitCode);
    };
    const QCoro::Task<> task = drive();
    if (!done)
        app.exec();
    return exitCode;
}
