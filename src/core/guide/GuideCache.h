#pragma once
// The cache folder of the programme guides: per source address, the file as downloaded, the stored guide
// built from it and a small record of when and what was fetched, so that a start uses them at once and
// downloads only what is older than its age limit.
//
//   <key>.xmltv           the guide as the server sent it (".part" while it arrives), until it is stored
//   <key>-<time>.guide    the stored guide; a new one gets a new name, so that one still mapped (Windows
//                         keeps mapped files) is never written over
//   <key>.json            GuideSourceRecord
//
// `key` is a hash of the address, so the password in an Xtream address never names a file.

#include <QByteArray>
#include <QString>

namespace vesk
{

struct GuideSourceRecord {
    QString url;
    QByteArray etag;
    QByteArray lastModified;
    qint64 fetchedAt = 0; // milliseconds since the epoch of the last answer (a body or "not modified")
    QString storeFile; // the stored guide's file name, or empty
    bool partial = false;
    qint64 programmes = 0;
    qint64 bytes = 0;
};

class GuideCache
{
public:
    explicit GuideCache(QString folder);

    const QString &folder() const { return m_folder; }
    // What the record of `url` says; a record with the address alone when there is none (or it is unreadable).
    GuideSourceRecord record(const QString &url) const;
    // Replaces the record in one step. False when the folder cannot be written.
    bool save(const GuideSourceRecord &record) const;

    QString downloadPath(const QString &url) const;
    QString partPath(const QString &url) const { return downloadPath(url) + QStringLiteral(".part"); }
    // A name for a new stored guide built at `builtAt` (seconds since the epoch).
    QString newStorePath(const QString &url, qint64 builtAt) const;
    QString storePath(const GuideSourceRecord &record) const;
    // Deletes the source's stored guides but `keep`; one that the system keeps (still mapped) goes later.
    void removeStoresBut(const QString &url, const QString &keep) const;

private:
    QString key(const QString &url) const;

    QString m_folder;
};

} // namespace vesk
