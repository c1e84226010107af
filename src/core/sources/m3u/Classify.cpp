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
    bool series = false;
    bool live = false;
    const QStringView text = path.text();
    for (qsizetype at = text.indexOf(u'/'); at >= 0; at = text.indexOf(u'/', at + 1)) {
        if (path.hasAt(at, QLatin1StringView("/movie/")))
            return M3uKind::movie;
        series = series || path.hasAt(at, QLatin1StringView("/series/"));
        live = live || path.hasAt(at, QLatin1StringView("/live/"));
    }
    if (series)
        return M3uKind::episode;
    if (live)
        return M3uKind::live;
    // \.(mp4|mkv|avi|mov|m4v)$
    for (const char *extension : { ".mp4", ".mkv", ".avi", ".mov", ".m4v" }) {
        if (path.hasAt(text.size() - 4, QLatin1StringView(extension, 4)))
            return std::nullopt;
    }
    return M3uKind::live;
}

} // namespace vesk
