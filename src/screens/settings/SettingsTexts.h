#pragma once
// The rows of the settings screen and their texts: the TV service's state, the live stream format and
// its cycle, the player's preferred languages and their cycle, the reload wording of each session kind, and the version
// lines.

#include "models/AccountInfo.h"

#include <QList>
#include <QString>
#include <QSysInfo>
#include <optional>

namespace vesk::ui::settings
{

// What the settings screen shows of the open session.
struct SessionFacts {
    bool isPlaylist = false;
    // The account of an Xtream session whose login succeeded; none otherwise.
    std::optional<AccountInfo> account;
    QString liveFormat = QStringLiteral("auto");
    // The extension live addresses use now ("ts" or "m3u8").
    QString liveExt = QStringLiteral("m3u8");
    // The player's preferred languages, ISO 639-2 codes; empty for automatic.
    QString audioLanguage = {};
    QString subtitleLanguage = {};
    // The programme guide row's value (guideSummary).
    QString guideSummary = {};
};

// One row: icon name, title, value and whether it can be triggered.
struct Row {
    QString key; // "service", "format", "audioLanguage", "subtitleLanguage", "guide", "reload", "about", "signOut"
    QString icon;
    QString title;
    QString value;
    bool action = false;

    friend bool operator==(const Row &, const Row &) = default;
};

// "M3U Playlist", "Not connected", or e.g. "Active · 1 of 2 connections in use".
QString tvServiceValue(const SessionFacts &facts);
// "Automatic", "MPEG-TS" or "HLS (m3u8)".
QString liveFormatLabel(const QString &format);
// The label; for "auto" followed by what it means now, e.g. "Automatic (now HLS)".
QString liveFormatValue(const QString &format, const QString &liveExt);
// The format after `format` in the cycle auto → ts → m3u8 → auto; anything else is followed by "auto".
QString nextLiveFormat(const QString &format);
// "Automatic" for none, otherwise the language's name.
QString languageLabel(const QString &code);
// The language after `code` in the cycle Automatic, then every known language by name, then Automatic.
QString nextLanguage(const QString &code);
// The message bar shown when a reload starts, and when it has ended (`failed`: a catalogue did not load).
QString reloadMessage(bool isPlaylist);
QString reloadDoneMessage(bool isPlaylist, bool failed);
// The rows in screen order; a playlist session has no format row.
QList<Row> rows(const SessionFacts &facts);

// The operating system by the name people know it by, from Qt's product and kernel types: "Windows",
// "macOS", "Linux"; another kernel by its own name.
QString platformName(
    const QString &productType = QSysInfo::productType(), const QString &kernelType = QSysInfo::kernelType());
// "Vesk TV for Windows · version 1.3.0 (build 4) · " and the maker's web domain, with the platform the
// program runs on.
QString footerLine(const QString &platform = platformName());
// "Version 1.3.0 (build 4) · " and the maker's web domain (the about dialog).
QString aboutVersionLine();
// The third-party components that ship with the program and their licences, as the installers list
// them (packaging/THIRD-PARTY.txt, built in).
QString thirdPartyNotices();

} // namespace vesk::ui::settings
