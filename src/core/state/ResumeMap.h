#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

namespace vesk
{

// Resume positions in whole seconds by resume key ("movie:<id>", "ep:<id>"), in insertion order.
class ResumeMap
{
public:
    // The position stored for key, 0 when there is none.
    qint64 value(const QString &key) const { return m_positions.value(key, 0); }
    bool contains(const QString &key) const { return m_positions.contains(key); }
    qsizetype size() const { return m_order.size(); }
    const QStringList &keys() const { return m_order; }

    // An existing key keeps its place; a new one goes last.
    void set(const QString &key, qint64 seconds);
    void remove(const QString &key);

    // The stored text form: one JSON object, keys in map order, whole-number values.
    QByteArray toJsonText() const;
    // Reads the stored text form; absent unless it is a JSON object whose every value is a number
    // (each truncated toward zero to whole seconds).
    static std::optional<ResumeMap> fromJsonText(QByteArrayView text);

private:
    QStringList m_order;
    QHash<QString, qint64> m_positions;
};

} // namespace vesk
