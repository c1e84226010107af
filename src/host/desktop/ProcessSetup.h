#pragma once
// Readies the process before the application object and its window exist, and undoes it at the end.
// On Windows: a console for diagnostics (the parent's, or a new one under a debugger) and a COM
// single-threaded apartment for the main thread. Elsewhere it does nothing.
// Make exactly one, first thing in main, and keep it until main returns.

namespace vesk::host
{

class ProcessSetup
{
public:
    ProcessSetup();
    ~ProcessSetup();
    ProcessSetup(const ProcessSetup &) = delete;
    ProcessSetup &operator=(const ProcessSetup &) = delete;

private:
    bool m_comInitialised = false;
};

} // namespace vesk::host
