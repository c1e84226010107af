#pragma once

#include <QLoggingCategory>
#include <QString>
#include <exception>

// One category per area; turn them on with QT_LOGGING_RULES, e.g. "vesk.*.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcNet)
Q_DECLARE_LOGGING_CATEGORY(lcSources)
Q_DECLARE_LOGGING_CATEGORY(lcGuide)
Q_DECLARE_LOGGING_CATEGORY(lcState)
Q_DECLARE_LOGGING_CATEGORY(lcUpdate)
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
Q_DECLARE_LOGGING_CATEGORY(lcPlayer)
Q_DECLARE_LOGGING_CATEGORY(lcUi)

namespace vesk
{

// What a caught failure says, for a log line: the message of one of our exceptions, the text of any
// other standard exception, or a plain note for anything else.
QString describeFailure(const std::exception_ptr &failure);

// describeFailure of the exception being handled; call it inside a catch block.
inline QString describeCurrentFailure()
{
    return describeFailure(std::current_exception());
}

} // namespace vesk
