#!/usr/bin/env python3
"""Starts the demo TV service on a free port and checks what Vesk TV reads from it.

Media are made tiny (--quick), once per run in a temporary folder, or once for good in the folder
named by DEMO_SERVICE_TEST_DATA (CTest passes one inside the build tree).
"""

import base64
import gzip
import http.client
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path
from urllib.parse import urlencode, urlsplit

SERVICE = Path(__file__).resolve().parents[2] / "tools" / "demo-service" / "demo_service.py"
USER, PASSWORD = "demo", "demo-pass"
LISTINGS = ("get_live_categories", "get_live_streams", "get_vod_categories",
            "get_vod_streams", "get_series_categories", "get_series")
_data_dir = None
_own_data_dir = False


def setUpModule():
    global _data_dir, _own_data_dir
    _data_dir = os.environ.get("DEMO_SERVICE_TEST_DATA")
    if _data_dir:
        os.makedirs(_data_dir, exist_ok=True)
    else:
        _data_dir, _own_data_dir = tempfile.mkdtemp(prefix="demo-service-test-"), True


def tearDownModule():
    if _own_data_dir:
        shutil.rmtree(_data_dir, ignore_errors=True)


class RunningService:
    def __init__(self, *extra):
        self._folder = tempfile.mkdtemp(prefix="demo-service-ready-")
        ready = os.path.join(self._folder, "ready")
        self._log = tempfile.TemporaryFile()
        self.proc = subprocess.Popen(
            [sys.executable, str(SERVICE), "--port", "0", "--quick", "--data", _data_dir, "--ready-file", ready, *extra],
            stdout=self._log, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 180
        while not os.path.exists(ready):
            if self.proc.poll() is not None or time.monotonic() > deadline:
                self.proc.kill()
                raise RuntimeError(f"the demo service did not start:\n{self.output()}")
            time.sleep(0.1)
        with open(ready, encoding="utf-8") as f:
            line = f.read().strip()
        match = re.fullmatch(r"Demo TV service on http://127\.0\.0\.1:(\d+) user=demo password=demo-pass", line)
        if match is None:
            raise RuntimeError(f"unexpected ready line: {line!r}")
        self.port = int(match.group(1))
        self.base = f"http://127.0.0.1:{self.port}"

    def output(self):
        self._log.seek(0)
        return self._log.read().decode(errors="replace")

    def stop(self, signal_number=signal.SIGTERM):
        self.proc.send_signal(signal_number)
        try:
            return self.proc.wait(20)
        finally:
            if self.proc.poll() is None:
                self.proc.kill()
            self._log.close()
            shutil.rmtree(self._folder, ignore_errors=True)

    def request(self, path, method="GET", headers=None, body=None, read=None):
        """(status, headers, body); read limits the body to that many bytes (endless streams)."""
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=30)
        try:
            conn.request(method, path, body=body, headers=headers or {})
            response = conn.getresponse()
            data = response.read(read) if read else response.read()
            return response.status, response.headers, data
        finally:
            conn.close()

    def api(self, method="POST", **params):
        fields = urlencode({"username": USER, "password": PASSWORD, **params})
        if method == "POST":
            status, _, body = self.request("/player_api.php", "POST", body=fields,
                                           headers={"Content-Type": "application/x-www-form-urlencoded"})
        else:
            status, _, body = self.request(f"/player_api.php?{fields}")
        assert status == 200, status
        return json.loads(body)


def _int(value):
    return int(str(value).strip())


def _path(url):
    return urlsplit(url).path


class DemoServiceTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.service = RunningService()
        cls.listings = {action: cls.service.api(action=action) for action in LISTINGS}

    @classmethod
    def tearDownClass(cls):
        code = cls.service.stop()
        assert code == 0, f"the service ended with {code}:\n{cls.service.output()}"

    def test_login_by_post_and_by_get_moves_the_client_to_this_server(self):
        for method in ("POST", "GET"):
            with self.subTest(method=method):
                answer = self.service.api(method=method)
                user, server = answer["user_info"], answer["server_info"]
                self.assertEqual(_int(user["auth"]), 1)
                self.assertEqual(user["status"], "Active")
                self.assertEqual(user["allowed_output_formats"], ["m3u8", "ts"])
                self.assertGreaterEqual(_int(user["max_connections"]), 1)
                self.assertGreaterEqual(_int(user["active_cons"]), 0)
                self.assertEqual(server["server_protocol"], "http")
                self.assertEqual(f"http://{server['url']}:{server['port']}", self.service.base)

    def test_wrong_credentials_give_auth_0_for_every_action(self):
        for method in ("POST", "GET"):
            for action in ("", "get_live_streams"):
                with self.subTest(method=method, action=action):
                    answer = self.service.api(method=method, password="wrong", action=action)
                    self.assertEqual(answer, {"user_info": {"auth": 0}})

    def test_listings_are_filled_and_items_name_known_categories(self):
        for kind, id_key, picture in (("live", "stream_id", "stream_icon"),
                                      ("vod", "stream_id", "stream_icon"),
                                      ("series", "series_id", "cover")):
            with self.subTest(kind=kind):
                categories = self.listings[f"get_{kind}_categories"]
                items = self.listings["get_series" if kind == "series" else f"get_{kind}_streams"]
                self.assertGreaterEqual(len(categories), 3)
                self.assertGreaterEqual(len(items), 5)
                known = {str(c["category_id"]) for c in categories}
                ids = [_int(item[id_key]) for item in items]
                self.assertEqual(len(set(ids)), len(ids))
                for item in items:
                    self.assertIn(str(item["category_id"]), known)
                    self.assertTrue(item["name"].strip())
                status, headers, body = self.service.request(_path(items[0][picture]))
                self.assertEqual((status, headers["Content-Type"]), (200, "image/png"))
                self.assertEqual(body[:8], b"\x89PNG\r\n\x1a\n")

    def test_filtered_listing_holds_only_that_category(self):
        category = self.listings["get_vod_categories"][1]["category_id"]
        movies = self.service.api(action="get_vod_streams", category_id=category)
        self.assertTrue(movies)
        self.assertEqual({m["category_id"] for m in movies}, {category})

    def test_vod_info_describes_known_movies_only(self):
        movie = self.listings["get_vod_streams"][0]
        info = self.service.api(action="get_vod_info", vod_id=movie["stream_id"])["info"]
        self.assertTrue(info["plot"])
        self.assertGreater(_int(info["duration_secs"]), 0)
        self.assertTrue(info["backdrop_path"][0].startswith(self.service.base))
        unknown = self.service.api(action="get_vod_info", vod_id=1)
        self.assertNotIsInstance(unknown.get("info"), dict)

    def test_series_info_lists_seasons_of_playable_episodes(self):
        most_seasons = 0
        for show in self.listings["get_series"]:
            answer = self.service.api(action="get_series_info", series_id=show["series_id"])
            episodes = answer["episodes"]
            self.assertIsInstance(episodes, dict)
            most_seasons = max(most_seasons, len(episodes))
            for key, listed in episodes.items():
                self.assertTrue(listed)
                for episode in listed:
                    self.assertEqual(_int(episode["season"]), int(key))
                    self.assertGreater(_int(episode["episode_num"]), 0)
            first = next(iter(episodes.values()))[0]
            status, _, _ = self.service.request(
                f"/series/{USER}/{PASSWORD}/{first['id']}.{first['container_extension']}", "HEAD")
            self.assertEqual(status, 200)
        self.assertGreaterEqual(most_seasons, 3)
        self.assertEqual(self.service.api(action="get_series_info", series_id=1), [])

    def test_short_epg_runs_from_now_with_base64_titles(self):
        channel = self.listings["get_live_streams"][0]
        before = time.time()
        listings = self.service.api(action="get_short_epg", stream_id=channel["stream_id"], limit=4)["epg_listings"]
        after = time.time()
        self.assertEqual(len(listings), 4)
        starts = [_int(p["start_timestamp"]) for p in listings]
        self.assertLessEqual(starts[0], after)
        self.assertGreater(_int(listings[0]["stop_timestamp"]), before)
        self.assertEqual(starts, sorted(starts))
        for programme in listings:
            title = base64.b64decode(programme["title"], validate=True).decode("utf-8")
            self.assertTrue(title.strip())
            start = time.strftime("%Y-%m-%d %H:%M:%S", time.localtime(_int(programme["start_timestamp"])))
            self.assertEqual(programme["start"], start)
        self.assertEqual(self.service.api(action="get_short_epg", stream_id=1)["epg_listings"], [])

    def test_files_answer_byte_ranges(self):
        movie = self.listings["get_vod_streams"][0]
        path = f"/movie/{USER}/{PASSWORD}/{movie['stream_id']}.{movie['container_extension'] or 'mp4'}"
        status, headers, whole = self.service.request(path)
        self.assertEqual(status, 200)
        self.assertEqual(headers["Accept-Ranges"], "bytes")
        self.assertEqual(int(headers["Content-Length"]), len(whole))
        self.assertEqual(whole[4:8], b"ftyp")
        size = len(whole)
        cases = (("bytes=100-199", 100, 199), ("bytes=-50", size - 50, size - 1), (f"bytes={size - 10}-", size - 10, size - 1))
        for header, first, last in cases:
            with self.subTest(range=header):
                status, headers, part = self.service.request(path, headers={"Range": header})
                self.assertEqual(status, 206)
                self.assertEqual(headers["Content-Range"], f"bytes {first}-{last}/{size}")
                self.assertEqual(part, whole[first:last + 1])
        status, headers, _ = self.service.request(path, headers={"Range": f"bytes={size}-"})
        self.assertEqual((status, headers["Content-Range"]), (416, f"bytes */{size}"))

    def test_stream_addresses_check_credentials_and_ids(self):
        movie = self.listings["get_vod_streams"][0]["stream_id"]
        channel = self.listings["get_live_streams"][0]["stream_id"]
        cases = (
            (f"/movie/{USER}/wrong/{movie}.mp4", 403),
            (f"/live/nobody/{PASSWORD}/{channel}.ts", 403),
            (f"/movie/{USER}/{PASSWORD}/1.mp4", 404),
            (f"/series/{USER}/{PASSWORD}/1.mp4", 404),
            (f"/live/{USER}/{PASSWORD}/1.ts", 404),
            (f"/live/{USER}/{PASSWORD}/{channel}.mp4", 404),
        )
        for path, expected in cases:
            with self.subTest(path=path):
                self.assertEqual(self.service.request(path, "HEAD")[0], expected)

    def test_live_channel_as_endless_ts_and_as_hls(self):
        channel = self.listings["get_live_streams"][1]["stream_id"]
        status, headers, head = self.service.request(f"/live/{USER}/{PASSWORD}/{channel}.ts", read=188 * 8)
        self.assertEqual((status, headers["Content-Type"]), (200, "video/mp2t"))
        self.assertEqual(head[0::188], b"\x47" * 8)  # MPEG-TS sync bytes

        status, _, playlist = self.service.request(f"/live/{USER}/{PASSWORD}/{channel}.m3u8")
        self.assertEqual(status, 200)
        lines = playlist.decode().splitlines()
        self.assertEqual(lines[0], "#EXTM3U")
        self.assertNotIn("#EXT-X-ENDLIST", lines)
        segments = [line for line in lines if line and not line.startswith("#")]
        self.assertGreaterEqual(len(segments), 2)
        status, _, segment = self.service.request(f"/live/{USER}/{PASSWORD}/{segments[0]}")
        self.assertEqual(status, 200)
        self.assertEqual(segment[0], 0x47)

    def test_streams_decode_with_ffmpeg(self):
        movies = self.listings["get_vod_streams"]
        mkv = next(m for m in movies if m["container_extension"] == "mkv")
        channel = self.listings["get_live_streams"][2]["stream_id"]
        base = f"{self.service.base}/%s/{USER}/{PASSWORD}/%s"
        for url in (base % ("movie", f"{movies[0]['stream_id']}.mp4"), base % ("movie", f"{mkv['stream_id']}.mkv"),
                    base % ("live", f"{channel}.ts"), base % ("live", f"{channel}.m3u8")):
            with self.subTest(url=url):
                result = subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-i", url, "-t", "1", "-f", "null", "-"],
                                        capture_output=True, timeout=60)
                self.assertEqual(result.returncode, 0, result.stderr.decode(errors="replace"))

    def test_odd_channels_keep_an_archive_in_both_forms(self):
        channels = self.listings["get_live_streams"]
        kept = [c for c in channels if _int(c["stream_id"]) % 2 == 1]
        self.assertTrue(kept)
        for c in channels:
            archived = _int(c["stream_id"]) % 2 == 1
            self.assertEqual(str(c["tv_archive"]), "1" if archived else "0")
            self.assertEqual(_int(c["tv_archive_duration"]), 3 if archived else 0)
        channel = _int(kept[0]["stream_id"])
        start = (int(time.time()) // 60 - 10) * 60
        wall = time.strftime("%Y-%m-%d:%H-%M", time.localtime(start))

        # Xtream: the path form, two minutes from ten minutes ago in the service's zone.
        xtream = f"/timeshift/{USER}/{PASSWORD}/2/{wall}/{channel}.ts"
        # The playlist: the channel's catch-up source filled in.
        _, _, body = self.service.request("/playlist.m3u")
        source = re.search(rf'catchup="default" catchup-days="3" catchup-source="([^"]+/{channel}/[^"]+)"',
                           body.decode()).group(1)
        playlist = _path(source.replace("{utc}", str(start)).replace("{utcend}", str(start + 120)))
        for path in (xtream, playlist):
            with self.subTest(path=path):
                status, headers, _ = self.service.request(path, "HEAD")
                self.assertEqual(status, 200)
                result = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "json",
                                         self.service.base + path], capture_output=True, timeout=120)
                self.assertEqual(result.returncode, 0, result.stderr.decode(errors="replace"))
                self.assertAlmostEqual(float(json.loads(result.stdout)["format"]["duration"]), 120, delta=1)
        future = time.strftime("%Y-%m-%d:%H-%M", time.localtime(start + 3600))
        for path in (f"/timeshift/{USER}/{PASSWORD}/2/{wall}/{channel + 1}.ts",
                     f"/timeshift/{USER}/{PASSWORD}/2/{future}/{channel}.ts",
                     f"/timeshift/{USER}/wrong/2/{wall}/{channel}.ts"):
            with self.subTest(path=path):
                self.assertIn(self.service.request(path, "HEAD")[0], (403, 404))

    def test_a_movie_has_two_sound_tracks_and_subtitles(self):
        movie = next(m for m in self.listings["get_vod_streams"] if m["name"] == "Two Voices")
        url = f"{self.service.base}/movie/{USER}/{PASSWORD}/{movie['stream_id']}.{movie['container_extension']}"
        result = subprocess.run(["ffprobe", "-v", "error", "-show_entries",
                                 "stream=codec_type,codec_name,channels:stream_tags=language,title", "-of", "json", url],
                                capture_output=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr.decode(errors="replace"))
        streams = [(s["codec_type"], s["codec_name"], s.get("channels"), s.get("tags", {}).get("language"),
                    s.get("tags", {}).get("title")) for s in json.loads(result.stdout)["streams"]]
        self.assertEqual(streams, [("video", "h264", None, None, None), ("audio", "ac3", 6, "eng", None),
                                   ("audio", "aac", 2, "ger", "Commentary"), ("subtitle", "subrip", None, "eng", None)])

    def test_playlist_holds_the_catalogue(self):
        status, _, body = self.service.request("/playlist.m3u")
        self.assertEqual(status, 200)
        text = body.decode("utf-8")
        self.assertRegex(text.splitlines()[0], r'^#EXTM3U x-tvg-url="http://127\.0\.0\.1:\d+/epg\.xml\.gz"$')
        entries = re.findall(r"^#EXTINF:-1 (.*),(.*)\n(?:#EXTVLCOPT:.*\n)?(\S+)$", text, re.M)
        for attributes, _, _ in entries:
            for key in ("tvg-name", "tvg-logo", "group-title"):
                self.assertRegex(attributes, f'{key}="[^"]+"')
        urls = [_path(url) for _, _, url in entries]
        live = [u for u in urls if u.startswith("/live/")]
        movies = [u for u in urls if u.startswith("/movie/")]
        episodes = [(name, _path(url)) for _, name, url in entries if _path(url).startswith("/series/")]
        self.assertEqual(len(live), len(self.listings["get_live_streams"]) + 2)  # plus the guarded two
        self.assertEqual(len(movies), len(self.listings["get_vod_streams"]))
        self.assertTrue(any(u.endswith(".mp4") for u in movies))
        self.assertTrue(episodes)
        for name, _ in episodes:
            self.assertRegex(name, r"^\S.* S\d\dE\d\d$")
        self.assertEqual(self.service.request(episodes[0][1], "HEAD")[0], 200)

    def test_the_guide_is_xmltv_plain_and_gzipped_with_real_quirks(self):
        query = urlencode({"username": USER, "password": PASSWORD})
        status, headers, plain = self.service.request(f"/xmltv.php?{query}")
        self.assertEqual(status, 200)
        self.assertEqual(headers["Content-Type"], "application/xml")
        status, _, packed = self.service.request("/epg.xml.gz")
        self.assertEqual(status, 200)
        self.assertEqual(gzip.decompress(packed), plain)
        text = plain.decode("utf-8")
        self.assertTrue(text.startswith("\ufeff<?xml"))
        self.assertIn(" & ", text)  # a bare ampersand
        self.assertIn("&nbsp;", text)
        self.assertIn('channel="undeclared.demo"', text)
        for channel in self.listings["get_live_streams"]:
            self.assertIn(f'<channel id="{channel["epg_channel_id"]}">', text)
        self.assertEqual(
            self.service.request(f"/xmltv.php?{urlencode({'username': USER, 'password': 'wrong'})}")[0], 403)

    def test_guarded_streams_need_their_header(self):
        _, _, body = self.service.request("/playlist.m3u")
        guarded = re.findall(r"^#EXTVLCOPT:(http-user-agent|http-referrer)=(.*)\n(\S+)$", body.decode(), re.M)
        self.assertEqual(sorted(option for option, _, _ in guarded), ["http-referrer", "http-user-agent"])
        for option, value, url in guarded:
            header = "User-Agent" if option == "http-user-agent" else "Referer"
            for sent, expected in (({}, 403), ({header: "VeskTV-Windows/1.0"}, 403), ({header: value}, 200)):
                with self.subTest(option=option, sent=sent):
                    status, _, data = self.service.request(_path(url), headers=sent, read=188)
                    self.assertEqual(status, expected)
                    if expected == 200:
                        self.assertEqual(data[0], 0x47)


