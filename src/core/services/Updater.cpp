#include "services/Updater.h"

#include "async/Background.h"
#include "net/HttpClient.h"
#include "services/UpdateExceptions.h"
#include "system/SignatureCheck.h"

#include <QFile>
#include <QProcess>
#include <QUrl>
#include <algorithm>

namespace vesk
{
namespace
{

// A file of exactly this size passes; one byte less is refused.
constexpr qint64 minimumInstallerBytes = 1048576;

// No partial or refused installer stays behind; a file that cannot be deleted is left to the system.
void discard(QFile &file)
{
    file.close();
    if (file.exists())
        file.remove();
}

} // namespace

QStringList Updater::installerArguments()
{
    return { QStringLiteral("/VERYSILENT"), QStringLiteral("/SUPPRESSMSGBOXES"), QStringLiteral("/NORESTART"),
        QStringLiteral("/CLOSEAPPLICATIONS"), QStringLiteral("/SP-") };
}

bool Updater::canAutoInstall(const QString &url)
{
    return installersCanRun && isInstallerAddress(url);
}

bool Updater::isInstallerAddress(const QString &url, std::span<const std::string_view> hosts)
{
    // Strict mode makes a malformed address invalid, where the default mode would try to repair
    // it.
    const QUrl address(url, QUrl::StrictMode);
    if (!address.isValid() || address.isRelative())
        return false;
    if (address.scheme().toLower() != QLatin1String("https"))
        return false;
    // The path excludes the query: "/setup.exe?v=2" passes, "/get?file=setup.exe" does not.
    return isDownloadHost(address, hosts) && address.path().toLower().endsWith(QLatin1String(".exe"));
}

bool Updater::isDownloadHost(const QUrl &url, std::span<const std::string_view> hosts)
{
    // The whole host is compared, so a subdomain of a listed host does not match, and an empty
    // list matches nothing.
    const QByteArray host = url.host().toLower().toUtf8();
    return std::any_of(hosts.begin(), hosts.end(),
        [&](std::string_view allowed) { return std::string_view(host.constData(), size_t(host.size())) == allowed; });
}

QString Updater::installerPath(qint64 version, const QString &folder)
{
    // The same build gives the same path, so a repeated download overwrites the earlier file.
    return QDir(folder).filePath(QStringLiteral("VeskTV-Update-%1.exe").arg(version));
}

QCoro::Task<QString> Updater::download(
    QString url, qint64 version, Progress onProgress, UpdateDownloadSettings settings)
{
    const QString path = installerPath(version, settings.folder);
    HttpClient client;
    QFile file(path);
    // The progress callback writes both counters by reference. They stand outside the try block
    // because the handler below needs them to recognise an interrupted body.
    qint64 received = 0;
    qint64 total = 0;
    try {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw UpdateFileException(QStringLiteral("The update could not be saved."));
        const auto progress = [&](qint64 bytes, qint64 announced) {
            received = bytes;
            // A negative size means unknown and becomes 0, which reports no fraction. With 512 of
            // 2048 bytes the callback gets 0.25.
            total = std::max<qint64>(announced, 0);
            if (onProgress)
                onProgress(total >= 1 ? std::optional<double>(double(received) / double(total)) : std::nullopt);
        };
        DownloadOptions options(settings.inactivityLimit, progress);
        options.pace = settings.pace;
        HttpRequest request(QUrl { url });
        // What is downloaded here is started as a program: it may come from the maker's hosts alone.
        request.withRedirectCheck([hosts = settings.hosts](const QUrl &from, const QUrl &to) {
            const bool lessSafe = from.scheme() == u"https" && to.scheme() != u"https";
            return !lessSafe && isDownloadHost(to, hosts);
        });
        const HttpResponse response = co_await client.download(std::move(request), &file, std::move(options));
        // Another 2xx status fails here too, as does a redirect that was not followed.
        if (response.status != 200)
            throw UpdateHttpException(response.status);
        // Closing flushes what is still buffered, so a full disk may show only now; the error has
        // to be read afterwards. _checkInstaller also opens the file by its path and needs it
        // completely written.
        file.close();
        if (file.error() != QFileDevice::NoError)
            throw UpdateFileException(QStringLiteral("The update could not be saved."));
        // Without an announced length this test is skipped, and only the checks in _checkInstaller
        // remain.
        if (total > 0 && received != total)
            throw UpdateFileException(QStringLiteral("The download was interrupted."));
        _checkInstaller(path);
    } catch (const HttpError &error) {
        discard(file);
        // A connection lost in the middle of an announced body is an interrupted download.
        if (error.kind() == HttpError::Kind::Network && total > 0 && received < total)
            throw UpdateFileException(QStringLiteral("The download was interrupted."));
        // Other client failures keep their type, for example one that comes before a length was
        // announced.
        throw;
    } catch (...) {
        discard(file);
        throw;
    }
    co_return path;
}

void Updater::_checkInstaller(const QString &path)
{
    QFile file(path);
    // A missing file has size 0 and is refused here as well.
    if (file.size() < minimumInstallerBytes)
        throw UpdateFileException(QStringLiteral("The downloaded update is incomplete."));
    if (!file.open(QIODevice::ReadOnly) || file.read(2) != QByteArrayLiteral("MZ"))
        throw UpdateFileException(QStringLiteral("The downloaded update is not a valid installer."));
}

QCoro::Task<> Updater::install(QString file)
{
    // "MZ" and a size say nothing about who made the program: only a trusted signature of the maker does.
    // A named work item: GCC 12 destroys a temporary lambda in a co_await expression twice.
    auto verify = [native = std::filesystem::path(file.toStdWString())] {
        // The work runs in the background, so it owns its copy of the path.
        return checkInstallerSignature(native, build::installerPublisher);
    };
    const SignatureCheck signature = co_await inBackground(std::move(verify));
    if (!signature.trusted) {
        // Deleted before the throw, so a refused installer is not left in the folder. The reason
        // opens the user's message and should therefore be a full sentence.
        QFile::remove(file);
        throw UpdateFileException(
            QString::fromStdString(signature.reason) + QStringLiteral(" The update was not started."));
    }
    // The installer runs detached because it is told to close the running application and must
    // outlive it. Only the start is reported, not the outcome of the installation; if the start
    // fails, the file stays.
    if (!QProcess::startDetached(QDir::toNativeSeparators(file), installerArguments()))
        throw UpdateFileException(QStringLiteral("The installer could not be started."));
}

} // namespace vesk
