#include "services/UpdatePolicy.h"

#include "models/Text.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace vesk
{
namespace
{

// The build number in "app_new_version": a decimal real with its fraction cut off. A text that is no
// number reads as 0. No value for a number without a whole-number form (NaN, infinite, overflowing).
std::optional<qint64> offeredBuild(const QString &text)
{
    const QString number = trimmed(text);
    static const QRegularExpression nonFinite(QStringLiteral("^[+-]?(?:NaN|Infinity)$"));
    static const QRegularExpression decimal(
        QStringLiteral("^[+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    if (nonFinite.match(number).hasMatch())
        return std::nullopt;
    if (!decimal.match(number).hasMatch())
        return 0;
    // Out of range, the C locale gives an infinity for huge magnitudes and 0 for tiny ones.
    const double value = QLocale::c().toDouble(number);
    if (!std::isfinite(value))
        return std::nullopt;
    const double whole = std::trunc(value);
    constexpr double limit = 9223372036854775807.0;
    if (whole >= limit)
        return std::numeric_limits<qint64>::max();
    if (whole <= -limit)
        return std::numeric_limits<qint64>::min();
    return qint64(whole);
}

bool isTrue(const PanelRow &details, const QString &member)
{
    return details.value(member) == QLatin1String("true");
}

} // namespace

UpdateDecision decideUpdate(const UpdateFacts &current, const PanelRow &details, bool initial, qint64 currentBuild)
{
    UpdateDecision decision { current, false };
    if (initial)
        decision.facts.maintenance = isTrue(details, QStringLiteral("is_maintenance"));

    const std::optional<qint64> version = offeredBuild(details.value(QStringLiteral("app_new_version")));
    if (!version || !isTrue(details, QStringLiteral("app_update_status")) || *version <= currentBuild)
        return decision;

    UpdateInfo offered { *version, trimmed(details.value(QStringLiteral("app_update_desc"))),
        trimmed(details.value(QStringLiteral("app_redirect_url"))),
        isTrue(details, QStringLiteral("app_update_force")) };
    if (initial) {
        // Read by the navigation root once the start is over; nobody is listening yet.
        decision.facts.update = std::move(offered);
    } else if (offered.force && (!current.update || current.update->version != offered.version)) {
        decision.facts.update = std::move(offered);
        decision.notify = true;
    }
    return decision;
}

} // namespace vesk
