#include "sources/m3u/Classify.h"

#include "sources/m3u/EpisodeTitle.h"

namespace vesk
{

M3uKind classify(const M3uEntry &entry)
{
    if (const std::optional<M3uKind> kind = kindOfAddress(AddressPath(entry.url)))
        return *kind;
    return videoFileKind(entry.name);
}

M3uKind videoFileKind(QStringView name)
{
    return hasEpisodeTag(name) ? M3uKind::episode : M3uKind::movie;
}

std::optional<M3uKind> kindOfAddress(const AddressPath &path)
{
    // "/movie/" anywhere wins over "/series/" anywhere, which wins over "/live/": one pass over the slashes.
    // The letter after a slash tells which of the three can start there.
    bool series = false;
    bool live = false;
    const QStringView text = path.text();
    for (qsizetype at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != u'/')
            continue;
        // `| 0x20` lower-cases an ASCII letter and makes no other character an m, s or l.
        switch (text[at + 1].unicode() | 0x20) {
        case u'm':
            if (path.hasAt(at, QLatin1StringView("/movie/")))
                return M3uKind::movie;
            break;
        case u's':
            series = series || path.hasAt(at, QLatin1StringView("/series/"));
            break;
        case u'l':
            live = live || path.hasAt(at, QLatin1StringView("/live/"));
            break;
        default:
            break;
        }
    }
    if (series)
        return M3uKind::episode;
    if (live)
        return M3uKind::live;
    // \.(mp4|mkv|avi|mov|m4v)$
    if (text.size() < 4 || text[text.size() - 4] != u'.')
        return M3uKind::live;
    for (const char *extension : { ".mp4", ".mkv", ".avi", ".mov", ".m4v" }) {
        if (path.hasAt(text.size() - 4, QLatin1StringView(extension, 4)))
            return std::nullopt;
    }
    return M3uKind::live;
}

} // namespace vesk
