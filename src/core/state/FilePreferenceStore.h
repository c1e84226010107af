#pragma once

#include "state/PreferenceStore.h"

#include <QFuture>
#include <QObject>
#include <QThreadPool>
#include <nlohmann/json.hpp>

namespace vesk
{

// The preference store as one JSON object file, "preferences.json", in a folder. Every change rewrites
// the whole file atomically (a temporary file renamed over the old one), so an interrupted write never
// leaves a damaged file behind. Changes made in one event-loop turn are written together, on a single
// worker thread so that writes land in order without blocking the UI thread. The file is readable by
// its owner alone. A missing, empty or unreadable file reads as no values and is left alone until the
// first change.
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

    // Writes pending changes now and blocks until every write is done (application exit).
    void flush();

private:
    void read();
    void changed();
    void startWrite();
    const nlohmann::ordered_json *find(const QString &key) const;

    QString m_folder;
    QString m_path;
    nlohmann::ordered_json m_values = nlohmann::ordered_json::object();
    bool m_dirty = false;
    QThreadPool m_writer;
    std::optional<QFuture<bool>> m_lastWrite;
};

} // namespace vesk
