#pragma once
// Id lists in the preference store: lists of decimal texts.

#include "state/IdSet.h"

#include <QList>
#include <QString>

namespace vesk {

class PreferenceStore;

// The ids under key in stored order; entries that are no whole number are skipped. A repeated id is
// kept once, at its first place.
IdSet readIdSet(const PreferenceStore &store, const QString &key);
// The same, keeping repeats.
QList<qint64> readIdList(const PreferenceStore &store, const QString &key);
void writeIds(PreferenceStore &store, const QString &key, const QList<qint64> &ids);

} // namespace vesk
