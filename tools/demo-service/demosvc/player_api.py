"""Answers of /player_api.php for the one demo account.

Listings are encoded once and kept as finished bodies: the large catalogue's movie
listing is tens of megabytes and a client asks for it every session.
"""

import json
import threading
import time
from collections import OrderedDict
from dataclasses import dataclass

from . import epg

_FILTERED_BODIES_KEPT = 64
_EPG_LIMIT_MAX = 50


@dataclass(frozen=True)
class Account:
    username: str
    password: str
    port: int
    max_connections: int


def encode(value):
    """JSON as PHP panels write it: ASCII with \\u escapes and escaped slashes."""
    return json.dumps(value, separators=(",", ":")).replace("/", "\\/").encode("ascii")


def _encode_list(items, chunk=5000):
    """Encodes a long listing a slice at a time so the item objects never all exist at once."""
    parts, batch = [], []
    for item in items:
        batch.append(item)
        if len(batch) == chunk:
            parts.append(encode(batch)[1:-1])
            batch = []
    if batch:
        parts.append(encode(batch)[1:-1])
    return b"[" + b",".join(parts) + b"]"


class PlayerApi:
    def __init__(self, catalogue, renderer, account, seconds_of, active_connections):
        self._catalogue = catalogue
        self._render = renderer
        self._account = account
        self._seconds_of = seconds_of
        self._active = active_connections
        self._bodies = {}
        self._filtered = OrderedDict()
        self._lock = threading.Lock()
        self._building = {}

    def warm(self):
        """Encodes every full listing ahead of the first request (worth it for the large catalogue)."""
        for action in ("get_live_categories", "get_live_streams", "get_vod_categories",
                       "get_vod_streams", "get_series_categories", "get_series"):
            self._listing(action, None)

    def authorised(self, username, password):
        return username == self._account.username and password == self._account.password

    def answer(self, params):
        """The body for one request; params maps form or query fields to texts."""
        if not self.authorised(params.get("username"), params.get("password")):
            return encode({"user_info": {"auth": 0}})
        action = params.get("action", "")
        if action == "":
            return encode(self._login())
        listing = self._listing(action, params.get("category_id") or None)
        if listing is not None:
            return listing
        if action == "get_vod_info":
            return encode(self._vod_info(_int(params.get("vod_id"))))
        if action == "get_series_info":
            return encode(self._series_info(_int(params.get("series_id"))))
        if action in ("get_short_epg", "get_simple_data_table"):
            default = 4 if action == "get_short_epg" else 24
            limit = min(max(_int(params.get("limit")) or default, 1), _EPG_LIMIT_MAX)
            channel = self._catalogue.channel(_int(params.get("stream_id")))
            return encode(epg.short_epg(channel, limit) if channel else {"epg_listings": []})
        return b"[]"

    def _login(self):
        now = time.time()
        a = self._account
        return {
            "user_info": {
                "username": a.username,
                "password": a.password,
                "message": "Welcome to the Vesk TV demo service",
                "auth": 1,
                "status": "Active",
                "exp_date": str(int(now) + 365 * 86400),
                "is_trial": "0",
                "active_cons": str(self._active()),
                "created_at": "1735000000",
                "max_connections": str(a.max_connections),
                "allowed_output_formats": ["m3u8", "ts"],
            },
            "server_info": {
                # The client moves to url:port after login, so both must name this server.
                "url": "127.0.0.1",
                "port": str(a.port),
                "https_port": "",
                "server_protocol": "http",
                "rtmp_port": "",
                "timezone": time.strftime("%Z") or "UTC",
                "timestamp_now": int(now),
                "time_now": time.strftime("%Y-%m-%d %H:%M:%S", time.localtime(now)),
                "process": True,
            },
        }

    def _listing(self, action, category_id):
        c, r = self._catalogue, self._render
        makers = {
            "get_live_categories": lambda: [r.category(x) for x in c.live_categories],
            "get_vod_categories": lambda: [r.category(x) for x in c.vod_categories],
            "get_series_categories": lambda: [r.category(x) for x in c.series_categories],
            "get_live_streams": lambda: (r.channel(x) for x in c.channels(category_id)),
            "get_vod_streams": lambda: (r.movie(x) for x in c.movies(category_id)),
            "get_series": lambda: (r.show(x) for x in c.shows(category_id)),
        }
        make = makers.get(action)
        if make is None:
            return None
        if action.endswith("_categories"):
            category_id = None
        return self._cached((action, category_id), lambda: _encode_list(make()))

    def _cached(self, key, build):
        """Builds each body once, even when several requests ask for it at the same time."""
        with self._lock:
            body = self._bodies.get(key) or self._filtered.get(key)
            if body is not None:
                if key in self._filtered:
                    self._filtered.move_to_end(key)
                return body
            event = self._building.get(key)
            builder = event is None
            if builder:
                event = self._building[key] = threading.Event()
        if not builder:
            event.wait()
            return self._cached(key, build)
        try:
            body = build()
            with self._lock:
                if key[1] is None:
                    self._bodies[key] = body
                else:
                    self._filtered[key] = body
                    while len(self._filtered) > _FILTERED_BODIES_KEPT:
                        self._filtered.popitem(last=False)
            return body
        finally:
            with self._lock:
                del self._building[key]
            event.set()

    def _vod_info(self, movie_id):
        movie = self._catalogue.movie(movie_id)
        if movie is None:
            # What panels send for an unknown id.
            return {"info": [], "movie_data": []}
        return self._render.vod_info(movie, self._seconds_of(movie.file))

    def _series_info(self, series_id):
        show = self._catalogue.show(series_id)
        if show is None:
            return []
        return self._render.series_info(show, self._catalogue.seasons(show), self._seconds_of)


def _int(text):
    try:
        return int(str(text).strip())
    except (TypeError, ValueError):
        return 0
