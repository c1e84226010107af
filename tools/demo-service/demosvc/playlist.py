"""The catalogue as an extended M3U playlist, plus two streams that demand request headers."""

from dataclasses import dataclass
from urllib.parse import quote

from .archive import ARCHIVE_DAYS, has_archive
from .records import Channel


@dataclass(frozen=True)
class Guard:
    """A playlist-only channel whose stream answers 403 unless one header has one value."""
    channel: Channel
    header: str  # "User-Agent" or "Referer"
    option: str  # the #EXTVLCOPT key that announces the header
    value: str


def guards(base_url):
    ua = Channel(9001, 9001, "Guarded UA Channel", "guarded", 0, 0, "news", 30, 1735000000)
    referer = Channel(9002, 9002, "Guarded Referer Channel", "guarded", 2, 5, "sports", 30, 1735000000)
    return {
        ua.id: Guard(ua, "User-Agent", "http-user-agent", "VeskDemoBox/2.0"),
        referer.id: Guard(referer, "Referer", "http-referrer", f"{base_url}/portal/"),
    }


GUARDED_GROUP = "Guarded Streams"


def _attr(value):
    # Attribute values are double-quoted; a quote inside would end them early.
    return value.replace('"', "'")


def _extinf(name, logo, group, tvg_id="", extra=""):
    return (f'#EXTINF:-1 tvg-id="{_attr(tvg_id)}" tvg-name="{_attr(name)}" '
            f'tvg-logo="{_attr(logo)}" group-title="{_attr(group)}"{extra},{name}\n')


def _archive_attributes(base, u, p, ch):
    """A channel's archive in the playlist's form: the whole address, with the programme's times."""
    if not has_archive(ch):
        return ""
    source = f"{base}/archive/{u}/{p}/{ch.id}/{{utc}}-{{utcend}}.ts"
    return f' catchup="default" catchup-days="{ARCHIVE_DAYS}" catchup-source="{_attr(source)}"'


def build_playlist(catalogue, renderer, guarded, username, password, live_ext="ts"):
    """The whole playlist as UTF-8 bytes, in the order live, movies, episodes."""
    base, u, p = renderer.base, quote(username, safe=""), quote(password, safe="")
    names = {}
    for c in (*catalogue.live_categories, *catalogue.vod_categories, *catalogue.series_categories):
        names[c.id] = c.name
    # The guide's address as real playlists announce it.
    out = [f'#EXTM3U x-tvg-url="{base}/epg.xml.gz"\n']
    for ch in catalogue.channels():
        out.append(_extinf(ch.name, renderer.picture("logos", ch.logo), names[ch.category_id], f"ch{ch.id}.demo",
                           _archive_attributes(base, u, p, ch)))
        out.append(f"{base}/live/{u}/{p}/{ch.id}.{live_ext}\n")
    for g in guarded.values():
        ch = g.channel
        out.append(_extinf(ch.name, renderer.picture("logos", ch.logo), GUARDED_GROUP, f"ch{ch.id}.demo"))
        out.append(f"#EXTVLCOPT:{g.option}={g.value}\n")
        out.append(f"{base}/live/{u}/{p}/{ch.id}.{live_ext}\n")
    for m in catalogue.movies():
        out.append(_extinf(m.name, renderer.picture("posters", m.poster), names[m.category_id]))
        out.append(f"{base}/movie/{u}/{p}/{m.id}.{m.extension or 'mp4'}\n")
    for s in catalogue.shows():
        cover = renderer.picture("covers", s.cover)
        for season, episodes in sorted(catalogue.seasons(s).items()):
            for e in episodes:
                out.append(_extinf(f"{s.name} S{season:02d}E{e.number:02d}", cover, names[s.category_id]))
                out.append(f"{base}/series/{u}/{p}/{e.id}.{e.extension}\n")
    return "".join(out).encode("utf-8")
