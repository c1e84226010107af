"""The programme guide as an XMLTV document, the same schedule as the short guide, with some of the
quirks of real feeds: a byte-order mark, a bare "&" in titles, an HTML entity without a DOCTYPE, start
times with and without an offset (and one with a colon), a channel declared twice, a repeated
programme and programmes of a channel nobody declared."""

import gzip
import threading
import time
from xml.sax.saxutils import escape, quoteattr

from .epg import titles_of

# The small catalogue's guide covers a day back and two days on; the large one's (50,000 channels) half
# a day around now, so that it stays a few hundred MB unpacked and is made in seconds.
_SMALL_SPAN = (-24 * 3600, 48 * 3600)
_LARGE_SPAN = (-2 * 3600, 10 * 3600)
# A made guide is served for this long before the schedule is laid out again.
_REUSE_SECONDS = 3600


def _time(seconds, style):
    if style == 0:
        return time.strftime("%Y%m%d%H%M%S +0000", time.gmtime(seconds))
    if style == 1:
        # No offset: UTC.
        return time.strftime("%Y%m%d%H%M%S", time.gmtime(seconds))
    # An hour east, written with a colon as some feeds do.
    return time.strftime("%Y%m%d%H%M%S +01:00", time.gmtime(seconds + 3600))


def _title(text):
    # Real feeds often leave a bare "&" unescaped; the rest is escaped.
    return escape(text).replace("&amp;", "&")


def _lines(channels, now, span):
    yield "\ufeff<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv generator-info-name=\"Vesk demo service\">\n"
    for n, ch in enumerate(channels):
        yield f'  <channel id="ch{ch.id}.demo"><display-name>{escape(ch.name)}</display-name></channel>\n'
        if n == 0:
            # Declared twice, as merged feeds do.
            yield f'  <channel id="ch{ch.id}.demo"><display-name>{escape(ch.name)} HD</display-name></channel>\n'
    for ch in channels:
        slot = ch.slot_minutes * 60
        offset = (ch.id * 300) % slot
        titles = titles_of(ch)
        first = int((now + span[0] - offset) // slot)
        last = int((now + span[1] - offset) // slot)
        cid = quoteattr(f"ch{ch.id}.demo")
        for index in range(first, last + 1):
            start = index * slot + offset
            title = titles[(index + ch.id) % len(titles)]
            style = (index + ch.id) % 3
            line = (f'  <programme start="{_time(start, style)}" stop="{_time(start + slot, style)}" channel={cid}>'
                    f'<title lang="en">{_title(title)}</title>'
                    f'<desc lang="en">{escape(title)}&nbsp;on {escape(ch.name)}.</desc></programme>\n')
            yield line
            if index % 17 == 0:
                yield line  # a repeated programme
    start = int(now // 3600) * 3600
    yield (f'  <programme start="{_time(start, 0)}" stop="{_time(start + 3600, 0)}" channel="undeclared.demo">'
           f'<title>Nobody declared this channel</title></programme>\n')
    yield "</tv>\n"


class Guide:
    """The guide's bytes, plain (xmltv.php) and gzip'd (the playlist's x-tvg-url), made on first use."""

    def __init__(self, channels, large):
        self._channels = channels
        self._span = _LARGE_SPAN if large else _SMALL_SPAN
        self._lock = threading.Lock()
        self._made_at = None
        self._plain = self._packed = b""

    def _make(self):
        now = time.time()
        if self._made_at is not None and now - self._made_at < _REUSE_SECONDS:
            return
        self._plain = "".join(_lines(list(self._channels()), now, self._span)).encode("utf-8")
        self._packed = gzip.compress(self._plain, compresslevel=6, mtime=0)
        self._made_at = now

    def plain(self):
        with self._lock:
            self._make()
            return self._plain

    def packed(self):
        with self._lock:
            self._make()
            return self._packed
