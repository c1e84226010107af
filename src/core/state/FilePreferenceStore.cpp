#include "state/FilePreferenceStore.h"

#include "models/Json.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

namespace vesk
{
namespace
{

nlohmann::ordered_json toJson(simdjson::dom::element value)
{
    using Type = simdjson::dom::element_type;
    switch (value.type()) {
    case Type::STRING:
        return std::string(value.get_string().value_unsafe());
    case Type::BOOL:
        return value.get_bool().value_unsafe();
    case Type::INT64:
        return value.get_int64().value_unsafe();
    case Type::UINT64:
        return value.get_uint64().value_unsafe();
    case Type::DOUBLE:
        return value.get_double().value_unsafe();
    case Type::ARRAY: {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        // Named: a range over value_unsafe() of a temporary result would outlive that result.
        const simdjson::dom::array elements = value.get_array().value_unsafe();
        for (const auto element : elements)
            array.push_back(toJson(element));
        return array;
    }
    case Type::OBJECT: {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        const simdjson::dom::object fields = value.get_object().value_unsafe();
        for (const auto field : fields)
            object[std::string(field.key)] = toJson(field.value);
        return object;
    }
    case Type::NULL_VALUE:
        break;
    }
    return nullptr;
}

// Runs on the writer thread. The temporary file only replaces the old one once it is complete.
bool writeFile(const QString &folder, const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(folder))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The file may hold connection data: the owner alone may read it.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString fromStd(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

FilePreferenceStore::FilePreferenceStore(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
    , m_path(QDir(folder).filePath(QLatin1String(fileName)))
{
    m_writer.setMaxThreadCount(1);
    read();
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &FilePreferenceStore::flush);
}

FilePreferenceStore::~FilePreferenceStore()
{
    flush();
}

void FilePreferenceStore::read()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const auto doc = parseJson(file.readAll());
    if (!doc)
        return;
    simdjson::dom::object object;
    if (doc->root().get_object().get(object) != simdjson::SUCCESS)
        return;
    for (const auto field : object)
        m_values[std::string(field.key)] = toJson(field.value);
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
    m_values[key.toStdString()] = value.toStdString();
    changed();
}

void FilePreferenceStore::setBoolean(const QString &key, bool value)
{
    m_values[key.toStdString()] = value;
    changed();
}

void FilePreferenceStore::setTexts(const QString &key, const QStringList &value)
{
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const QString &text : value)
        array.push_back(text.toStdString());
    m_values[key.toStdString()] = std::move(array);
    changed();
}

void FilePreferenceStore::remove(const QString &key)
{
    m_values.erase(key.toStdString());
    changed();
}

void FilePreferenceStore::changed()
{
    // Changes made in the same event-loop turn go out in one write.
    if (m_dirty)
        return;
    m_dirty = true;
    QMetaObject::invokeMethod(this, &FilePreferenceStore::startWrite, Qt::QueuedConnection);
}

void FilePreferenceStore::startWrite()
{
    if (!m_dirty)
        return;
    m_dirty = false;
    const std::string text = m_values.dump();
    // One writer thread runs the writes one after the other, in the order they were started.
    m_lastWrite
        = QtConcurrent::run(&m_writer, writeFile, m_folder, m_path, QByteArray(text.data(), qsizetype(text.size())));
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
