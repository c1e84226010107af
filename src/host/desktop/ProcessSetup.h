#pragma once
// Readies the process before the application object and its window exist, and undoes it at the end.
// On Windows: a console for diagnostics (the parent's, or a new one under a debugger) and a COM
// single-threaded apartment for the main thread. Elsewhere it does nothing.
// Make exactly one, first thing in main, and end main with `return setup.end(status)`.

namespace vesk::host
{

class ProcessSetup
{
public:
    ProcessSetup();
    ~ProcessSetup();
    ProcessSetup(const ProcessSetup &) = delete;
    ProcessSetup &operator=(const ProcessSetup &) = delete;

    // The last step of main, once the application and everything it made are gone. On Windows it ends
    // the process with `status` here, without the libraries' detach notifications: under Wine the
    // process could hang in them (in the input-method library) after its window had gone, and nothing
    // of the program's is left to clean up by then. Elsewhere it returns `status`.
    int end(int status);

private:
    bool m_comInitialised = false;
};

} // namespace vesk::host
