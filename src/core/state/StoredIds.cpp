/*
 * Converts between id lists and their stored decimal texts; the set form is built from the list
 * form, so both skip the same entries.
 */
#include "state/StoredIds.h"

#include "state/PreferenceStore.h"

namespace vesk {

QList<qint64> readIdList(const PreferenceStore &store, const QString &key)
{
    QList<qint64> ids;
    for (const QString &text : store.texts(key).value_or(QStringList())) {
        bool ok = false;
        // Sets ok to false for text such as "12x" or a number beyond 64 bits.
        const qint64 id = text.toLongLong(&ok, 10);
        if (ok)
            ids.append(id);
    }
    return ids;
}

IdSet readIdSet(const PreferenceStore &store, const QString &key)
{
    IdSet set;
    for (const qint64 id : readIdList(store, key))
        set.insert(id);
    return set;
}

void writeIds(PreferenceStore &store, const QString &key, const QList<qint64> &ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (const qint64 id : ids)
        texts.append(QString::number(id));
    store.setTexts(key, texts);
}

} // namespace vesk