class StopTest(unittest.TestCase):
    def test_a_stop_signal_ends_the_live_encoders_and_removes_their_folder(self):
        for signal_number in (signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal=signal_number.name):
                self._check_stop(signal_number)

    def _check_stop(self, signal_number):
        service = RunningService()
        self.addCleanup(service.stop)
        pid = service.proc.pid
        channel = service.api(action="get_live_streams")[0]["stream_id"]
        conn = http.client.HTTPConnection("127.0.0.1", service.port, timeout=30)
        conn.request("GET", f"/live/{USER}/{PASSWORD}/{channel}.ts")
        stream = conn.getresponse()  # kept: dropping it would hang up
        self.assertEqual(stream.read(188)[0], 0x47)
        self.assertEqual(service.request(f"/live/{USER}/{PASSWORD}/{channel}.m3u8")[0], 200)
        folders = Path(tempfile.gettempdir()).glob(f"vesk-demo-live-{pid}-*")
        folder = str(next(folders))
        self.assertEqual(len(_processes_working_in(folder)), 2, _describe(folder))

        self.assertEqual(service.stop(signal_number), 0)
        stream.close()
        self.assertFalse(os.path.exists(folder))
        self.assertEqual(_processes_working_in(folder), [])


def _describe(folder):
    lines = []
    for proc in Path("/proc").iterdir():
        try:
            cwd = os.readlink(proc / "cwd")
            if "vesk-demo-live" in cwd:
                lines.append(f"{proc.name} {cwd} {(proc / 'cmdline').read_bytes()[-80:]}")
        except OSError:
            pass
    return f"{folder}:\n" + "\n".join(lines)


