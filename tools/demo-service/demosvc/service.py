"""Puts the parts together and runs the HTTP server on 127.0.0.1."""

import sys
import threading
from http.server import ThreadingHTTPServer

from .archive import Archive
from .handler import Handler
from .large_catalogue import LargeCatalogue
from .live import LiveStreams
from .media import MediaLibrary
from .player_api import Account, PlayerApi
from .playlist import build_playlist, guards
from .small_catalogue import SmallCatalogue
from .xmltv import Guide
from .xtream_json import Renderer

MAX_LIVE_ENCODERS = 4


class _Server(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A player that hangs up mid-answer is normal; anything else is worth a line.
        error = sys.exc_info()[1]
        if not isinstance(error, (ConnectionError, TimeoutError)):
            sys.stderr.write(f"demo-service: error while answering {client_address}: {error!r}\n")


class Service:
    def __init__(self, data_dir, port, username, password, large=False, quick=False, verbose=False):
        self.verbose = verbose
        self.catalogue = LargeCatalogue() if large else SmallCatalogue()
        self.media = MediaLibrary(data_dir, quick, self.catalogue.picture_texts(), verbose)
        self._username, self._password = username, password
        self._port = port
        self._large = large
        self._playlists = {}
        self._playlist_lock = threading.Lock()
        self.httpd = None

    def prepare(self, log=print, stopping=lambda: False):
        """Binds the socket (a busy port fails at once), then makes the missing media."""
        self.httpd = _Server(("127.0.0.1", self._port), Handler)
        try:
            self.media.ensure(log, stopping)
        except BaseException:
            self.httpd.server_close()
            raise
        self.httpd.service = self
        self.port = self.httpd.server_address[1]
        self.base_url = f"http://127.0.0.1:{self.port}"
        self.account = Account(self._username, self._password, self.port, MAX_LIVE_ENCODERS)
        self.renderer = Renderer(self.base_url)
        self.guards = guards(self.base_url)
        self.live = LiveStreams(self.media.profile, MAX_LIVE_ENCODERS, self.verbose)
        self.archive = Archive(self.verbose)
        self.guide = Guide(self.catalogue.channels, self._large)
        self.api = PlayerApi(self.catalogue, self.renderer, self.account, self.media.seconds, self.live.active)
        if self.catalogue.large:
            # A client asks for every listing right after signing in; have them ready.
            threading.Thread(target=self.api.warm, name="warm-listings", daemon=True).start()

    def serve_forever(self):
        self.httpd.serve_forever(poll_interval=0.25)

    def shutdown(self):
        """Safe to call from any thread other than the one in serve_forever."""
        self.httpd.shutdown()

    def close(self):
        self.live.stop()
        if getattr(self, "archive", None):
            self.archive.close()
        self.httpd.server_close()

    def ready_line(self):
        return f"Demo TV service on {self.base_url} user={self.account.username} password={self.account.password}"

    def playlist(self, live_ext="ts"):
        with self._playlist_lock:
            if live_ext not in self._playlists:
                self._playlists[live_ext] = build_playlist(
                    self.catalogue, self.renderer, self.guards, self.account.username, self.account.password, live_ext)
            return self._playlists[live_ext]

    def index_text(self):
        a, base = self.account, self.base_url
        return "\n".join([
            "Vesk TV demo service",
            "",
            f"Xtream server:  {base}   user name: {a.username}   password: {a.password}",
            f"M3U playlist:   {base}/playlist.m3u",
            f"XMLTV guide:    {base}/xmltv.php?username={a.username}&password={a.password}   {base}/epg.xml.gz",
            f"                {base}/get.php?username={a.username}&password={a.password}&type=m3u_plus&output=ts",
            f"Player API:     {base}/player_api.php?username={a.username}&password={a.password}&action=get_live_streams",
            f"Live streams:   {base}/live/{a.username}/{a.password}/ID.ts or ID.m3u8",
            f"Archive:        {base}/timeshift/{a.username}/{a.password}/MINUTES/YYYY-MM-DD:HH-MM/ID.ts (odd ids)",
            f"Movies:         {base}/movie/{a.username}/{a.password}/ID.mp4",
            f"Episodes:       {base}/series/{a.username}/{a.password}/ID.mp4",
            f"Catalogue:      {self.catalogue.counts()}",
            "",
        ])
