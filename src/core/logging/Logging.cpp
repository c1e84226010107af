/*
 * Defines the log categories, each silent below info level by default, and turns a caught
 * exception into text for a log line.
 */
#include "logging/Logging.h"

#include "models/Exceptions.h"

Q_LOGGING_CATEGORY(lcNet, "vesk.net", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSources, "vesk.sources", QtInfoMsg)
Q_LOGGING_CATEGORY(lcGuide, "vesk.guide", QtInfoMsg)
Q_LOGGING_CATEGORY(lcState, "vesk.state", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUpdate, "vesk.update", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPlatform, "vesk.platform", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPlayer, "vesk.player", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUi, "vesk.ui", QtInfoMsg)

namespace vesk
{

QString describeFailure(const std::exception_ptr &failure)
{
    // std::rethrow_exception needs a non-null pointer.
    if (!failure)
        return QStringLiteral("no failure");
    // Rethrowing recovers the type. UserFacingException must be caught first, since it is also a
    // std::exception.
    try {
        std::rethrow_exception(failure);
    } catch (const UserFacingException &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("a failure of unknown type");
    }
}

} // namespace vesk
