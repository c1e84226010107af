/*
 * Turns the facts of a session and the build's constants into the sentences of the settings
 * screen. rows assembles the list from the value functions, while the next functions give the
 * value that follows the current one in a cycle, so a caller can step through the choices without
 * knowing them. Nothing is stored here: each function works from its arguments, the build
 * settings, the language table or a built-in file.
 */
#include "screens/settings/SettingsTexts.h"

#include "models/Languages.h"

#include <QFile>

#include <BuildSettings.h>

#include <algorithm>

namespace vesk::ui::settings
{

namespace
{

// Passes the length along because a string_view need not end in a null character.
QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString versionName()
{
    return fromView(build::versionName);
}

// A server that sends a negative count means none; the lenient reader already turned non-numbers into 0.
qint64 count(qint64 value)
{
    return std::max<qint64>(value, 0);
}

} // namespace

// The playlist test comes first, since a playlist session has no account and would otherwise read
// "Not connected". An account with an empty status counts as "Active".
QString tvServiceValue(const SessionFacts &facts)
{
    if (facts.isPlaylist)
        return QStringLiteral("M3U Playlist");
    if (!facts.account)
        return QStringLiteral("Not connected");
    const AccountInfo &account = *facts.account;
    const QString status = account.status.isEmpty() ? QStringLiteral("Active") : account.status;
    // One pass, so that a status holding "%2" stays as the server wrote it.
    return QStringLiteral("%1 · %2 of %3 connections in use")
        .arg(status, QString::number(count(account.activeConnections)), QString::number(count(account.maxConnections)));
}

QString liveFormatLabel(const QString &format)
{
    if (format == QLatin1String("ts"))
        return QStringLiteral("MPEG-TS");
    if (format == QLatin1String("m3u8"))
        return QStringLiteral("HLS (m3u8)");
    return QStringLiteral("Automatic");
}

QString liveFormatValue(const QString &format, const QString &liveExt)
{
    const QString label = liveFormatLabel(format);
    // Only the exact text "auto" gets the addition; an unknown format is labelled "Automatic" but
    // stays without it.
    if (format != QLatin1String("auto"))
        return label;
    // Any extension other than "ts" is shown as HLS.
    return label + QStringLiteral(" (now ")
        + (liveExt == QLatin1String("ts") ? QStringLiteral("MPEG-TS") : QStringLiteral("HLS")) + u')';
}

QString nextLiveFormat(const QString &format)
{
    if (format == QLatin1String("auto"))
        return QStringLiteral("ts");
    if (format == QLatin1String("ts"))
        return QStringLiteral("m3u8");
    // Reached from "m3u8" and from any unknown value, so a bad setting is back in the cycle after
    // one step.
    return QStringLiteral("auto");
}

QString languageLabel(const QString &code)
{
    return code.isEmpty() ? QStringLiteral("Automatic") : Languages::nameOf(code);
}

QString nextLanguage(const QString &code)
{
    const QList<Language> &languages = Languages::all();
    const Language *current = Languages::find(code);
    // A code that find does not know starts the cycle at the first language, which requires a
    // non-empty list.
    if (!current)
        return languages.first().code;
    // The subtraction gives an index only because find has to return a pointer into the very list
    // that all returns; a pointer to a copy would make it undefined.
    const qsizetype at = current - languages.constData();
    // With three languages, index 0 leads to index 1, while index 2 gives 3 < 3, which is false,
    // and so the empty code for automatic.
    return at + 1 < languages.size() ? languages[at + 1].code : QString();
}

QString reloadMessage(bool isPlaylist)
{
    return isPlaylist ? QStringLiteral("Reloading the playlist…") : QStringLiteral("Refreshing content…");
}

QString reloadDoneMessage(bool isPlaylist, bool failed)
{
    if (failed)
        return isPlaylist ? QStringLiteral("The playlist could not be reloaded")
                          : QStringLiteral("Some content could not be refreshed");
    return isPlaylist ? QStringLiteral("Playlist reloaded") : QStringLiteral("Content refreshed");
}

// An account session gets eight rows and a playlist seven, so a row is better found by its key
// than by its position. The service row is the only one that cannot be triggered.
QList<Row> rows(const SessionFacts &facts)
{
    QList<Row> list;
    list.append({ QStringLiteral("service"), QStringLiteral("person"), QStringLiteral("TV service"),
        tvServiceValue(facts), false });
    if (!facts.isPlaylist)
        list.append({ QStringLiteral("format"), QStringLiteral("format"), QStringLiteral("Live stream format"),
            liveFormatValue(facts.liveFormat, facts.liveExt), true });
    list.append({ QStringLiteral("audioLanguage"), QStringLiteral("audio"), QStringLiteral("Preferred audio language"),
        languageLabel(facts.audioLanguage), true });
    list.append({ QStringLiteral("subtitleLanguage"), QStringLiteral("subtitles"),
        QStringLiteral("Preferred subtitle language"), languageLabel(facts.subtitleLanguage), true });
    list.append({ QStringLiteral("guide"), QStringLiteral("time"), QStringLiteral("Programme guide"),
        facts.guideSummary, true });
    list.append({ QStringLiteral("reload"), QStringLiteral("refresh"),
        facts.isPlaylist ? QStringLiteral("Reload playlist") : QStringLiteral("Refresh channels, movies and series"),
        QString(), true });
    list.append({ QStringLiteral("about"), QStringLiteral("info"), QStringLiteral("About & legal"),
        QStringLiteral("Version ") + versionName(), true });
    list.append({ QStringLiteral("signOut"), QStringLiteral("logout"), QStringLiteral("Sign out"), QString(), true });
    return list;
}

// The kernel decides for Linux because the product type there names the distribution, such as
// "ubuntu".
QString platformName(const QString &productType, const QString &kernelType)
{
    if (productType == QLatin1String("windows"))
        return QStringLiteral("Windows");
    if (productType == QLatin1String("macos") || productType == QLatin1String("osx"))
        return QStringLiteral("macOS");
    if (kernelType == QLatin1String("linux"))
        return QStringLiteral("Linux");
    return kernelType;
}

QString footerLine(const QString &platform)
{
    // Each arg call fills the lowest markers still open, so the calls must keep the order of the
    // numbers.
    return QStringLiteral("Vesk TV for %1 · version %2 (build %3) · %4")
        .arg(platform, versionName())
        .arg(build::buildNumber)
        .arg(fromView(build::webDomain));
}

QString thirdPartyNotices()
{
    QFile file(QStringLiteral(":/vesk/packaging/THIRD-PARTY.txt"));
    // A file that cannot be opened yields an empty text, with no other sign of the failure.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

QString aboutVersionLine()
{
    return QStringLiteral("Version %1 (build %2) · %3")
        .arg(versionName())
        .arg(build::buildNumber)
        .arg(fromView(build::webDomain));
}

} // namespace vesk::ui::settings
