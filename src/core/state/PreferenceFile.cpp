#include "state/PreferenceFile.h"

#include "logging/Logging.h"
#include "models/Json.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>
#include <iterator>

namespace vesk
{
namespace
{

// Pauses before the second, third and fourth try of an open that failed.
constexpr int retryPausesMs[] = { 20, 60, 150 };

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

PreferenceFileRead fromBytes(QByteArray bytes)
{
    PreferenceFileRead read;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    if (bytes.trimmed().isEmpty())
        return read;
    // Our own writes are always UTF-8; anything else is damage, even where the reader can replace it.
    const bool utf8 = simdjson::validate_utf8(bytes.constData(), size_t(bytes.size()));
    read.outcome = utf8 ? PreferenceFileRead::Outcome::readable : PreferenceFileRead::Outcome::damaged;
    simdjson::dom::object object;
    const auto doc = parseJson(bytes);
    if (!doc || doc->root().get_object().get(object) != simdjson::SUCCESS) {
        read.outcome = PreferenceFileRead::Outcome::damaged;
        return read;
    }
    for (const auto field : object)
        read.values[std::string(field.key)] = toJson(field.value);
    return read;
}

} // namespace

PreferenceFileRead readPreferenceFile(const QString &path)
{
    QFile file(path);
    for (size_t attempt = 0; !file.open(QIODevice::ReadOnly); ++attempt) {
        if (!QFileInfo::exists(path))
            return {};
        qCDebug(lcState) << "cannot open" << path << file.errorString();
        if (attempt == std::size(retryPausesMs))
            return { PreferenceFileRead::Outcome::unopened };
        QThread::msleep(retryPausesMs[attempt]);
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        qCDebug(lcState) << "cannot read" << path << file.errorString();
        return { PreferenceFileRead::Outcome::unopened };
    }
    PreferenceFileRead read = fromBytes(bytes);
    if (read.outcome == PreferenceFileRead::Outcome::damaged)
        qCDebug(lcState) << path << "is damaged";
    return read;
}

bool setPreferenceFileAside(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    const QString base = path + QStringLiteral(".unreadable-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd'T'HH-mm-ss"));
    QString aside = base;
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = base + u'-' + QString::number(n);
    // A plain rename: it never reads the file, so it works for one we may not read, and it either
    // moves the file whole or leaves it where it is.
    if (!QDir().rename(path, aside)) {
        qCDebug(lcState) << "cannot set" << path << "aside";
        return false;
    }
    qCDebug(lcState) << "kept the unreadable" << path << "as" << aside;
    return true;
}

bool writePreferenceFile(const QString &folder, const QString &path, const QByteArray &bytes)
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

} // namespace vesk
