/*
 * Copies the arguments from argv in order, starting at 1 to skip the program name.
 */
#include "host/desktop/CommandLine.h"

namespace vesk::host
{

std::vector<std::string> commandLineArguments(int argc, char *argv[])
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return arguments;
}

} // namespace vesk::host
