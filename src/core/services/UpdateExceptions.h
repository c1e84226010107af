#pragma once
// Failures of an update download and hand-over. The update screen shows a file failure's sentence as
// it is, and a status failure as a connection problem.

#include "models/Exceptions.h"

namespace vesk
{

// What arrived cannot be installed (cut short, too small, no program, not signed by the maker), or
// could not be saved or started.
class UpdateFileException : public UserFacingException
{
    using UserFacingException::UserFacingException;
};

// The update server answered, but not with the installer.
class UpdateHttpException : public UserFacingException
{
public:
    explicit UpdateHttpException(int status)
        : UserFacingException(QStringLiteral("The update server answered %1.").arg(status))
        , m_status(status)
    {
    }
    int status() const { return m_status; }

private:
    int m_status;
};

} // namespace vesk
