/*
 * Turns the update screen's step, the force flag, the download progress and a caught failure into
 * the words and buttons to show. The functions change no shared state and do not call for any
 * order among themselves. In the failed step body hands its error text back untouched, so the
 * wording has to be settled beforehand, which is the work of failureText.
 */
#include "screens/update/UpdateTexts.h"

#include "models/Exceptions.h"
#include "net/HttpError.h"
#include "services/UpdateExceptions.h"

#include <BuildSettings.h>

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace vesk::ui::update
{

namespace
{

const QString connectionProblem = QStringLiteral("Could not reach the update server. Check your internet connection.");

// "FormatException: bad value" reads "bad value".
QString withoutExceptionName(QString text)
{
    // The match is anchored at the start, so "Exception:" further along in a sentence stays.
    static const QRegularExpression leadingName(QStringLiteral("^\\w*Exception:\\s*"));
    const QRegularExpressionMatch match = leadingName.match(text);
    if (match.hasMatch())
        text.remove(0, match.capturedLength());
    // A text that was nothing but the name, such as "FormatException: ", is empty by now and gets
    // the stock sentence.
    return text.isEmpty() ? QStringLiteral("The update could not be installed.") : text;
}

} // namespace

QString title(Step step, bool force)
{
    switch (step) {
    case Step::Downloading:
        return QStringLiteral("Updating Vesk TV");
    case Step::Installing:
        return QStringLiteral("Installing the update");
    case Step::Failed:
        return QStringLiteral("Update failed");
    case Step::Manual:
        break;
    }
    return force ? QStringLiteral("Update required") : QStringLiteral("Update available");
}

QString body(Step step, const QString &description, const QString &error)
{
    switch (step) {
    case Step::Installing:
        return QStringLiteral("Vesk TV will close and open again by itself in a moment.");
    case Step::Failed:
        return error;
    case Step::Downloading:
    case Step::Manual:
        break;
    }
    return description.isEmpty() ? QStringLiteral("A new version of Vesk TV is available.") : description;
}

std::optional<int> percent(std::optional<double> progress)
{
    // NaN has to stop here: clamp would let it through, and lround has no defined result for it.
    if (!progress || !std::isfinite(*progress))
        return std::nullopt;
    // 0.426 becomes 42.6 and then 43; a progress of 1.2 is held at 100.
    return int(std::lround(std::clamp(*progress * 100.0, 0.0, 100.0)));
}

QString caption(Step step, std::optional<double> progress)
{
    if (step == Step::Installing)
        return QStringLiteral("Starting the installer…");
    if (step != Step::Downloading)
        return {};
    const std::optional<int> share = percent(progress);
    return share ? QStringLiteral("Downloading… %1%").arg(*share) : QStringLiteral("Downloading…");
}

Buttons buttons(Step step, bool force)
{
    Buttons offered;
    offered.tryAgain = step == Step::Failed;
    offered.downloadUpdate = step == Step::Manual;
    offered.downloadManually = step == Step::Failed;
    // Once the installer is starting the update can no longer be put off, required or not.
    offered.later = !force && step != Step::Installing;
    offered.close = force && (step == Step::Failed || step == Step::Manual);
    return offered;
}

QString failureText(std::exception_ptr failure)
{
    try {
        // Rethrowing is how the type held by the pointer is found, so the pointer must not be
        // null. The handlers are tried from top to bottom, which is why std::exception comes after
        // the specific types.
        std::rethrow_exception(failure);
    } catch (const UpdateHttpException &) {
        return connectionProblem;
    } catch (const UpdateFileException &e) {
        return e.message();
    } catch (const HttpError &e) {
        return e.kind() == HttpError::Kind::SinkFailed ? QStringLiteral("The update could not be saved.")
                                                       : connectionProblem;
    } catch (const UserFacingException &e) {
        return withoutExceptionName(e.toString());
    } catch (const std::exception &e) {
        return withoutExceptionName(QString::fromUtf8(e.what()));
    } catch (...) {
        return withoutExceptionName({});
    }
}

QString versionLine()
{
    return QStringLiteral("You have version %1 (build %2).")
        .arg(QString::fromUtf8(build::versionName.data(), qsizetype(build::versionName.size())))
        .arg(build::buildNumber);
}

} // namespace vesk::ui::update
