"""HTTP routes of the demo service: the player API, the playlist, streams and pictures."""

import os
import re
import sys
from http.server import BaseHTTPRequestHandler
from urllib.parse import parse_qsl, unquote, urlsplit

from .archive import has_archive, xtream_start
from .ranges import Unsatisfiable, parse_range

_MAX_FORM_BYTES = 1 << 20
_STREAM_FILE = re.compile(r"^(\d+)\.(\w+)$")
_ITEM_FILE = re.compile(r"^([^/]+)\.(\w+)$")
_SEGMENT_FILE = re.compile(r"^(\d+)\.ts$")
_ARCHIVE_FILE = re.compile(r"^(\d+)\.ts$")
_ARCHIVE_SPAN = re.compile(r"^(\d+)-(\d+)\.ts$")
_PICTURE = re.compile(r"^/images/(\w+)/(\d+)\.png$")
_TYPES = {
    ".mp4": "video/mp4",
    ".mkv": "video/x-matroska",
    ".ts": "video/mp2t",
    ".png": "image/png",
}


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "VeskDemo/1.0"
    sys_version = ""
    # Also ends a live stream whose player stopped reading for this long.
    timeout = 120

    @property
    def svc(self):
        return self.server.service

    def log_message(self, format, *args):
        if self.svc.verbose:
            sys.stderr.write(f"demo-service: {self.address_string()} {format % args}\n")

    # Methods.

    def do_GET(self):
        self._route(head=False)

    def do_HEAD(self):
        self._route(head=True)

    def do_POST(self):
        url = urlsplit(self.path)
        if url.path != "/player_api.php":
            self._drain_body()
            self._text(405, "Only the player API takes POST requests.\n")
            return
        params = dict(parse_qsl(url.query, keep_blank_values=True))
        length = self._content_length()
        if length is None:
            self.close_connection = True
            self._text(411, "A form needs a valid Content-Length.\n")
            return
        if length > _MAX_FORM_BYTES:
            self.close_connection = True
            self._text(413, "Form too large.\n")
            return
        body = self.rfile.read(length).decode("utf-8", errors="replace") if length else ""
        params.update(parse_qsl(body, keep_blank_values=True))
        self._send(200, "application/json", self.svc.api.answer(params))

    def _content_length(self):
        """The declared body length; None when it is malformed or the body is chunked."""
        if "chunked" in self.headers.get("Transfer-Encoding", "").lower():
            return None
        text = (self.headers.get("Content-Length") or "0").strip()
        return int(text) if text.isdigit() else None

    def _drain_body(self):
        length = self._content_length()
        if length is not None and length <= _MAX_FORM_BYTES:
            self.rfile.read(length)
        else:
            self.close_connection = True

    def _route(self, head):
        url = urlsplit(self.path)
        path = url.path
        if path == "/player_api.php":
            params = dict(parse_qsl(url.query, keep_blank_values=True))
            self._send(200, "application/json", self.svc.api.answer(params), head)
        elif path == "/playlist.m3u":
            self._send(200, "audio/x-mpegurl", self.svc.playlist(), head)
        elif path == "/xmltv.php":
            params = dict(parse_qsl(url.query, keep_blank_values=True))
            if not self.svc.api.authorised(params.get("username"), params.get("password")):
                self._text(403, "Wrong user name or password.\n", head)
            else:
                self._send(200, "application/xml", self.svc.guide.plain(), head)
        elif path == "/epg.xml.gz":
            self._send(200, "application/gzip", self.svc.guide.packed(), head)
        elif path == "/get.php":
            self._get_php(dict(parse_qsl(url.query, keep_blank_values=True)), head)
        elif path == "/":
            self._text(200, self.svc.index_text(), head)
        elif (match := _PICTURE.match(path)) is not None:
            self._file(self.svc.media.picture_path(match.group(1), int(match.group(2))), head)
        else:
            parts = [unquote(p) for p in path.split("/")]
            # ["", kind, user, password, rest...]
            if len(parts) >= 5 and parts[1] in ("live", "movie", "series"):
                self._stream(parts[1], parts[2], parts[3], parts[4:], head)
            elif len(parts) == 7 and parts[1] == "timeshift":
                self._timeshift(parts[2], parts[3], parts[4], parts[5], parts[6], head)
            elif len(parts) == 6 and parts[1] == "archive":
                self._archive(parts[2], parts[3], parts[4], parts[5], head)
            else:
                self._text(404, "Not found.\n", head)

    # Playlist in the form real panels offer it, with the credentials in the query.

    def _get_php(self, params, head):
        if not self.svc.api.authorised(params.get("username"), params.get("password")):
            self._text(403, "Wrong user name or password.\n", head)
            return
        ext = "m3u8" if params.get("output") in ("m3u8", "hls") else "ts"
        self._send(200, "audio/x-mpegurl", self.svc.playlist(ext), head)

    # Streams.

    def _stream(self, kind, user, password, rest, head):
        if not self.svc.api.authorised(user, password):
            self._text(403, "Wrong user name or password.\n", head)
            return
        if kind == "live":
            self._live(rest, head)
            return
        match = _ITEM_FILE.match(rest[0]) if len(rest) == 1 else None
        if match is None:
            self._text(404, "Not found.\n", head)
            return
        if kind == "movie":
            item = self.svc.catalogue.movie(int(match.group(1))) if match.group(1).isdigit() else None
        else:
            item = self.svc.catalogue.episode(match.group(1))
        if item is None:
            self._text(404, "No such stream.\n", head)
            return
        self._file(self.svc.media.video_path(item.file), head)

    # The archive, in the Xtream form and in the playlist's.

    def _timeshift(self, user, password, minutes, start, name, head):
        match = _ARCHIVE_FILE.match(name)
        begins = xtream_start(start)
        if not minutes.isdigit() or match is None or begins is None:
            self._text(404, "Not found.\n", head)
            return
        self._archive_piece(user, password, int(match.group(1)), begins, int(minutes) * 60, head)

    def _archive(self, user, password, channel, name, head):
        match = _ARCHIVE_SPAN.match(name)
        if not channel.isdigit() or match is None:
            self._text(404, "Not found.\n", head)
            return
        begins, ends = int(match.group(1)), int(match.group(2))
        self._archive_piece(user, password, int(channel), begins, ends - begins, head)

    def _archive_piece(self, user, password, channel_id, start, seconds, head):
        if not self.svc.api.authorised(user, password):
            self._text(403, "Wrong user name or password.\n", head)
            return
        channel = self.svc.catalogue.channel(channel_id)
        if channel is None or not has_archive(channel):
            self._text(404, "No archive for this channel.\n", head)
            return
        path = self.svc.archive.piece(channel_id, start, seconds)
        if path is None:
            self._text(404, "The archive does not reach this programme.\n", head)
            return
        self._file(path, head)

    def _live(self, rest, head):
        live = self.svc.live
        if len(rest) == 2 and rest[0].isdigit() and (seg := _SEGMENT_FILE.match(rest[1])):
            data = live.hls_segment(int(rest[0]), int(seg.group(1)))
            if data is None:
                self._text(404, "No such segment.\n", head)
            else:
                self._send(200, "video/mp2t", data, head)
            return
        match = _STREAM_FILE.match(rest[0]) if len(rest) == 1 else None
        channel_id = int(match.group(1)) if match else None
        guard = self.svc.guards.get(channel_id)
        channel = guard.channel if guard else self.svc.catalogue.channel(channel_id) if match else None
        if channel is None or match.group(2) not in ("ts", "m3u8"):
            self._text(404, "No such channel.\n", head)
            return
        if guard and self.headers.get(guard.header, "").strip() != guard.value:
            self._text(403, f"This stream needs the right {guard.header} header.\n", head)
            return
        if match.group(2) == "m3u8":
            playlist = None if head else live.hls_playlist(channel)
            if head or playlist is not None:
                self._send(200, "application/vnd.apple.mpegurl", playlist or b"", head)
            else:
                self._text(503, "The channel could not be started.\n")
            return
        if head:
            self.send_response(200)
            self.send_header("Content-Type", "video/mp2t")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self._endless_ts(channel)

    def _endless_ts(self, channel):
        live = self.svc.live
        session = live.open_ts(channel)
        if session is None:
            self._text(503, "The service is stopping.\n")
            return
        try:
            chunk = session.read()
            if not chunk:
                self._text(503, "The channel could not be started.\n")
                return
            # No length: the stream runs until the player goes away, as on real servers.
            self.close_connection = True
            self.send_response(200)
            self.send_header("Content-Type", "video/mp2t")
            self.send_header("Connection", "close")
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            while chunk:
                self.wfile.write(chunk)
                chunk = session.read()
        except (ConnectionError, TimeoutError):
            pass
        finally:
            live.close_ts(session)

    # Files with byte ranges.

    def _file(self, path, head):
        if path is None or not os.path.isfile(path):
            self._text(404, "Not found.\n", head)
            return
        size = os.path.getsize(path)
        try:
            wanted = parse_range(self.headers.get("Range"), size)
        except Unsatisfiable:
            self.send_response(416)
            self.send_header("Content-Range", f"bytes */{size}")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        first, last = wanted if wanted else (0, size - 1)
        count = max(0, last - first + 1)
        self.send_response(206 if wanted else 200)
        self.send_header("Content-Type", _TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Accept-Ranges", "bytes")
        self.send_header("Content-Length", str(count))
        if wanted:
            self.send_header("Content-Range", f"bytes {first}-{last}/{size}")
        self.end_headers()
        if head or count == 0:
            return
        try:
            with open(path, "rb") as f:
                self.connection.sendfile(f, first, count)
        except (ConnectionError, TimeoutError):
            self.close_connection = True

    # Plain answers.

    def _send(self, status, content_type, body, head=False):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if not head:
            try:
                self.wfile.write(body)
            except (ConnectionError, TimeoutError):
                self.close_connection = True

    def _text(self, status, text, head=False):
        self._send(status, "text/plain; charset=utf-8", text.encode("utf-8"), head)

