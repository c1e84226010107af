#pragma once

#include "state/PreferenceStore.h"

#include <QFuture>
#include <QObject>
#include <QThreadPool>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace vesk
{

// The preference store as one JSON object file, "preferences.json", in a folder. Every change rewrites
// the whole file atomically (a temporary file renamed over the old one), so an interrupted write never
// leaves a damaged file behind. Changes made in one event-loop turn are written together, on a single
// worker thread so that writes land in order without blocking the UI thread; a write that fails is tried
// again after short pauses. The file is readable by its owner alone.
//
// A missing or empty file reads as no values. A file that is there but damaged (cut short, not UTF-8,
// not a JSON object) is never overwritten: before the first write it is renamed aside with the date, and
// couldNotRead() tells. A file that could not even be opened (on Windows a virus scanner may hold it for
// a moment) reads as no values too, and is read again before the first write: if it reads then, its
// values are kept under every key this run did not change; if it still cannot be opened it is renamed
// aside whole, and only then replaced.
class FilePreferenceStore : public QObject, public PreferenceStore
{
    Q_OBJECT

public:
    explicit FilePreferenceStore(const QString &folder, QObject *parent = nullptr);
    // Writes what is still pending and waits for it.
    ~FilePreferenceStore() override;

    static constexpr const char *fileName = "preferences.json";
    QString filePath() const { return m_path; }

    std::optional<QString> text(const QString &key) const override;
    std::optional<bool> boolean(const QString &key) const override;
    std::optional<QStringList> texts(const QString &key) const override;

    void setText(const QString &key, const QString &value) override;
    void setBoolean(const QString &key, bool value) override;
    void setTexts(const QString &key, const QStringList &value) override;
    void remove(const QString &key) override;

    QCoro::Task<> written() override;
    bool couldNotRead() const override { return m_couldNotRead; }

    // Writes pending changes now and blocks until every write is done (application exit).
    void flush();

    // The state of the file on disk; only the writer thread uses it after construction.
    struct Disk;

private:
    void changed(const std::string &key);
    void startWrite();
    bool lastWriteFailed() const;
    const nlohmann::ordered_json *find(const QString &key) const;

    QString m_path;
    nlohmann::ordered_json m_values = nlohmann::ordered_json::object();
    bool m_couldNotRead = false;
    // While the file's values may still turn up (it could not be opened at start), the keys this run
    // changed: only those override what the file holds.
    bool m_keepChangedKeys = false;
    std::set<std::string> m_changedKeys;
    bool m_dirty = false;
    std::shared_ptr<Disk> m_disk;
    QThreadPool m_writer;
    std::optional<QFuture<bool>> m_lastWrite;
};

} // namespace vesk
