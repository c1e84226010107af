#include "state/FilePreferenceStore.h"

#include "logging/Logging.h"
#include "state/PreferenceFile.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDir>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <iterator>

namespace vesk
{
namespace
{

// Pauses before the second and third try of a write that failed.
constexpr int writeRetryPausesMs[] = { 100, 400 };

QString fromStd(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

struct FilePreferenceStore::Disk {
    enum class Old {
        replaceable, // missing or read: a write may replace it
        damaged, // set it aside before the first write
        unopened, // read it again before the first write
    };

    QString folder;
    QString path;
    Old old = Old::replaceable;
    // What the file held when it could be read only after the start.
    std::optional<nlohmann::ordered_json> lateValues;

    // Makes sure that replacing the old file loses nothing; false while it must stay as it is.
    bool settle()
    {
        if (old == Old::unopened) {
            PreferenceFileRead read = readPreferenceFile(path);
            if (read.outcome != PreferenceFileRead::Outcome::missing
                && read.outcome != PreferenceFileRead::Outcome::unopened)
                lateValues = std::move(read.values);
            // Still not readable: it is kept whole under another name rather than never written again.
            old = read.outcome == PreferenceFileRead::Outcome::missing
                    || read.outcome == PreferenceFileRead::Outcome::readable
                ? Old::replaceable
                : Old::damaged;
        }
        if (old == Old::damaged) {
            if (!setPreferenceFileAside(path))
                return false;
            old = Old::replaceable;
        }
        return true;
    }

    QByteArray bytesOf(const nlohmann::ordered_json &values, const std::set<std::string> &changedKeys) const
    {
        if (!lateValues)
            return QByteArray::fromStdString(values.dump());
        nlohmann::ordered_json merged = *lateValues;
        for (const std::string &key : changedKeys) {
            const auto it = values.find(key);
            if (it == values.end())
                merged.erase(key);
            else
                merged[key] = *it;
        }
        return QByteArray::fromStdString(merged.dump());
    }

    // Runs on the writer thread.
    bool write(const nlohmann::ordered_json &values, const std::set<std::string> &changedKeys)
    {
        for (size_t attempt = 0;; ++attempt) {
            if (settle() && writePreferenceFile(folder, path, bytesOf(values, changedKeys)))
                return true;
            if (attempt == std::size(writeRetryPausesMs)) {
                // Kept in memory: the next change, or the application's exit, writes it again.
                qCDebug(lcState) << "could not write" << path << "after" << attempt + 1 << "tries";
                return false;
            }
            qCDebug(lcState) << "could not write" << path << "- trying again";
            QThread::msleep(writeRetryPausesMs[attempt]);
        }
    }
};

FilePreferenceStore::FilePreferenceStore(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_path(QDir(folder).filePath(QLatin1String(fileName)))
    , m_disk(std::make_shared<Disk>())
{
    m_disk->folder = folder;
    m_disk->path = m_path;
    PreferenceFileRead read = readPreferenceFile(m_path);
    m_values = std::move(read.values);
    switch (read.outcome) {
    case PreferenceFileRead::Outcome::missing:
    case PreferenceFileRead::Outcome::readable:
        break;
    case PreferenceFileRead::Outcome::damaged:
        m_disk->old = Disk::Old::damaged;
        m_couldNotRead = true;
        break;
    case PreferenceFileRead::Outcome::unopened:
        m_disk->old = Disk::Old::unopened;
        m_couldNotRead = true;
        m_keepChangedKeys = true;
        break;
    }

    m_writer.setMaxThreadCount(1);
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &FilePreferenceStore::flush);
}

FilePreferenceStore::~FilePreferenceStore()
{
    flush();
}

const nlohmann::ordered_json *FilePreferenceStore::find(const QString &key) const
{
    const auto it = m_values.find(key.toStdString());
    return it == m_values.end() ? nullptr : &*it;
}

std::optional<QString> FilePreferenceStore::text(const QString &key) const
{
    const auto *value = find(key);
    if (!value || !value->is_string())
        return std::nullopt;
    return fromStd(value->get_ref<const std::string &>());
}

std::optional<bool> FilePreferenceStore::boolean(const QString &key) const
{
    const auto *value = find(key);
    if (!value || !value->is_boolean())
        return std::nullopt;
    return value->get<bool>();
}

std::optional<QStringList> FilePreferenceStore::texts(const QString &key) const
{
    const auto *value = find(key);
    if (!value || !value->is_array())
        return std::nullopt;
    QStringList list;
    for (const auto &element : *value) {
        // A hand-edited list may hold numbers; they read as their decimal text.
        if (element.is_string())
            list.append(fromStd(element.get_ref<const std::string &>()));
        else if (element.is_number_integer())
            list.append(fromStd(element.dump()));
    }
    return list;
}

void FilePreferenceStore::setText(const QString &key, const QString &value)
{
    const std::string name = key.toStdString();
    m_values[name] = value.toStdString();
    changed(name);
}

void FilePreferenceStore::setBoolean(const QString &key, bool value)
{
    const std::string name = key.toStdString();
    m_values[name] = value;
    changed(name);
}

void FilePreferenceStore::setTexts(const QString &key, const QStringList &value)
{
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const QString &text : value)
        array.push_back(text.toStdString());
    const std::string name = key.toStdString();
    m_values[name] = std::move(array);
    changed(name);
}

void FilePreferenceStore::remove(const QString &key)
{
    const std::string name = key.toStdString();
    m_values.erase(name);
    changed(name);
}

void FilePreferenceStore::changed(const std::string &key)
{
    if (m_keepChangedKeys)
        m_changedKeys.insert(key);
    // Changes made in the same event-loop turn go out in one write.
    if (m_dirty)
        return;
    m_dirty = true;
    QMetaObject::invokeMethod(this, &FilePreferenceStore::startWrite, Qt::QueuedConnection);
}

bool FilePreferenceStore::lastWriteFailed() const
{
    return m_lastWrite && m_lastWrite->isFinished() && !m_lastWrite->result();
}

void FilePreferenceStore::startWrite()
{
    // A write that failed is tried again with the next one that starts, whatever changed since.
    if (!m_dirty && !lastWriteFailed())
        return;
    m_dirty = false;
    // One writer thread runs the writes one after the other, in the order they were started.
    m_lastWrite = QtConcurrent::run(&m_writer,
        [disk = m_disk, values = m_values, changedKeys = m_changedKeys] { return disk->write(values, changedKeys); });
    // The outcome comes back to this thread: a write that failed after its retries is reported.
    m_lastWrite->then(this, [this](bool written) {
        if (!written)
            reportWriteFailure();
    });
}

QCoro::Task<> FilePreferenceStore::written()
{
    startWrite();
    if (!m_lastWrite)
        co_return;
    // Writes finish in order, so the last one finishing means every earlier one has.
    const QFuture<bool> last = *m_lastWrite;
    co_await last;
}

void FilePreferenceStore::flush()
{
    startWrite();
    m_writer.waitForDone();
}

} // namespace vesk
