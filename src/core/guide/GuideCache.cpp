/*
 * Names a source's files after a hash of its address and keeps its record as a small JSON file.
 * The object holds nothing but the folder, so each call goes to the disk anew. A record names its
 * stored guide by file name alone; storePath() adds the folder, and removeStoresBut() compares
 * such bare names.
 */
#include "guide/GuideCache.h"

#include "logging/Logging.h"
#include "models/Json.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <nlohmann/json.hpp>

namespace vesk
{

GuideCache::GuideCache(QString folder)
    : m_folder(std::move(folder))
{
}

QString GuideCache::key(const QString &url) const
{
    return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex().left(24));
}

QString GuideCache::downloadPath(const QString &url) const
{
    return m_folder + u'/' + key(url) + QStringLiteral(".xmltv");
}

QString GuideCache::newStorePath(const QString &url, qint64 builtAt) const
{
    return m_folder + u'/' + key(url) + u'-' + QString::number(builtAt) + QStringLiteral(".guide");
}

QString GuideCache::storePath(const GuideSourceRecord &record) const
{
    // Without a stored guide the path is empty, not that of the folder.
    return record.storeFile.isEmpty() ? QString() : m_folder + u'/' + record.storeFile;
}

GuideSourceRecord GuideCache::record(const QString &url) const
{
    GuideSourceRecord record;
    record.url = url;
    QFile file(m_folder + u'/' + key(url) + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly))
        return record;
    const auto document = parseJson(file.readAll());
    JsonObject root;
    // The address must match as well, since the file name holds only a shortened hash. On a
    // mismatch the caller gets a record with fetchedAt 0, as for a source never fetched.
    if (!document || document->root().get(root) != simdjson::SUCCESS || _s(root["url"]) != url)
        return record;
    record.etag = _s(root["etag"]).toUtf8();
    record.lastModified = _s(root["last_modified"]).toUtf8();
    record.fetchedAt = _i(root["fetched_at"]);
    record.storeFile = _s(root["store"]);
    // Only a name of this folder: a record is no way to point at other files.
    if (record.storeFile.contains(u'/') || record.storeFile.contains(u'\\'))
        record.storeFile.clear();
    record.partial = _i(root["partial"]) != 0;
    record.programmes = _i(root["programmes"]);
    record.bytes = _i(root["bytes"]);
    return record;
}

bool GuideCache::save(const GuideSourceRecord &record) const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["url"] = record.url.toStdString();
    json["etag"] = record.etag.toStdString();
    json["last_modified"] = record.lastModified.toStdString();
    json["fetched_at"] = record.fetchedAt;
    json["store"] = record.storeFile.toStdString();
    json["partial"] = record.partial ? 1 : 0;
    json["programmes"] = record.programmes;
    json["bytes"] = record.bytes;
    if (!QDir().mkpath(m_folder))
        return false;
    // Written beside the old record and renamed by commit(), so a failed write leaves the old one
    // in place. commit() also reports errors of the write before it.
    QSaveFile file(m_folder + u'/' + key(record.url) + QStringLiteral(".json"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The header values are raw bytes; any that are not valid UTF-8 are replaced, where the
    // default handling would throw.
    const std::string text = json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    file.write(text.data(), qint64(text.size()));
    return file.commit();
}

void GuideCache::removeStoresBut(const QString &url, const QString &keep) const
{
    const QDir dir(m_folder);
    // The dash after the key limits the match to this source's stored guides and passes over its
    // download and record.
    const QStringList stores = dir.entryList({ key(url) + QStringLiteral("-*.guide") }, QDir::Files);
    for (const QString &name : stores) {
        // `keep` has to be a bare file name: a full path would equal none of these, and the
        // current guide would be deleted too.
        if (name != keep && !QFile::remove(dir.filePath(name)))
            qCDebug(lcGuide) << "old stored guide still in use, removed later:" << name;
    }
}

} // namespace vesk
