#include "sources/m3u/Classify.h"

#include "sources/m3u/EpisodeTitle.h"
#include "sources/m3u/UrlPath.h"

namespace vesk
{

namespace
{

// \.(mp4|mkv|avi|mov|m4v)$ on a lower-case path.
bool hasVideoFileExtension(QStringView lowerPath)
{
    for (QStringView extension : { u".mp4", u".mkv", u".avi", u".mov", u".m4v" }) {
        if (lowerPath.endsWith(extension))
            return true;
    }
    return false;
}

} // namespace

M3uKind classify(const M3uEntry &entry)
{
    return classifyPath(_pathOf(entry.url), entry.name);
}

M3uKind classifyPath(QStringView lowerPath, QStringView name)
{
    if (lowerPath.contains(u"/movie/"))
        return M3uKind::movie;
    if (lowerPath.contains(u"/series/"))
        return M3uKind::episode;
    if (lowerPath.contains(u"/live/") || !hasVideoFileExtension(lowerPath))
        return M3uKind::live;
    return hasEpisodeTag(name) ? M3uKind::episode : M3uKind::movie;
}

} // namespace vesk
