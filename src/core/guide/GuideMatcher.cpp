#include "guide/GuideMatcher.h"

#include <QRegularExpression>
#include <algorithm>

namespace vesk
{
namespace
{

// Words that say how a channel is sent, not which channel it is.
bool isQualityWord(QStringView word)
{
    static const QStringList words { QStringLiteral("hd"), QStringLiteral("fhd"), QStringLiteral("uhd"),
        QStringLiteral("sd"), QStringLiteral("4k"), QStringLiteral("hevc"), QStringLiteral("h265"),
        QStringLiteral("1080p"), QStringLiteral("720p"), QStringLiteral("hq"), QStringLiteral("lq") };
    return words.contains(word);
}

// The different names of the channels that share one guide id, counted up to three: that is all the
// matching asks, and a set per id was most of a large catalogue's matching memory.
class NamesOfId
{
public:
    void add(const QString &name)
    {
        if (m_count >= 3)
            return;
        for (int i = 0; i < std::min(m_count, 2); ++i) {
            if (m_names[i] == name)
                return;
        }
        if (m_count < 2)
            m_names[m_count] = name;
        ++m_count;
    }
    int count() const { return m_count; }

private:
    QString m_names[2];
    int m_count = 0;
};

// Each channel found by a key: the first store's, unless only a later store has programmes for it.
class KeyTable
{
public:
    void offer(const QString &key, GuideChannelRef ref, bool hasProgrammes)
    {
        if (key.isEmpty())
            return;
        auto found = m_refs.find(key);
        if (found == m_refs.end())
            m_refs.insert(key, Entry { ref, hasProgrammes });
        else if (!found->hasProgrammes && hasProgrammes)
            *found = Entry { ref, hasProgrammes };
    }
    GuideChannelRef find(const QString &key) const { return key.isEmpty() ? GuideChannelRef() : m_refs.value(key).ref; }

private:
    struct Entry {
        GuideChannelRef ref;
        bool hasProgrammes = false;
    };
    QHash<QString, Entry> m_refs;
};

} // namespace

QString guideIdKey(const QString &id)
{
    QString key = id.trimmed();
    const qsizetype at = key.lastIndexOf(u'@');
    if (at > 0)
        key.truncate(at);
    key = key.toCaseFolded();
    key.removeIf([](QChar c) { return c == u'.' || c.isSpace(); });
    return key;
}

QString guideNameKey(const QString &name)
{
    QString key = name.toCaseFolded();
    key.replace(u'_', u' ');
    // A country or group prefix such as "UK| ", "|DE| ", "FR: " or "[US] ".
    static const QRegularExpression prefix(QStringLiteral("^\\s*(\\[[^\\]]{1,6}\\]|\\|?\\s*\\p{L}{2,3}\\s*[|:])\\s*"));
    key.remove(prefix);
    return key.simplified();
}

QString guideNameKeyWithoutQuality(const QString &name)
{
    QStringList words = guideNameKey(name).split(u' ', Qt::SkipEmptyParts);
    words.removeIf([](const QString &word) { return isQualityWord(word); });
    return words.join(u' ');
}

QHash<qint64, GuideChannelRef> matchGuideChannels(
    const GuideStoreList &stores, const QList<GuideChannelKeys> &channels, const QHash<qint64, QString> &userMapping)
{
    KeyTable exactIds, idKeys, names, plainNames;
    for (int s = 0; s < stores.size(); ++s) {
        const GuideStore &store = *stores[s];
        for (int c = 0; c < store.channelCount(); ++c) {
            const GuideChannelInfo info = store.channel(c);
            const GuideChannelRef ref { s, c, 0 };
            const bool hasProgrammes = !store.programmes(c).empty();
            exactIds.offer(info.id, ref, hasProgrammes);
            idKeys.offer(guideIdKey(info.id), ref, hasProgrammes);
            for (const QString &name : info.names) {
                names.offer(guideNameKey(name), ref, hasProgrammes);
                plainNames.offer(guideNameKeyWithoutQuality(name), ref, hasProgrammes);
            }
        }
    }

    // Ids that channels of three or more different names share are no real ids.
    QHash<QString, NamesOfId> namesById;
    for (const GuideChannelKeys &keys : channels) {
        const QString id = keys.guideId.toString().trimmed();
        if (!id.isEmpty())
            namesById[id].add(guideNameKeyWithoutQuality(keys.name.toString()));
    }

    QHash<qint64, GuideChannelRef> matches;
    matches.reserve(channels.size());
    for (const GuideChannelKeys &keys : channels) {
        GuideChannelRef ref;
        const auto mapped = userMapping.constFind(keys.liveId);
        if (mapped != userMapping.cend())
            ref = exactIds.find(*mapped);
        const QString id = keys.guideId.toString().trimmed();
        const QString name = keys.name.toString();
        if (!ref.isValid() && !id.isEmpty() && namesById.value(id).count() < 3) {
            ref = exactIds.find(id);
            if (!ref.isValid())
                ref = idKeys.find(guideIdKey(id));
        }
        for (const QString *text : { &keys.tvgName, &name }) {
            if (!ref.isValid())
                ref = names.find(guideNameKey(*text));
        }
        for (const QString *text : { &keys.tvgName, &name }) {
            if (!ref.isValid())
                ref = plainNames.find(guideNameKeyWithoutQuality(*text));
        }
        if (ref.isValid()) {
            ref.shiftSeconds = keys.shiftSeconds;
            matches.insert(keys.liveId, ref);
        }
    }
    return matches;
}

} // namespace vesk