def _processes_working_in(folder):
    found = []
    for proc in Path("/proc").iterdir():
        try:
            if proc.name.isdigit() and os.readlink(proc / "cwd").startswith(folder):
                found.append(int(proc.name))
        except OSError:
            pass
    return found


class LargeCatalogueTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.service = RunningService("--large")

    @classmethod
    def tearDownClass(cls):
        code = cls.service.stop()
        assert code == 0, f"the service ended with {code}:\n{cls.service.output()}"

    def test_listings_have_the_large_counts(self):
        for action, key, count in (("get_live_streams", b'"stream_id"', 50_000),
                                   ("get_vod_streams", b'"stream_id"', 150_000),
                                   ("get_series", b'"series_id"', 20_000)):
            with self.subTest(action=action):
                status, _, body = self.service.request(
                    f"/player_api.php?{urlencode({'username': USER, 'password': PASSWORD, 'action': action})}")
                self.assertEqual(status, 200)
                self.assertEqual(body.count(key), count)

    def test_items_far_down_the_lists_resolve(self):
        series = self.service.api(action="get_series", category_id="301")
        last = series[-1]
        info = self.service.api(action="get_series_info", series_id=last["series_id"])
        episode = next(iter(info["episodes"].values()))[-1]
        movies = self.service.api(action="get_vod_streams", category_id="260")
        for path in (f"/series/{USER}/{PASSWORD}/{episode['id']}.mp4",
                     f"/movie/{USER}/{PASSWORD}/{movies[-1]['stream_id']}.{movies[-1]['container_extension']}"):
            with self.subTest(path=path):
                self.assertEqual(self.service.request(path, "HEAD")[0], 200)


if __name__ == "__main__":
    unittest.main()
