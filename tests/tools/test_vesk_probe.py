#!/usr/bin/env python3
"""Runs vesk-probe against the demo TV service and checks its JSON lines against what the service sends.

VESK_PROBE names the probe program (CTest passes the one of the build tree).
"""

import datetime
import gzip
import json
import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import test_demo_service as demo  # noqa: E402  (shares the running service and its media)

PROBE = os.environ.get("VESK_PROBE", "vesk-probe")


def probe(*arguments, stdin=None, env=None):
    """(exit code, JSON lines, standard error)."""
    done = subprocess.run([PROBE, *arguments], capture_output=True, text=True, timeout=120, input=stdin,
                          env=None if env is None else {**os.environ, **env})
    lines = [json.loads(line) for line in done.stdout.splitlines() if line.strip()]
    return done.returncode, lines, done.stderr


def _path_of(url):
    return "/" + url.split("/", 3)[3]


def demo_channels(test):
    return test.service.api(action="get_live_streams")


class VeskProbeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        demo.setUpModule()
        cls.service = demo.RunningService()
        cls.base = cls.service.base

    @classmethod
    def tearDownClass(cls):
        cls.service.stop()
        demo.tearDownModule()

    def xtream(self, *operation):
        return probe("xtream", self.base, demo.USER, demo.PASSWORD, *operation)

    def test_login_names_the_account(self):
        code, lines, _ = self.xtream()
        self.assertEqual(code, 0)
        self.assertEqual(len(lines), 1)
        self.assertEqual(lines[0]["host"], self.base)

    def test_password_from_standard_input_or_the_environment(self):
        for how, stdin, env in (("standard input", demo.PASSWORD + "\n", None),
                                ("environment", "", {"VESK_PROBE_PASSWORD": demo.PASSWORD})):
            with self.subTest(how=how):
                code, lines, stderr = probe("xtream", self.base, demo.USER, "-", stdin=stdin, env=env)
                self.assertEqual(code, 0, stderr)
                self.assertEqual(lines[0]["host"], self.base)
        code, _, stderr = probe("xtream", self.base, demo.USER, "-", stdin="wrong\n")
        self.assertEqual(code, 1)
        self.assertTrue(stderr.strip(), "a wrong password is told")

    def test_listings_match_the_service(self):
        for operation, action in (("live", "get_live_streams"), ("vod", "get_vod_streams"), ("series", "get_series")):
            with self.subTest(operation=operation):
                expected = self.service.api(action=action)
                code, lines, stderr = self.xtream(operation)
                self.assertEqual(code, 0, stderr)
                items = [line for line in lines if line["type"] != "Category"]
                self.assertEqual(sorted(item["id"] for item in items),
                                 sorted(demo._int(e.get("stream_id", e.get("series_id"))) for e in expected))
                code, lines, _ = probe("xtream", "--summary", self.base, demo.USER, demo.PASSWORD, operation)
                self.assertEqual(code, 0)
                self.assertEqual(lines[-1]["items"], len(expected))

    def test_stream_addresses_play_from_the_service(self):
        _, lines, _ = self.xtream("vod")
        movie = next(line for line in lines if line["type"] == "Movie")
        status, _, _ = self.service.request(demo._path(movie["url"]), "HEAD")
        self.assertEqual(status, 200)

    def test_guide_and_episodes(self):
        channel = self.service.api(action="get_live_streams")[0]
        code, lines, _ = self.xtream("epg", str(demo._int(channel["stream_id"])))
        self.assertEqual(code, 0)
        self.assertTrue(lines)
        series = self.service.api(action="get_series")[0]
        code, lines, _ = self.xtream("episodes", str(demo._int(series["series_id"])))
        self.assertEqual(code, 0)
        self.assertTrue(lines)

    def test_playlist_summary_counts_the_catalogue(self):
        code, lines, stderr = probe("m3u", self.base + "/playlist.m3u")
        self.assertEqual(code, 0, stderr)
        summary = lines[-1]
        self.assertEqual(summary["type"], "Summary")
        self.assertEqual(summary["movies"], len(self.service.api(action="get_vod_streams")))
        self.assertGreater(summary["live"], 0)
        self.assertGreater(summary["episodes"], 0)

    def test_login_names_the_guide_address(self):
        _, lines, _ = self.xtream()
        self.assertEqual(lines[0]["guideUrls"],
                         [f"{self.base}/xmltv.php?username={demo.USER}&password={demo.PASSWORD}"])

    def test_the_services_guides_read_whole_with_their_quirks_repaired(self):
        # The playlist announces the gzip'd guide; the Xtream login names xmltv.php: the same schedule.
        code, lines, stderr = probe("m3u", "--summary", self.base + "/playlist.m3u")
        self.assertEqual(code, 0, stderr)
        self.assertEqual(lines[-1]["guideUrls"], [f"{self.base}/epg.xml.gz"])
        summaries = []
        for address in (f"{self.base}/epg.xml.gz",
                        f"{self.base}/xmltv.php?username={demo.USER}&password={demo.PASSWORD}"):
            with self.subTest(address=address):
                code, lines, stderr = probe("guide", "--summary", address)
                self.assertEqual(code, 0, stderr)
                summary = lines[-1]
                self.assertFalse(summary["partial"])
                self.assertGreater(summary["duplicates"], 0)  # the repeated programmes
                # Every live channel and the undeclared one.
                self.assertEqual(summary["channels"], len(self.service.api(action="get_live_streams")) + 1)
                summaries.append(summary["programmesKept"])
        self.assertEqual(summaries[0], summaries[1])
        code, _, _ = probe("guide", f"{self.base}/xmltv.php?username={demo.USER}&password=wrong")
        self.assertNotEqual(code, 0)

    def test_guide_reads_a_file_as_the_app_does(self):
        now = datetime.datetime.now(datetime.timezone.utc).replace(minute=0, second=0, microsecond=0)

        def stamp(hours):
            return (now + datetime.timedelta(hours=hours)).strftime("%Y%m%d%H%M%S +0000")

        programmes = "".join(
            f'<programme start="{stamp(h)}" stop="{stamp(h + 1)}" channel="a"><title>P{h}</title></programme>'
            for h in range(-50, 5))
        # One duplicate, one without a stop, one too old; then the file is cut short.
        programmes += f'<programme start="{stamp(4)}" stop="{stamp(5)}" channel="a"><title>P4</title></programme>'
        programmes += f'<programme start="{stamp(6)}" channel="b"><title>Open</title></programme>'
        programmes += f'<programme start="{stamp(7)}" stop="{stamp(8)}" channel="b"><title>Last</title></programme>'
        xml = ('<?xml version="1.0"?><tv><channel id="a"><display-name>A</display-name></channel>'
               + programmes + '<programme start="')
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "guide.xml.gz"
            path.write_bytes(gzip.compress(xml.encode()))
            code, lines, stderr = probe("guide", str(path))
            self.assertEqual(code, 0, stderr)
            self.assertEqual(stderr, "")
            channels = [line for line in lines if line["type"] == "GuideChannel"]
            self.assertEqual([(c["id"], c["names"], c["programmes"]) for c in channels],
                             [("a", ["A"], 29), ("b", [], 2)])
            summary = lines[-1]
            self.assertEqual(summary["type"], "GuideSummary")
            self.assertEqual(summary["channels"], 2)
            self.assertEqual(summary["programmesRead"], 58)
            self.assertEqual(summary["programmesKept"], 31)
            self.assertEqual(summary["duplicates"], 1)
            self.assertEqual(summary["filledStops"], 1)
            self.assertTrue(summary["partial"])
            self.assertGreater(summary["peakMemoryBytes"], 0)
            code, lines, _ = probe("guide", "--summary", str(path))
            self.assertEqual([line["type"] for line in lines], ["GuideSummary"])

    def test_catchup_names_the_addresses_the_app_opens(self):
        start = (int(datetime.datetime.now(datetime.timezone.utc).timestamp()) // 60 - 30) * 60
        moment = lambda seconds: datetime.datetime.fromtimestamp(seconds, datetime.timezone.utc).isoformat()
        channel = next(c for c in demo_channels(self) if int(str(c["stream_id"])) % 2 == 1)
        cid = int(str(channel["stream_id"]))
        code, lines, stderr = probe("catchup", "xtream", self.base, demo.USER, demo.PASSWORD, str(cid),
                                    moment(start), moment(start + 600))
        self.assertEqual(code, 0, stderr)
        line = lines[0]
        self.assertEqual((line["channel"], line["archiveDays"], line["skipSeconds"]), (cid, 3, 0))
        self.assertTrue(line["timeZone"])
        self.assertEqual(len(line["addresses"]), 4)
        wall = datetime.datetime.fromtimestamp(start).strftime("%Y-%m-%d:%H-%M")  # the service's zone is ours
        self.assertEqual(line["addresses"][0], f"{self.base}/timeshift/{demo.USER}/{demo.PASSWORD}/15/{wall}/{cid}.ts")
        self.assertEqual(self.service.request(_path_of(line["addresses"][0]), "HEAD")[0], 200)

        # The playlist's form, by the channel's name, from a local copy of the playlist.
        _, _, body = self.service.request("/playlist.m3u")
        with tempfile.NamedTemporaryFile(suffix=".m3u") as copy:
            copy.write(body)
            copy.flush()
            code, lines, stderr = probe("catchup", "m3u", copy.name, channel["name"], moment(start + 30),
                                        moment(start + 600))
        self.assertEqual(code, 0, stderr)
        self.assertEqual(lines[0]["skipSeconds"], 30)
        self.assertEqual(lines[0]["addresses"],
                         [f"{self.base}/archive/{demo.USER}/{demo.PASSWORD}/{cid}/{start}-{start + 600}.ts"])
        code, _, stderr = probe("catchup", "m3u", "/nonexistent.m3u", "x", moment(start), moment(start + 60))
        self.assertEqual(code, 1)

    def test_failures_give_a_message_and_exit_code(self):
        cases = (
            (("xtream", self.base, demo.USER, "wrong"), 1),
            (("m3u", self.base + "/no-such-playlist.m3u"), 1),
            (("guide", self.base + "/no-such-guide.xml"), 1),
            (("guide",), 2),
            (("xtream", self.base), 2),
            (("no-such-command",), 2),
        )
        for arguments, expected in cases:
            with self.subTest(arguments=arguments):
                code, lines, stderr = probe(*arguments)
                self.assertEqual(code, expected)
                self.assertEqual(lines, [])
                self.assertTrue(stderr.strip())


if __name__ == "__main__":
    unittest.main()
