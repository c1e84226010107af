#!/usr/bin/env python3
"""Runs vesk-probe against the demo TV service and checks its JSON lines against what the service sends.

VESK_PROBE names the probe program (CTest passes the one of the build tree).
"""

import json
import os
import subprocess
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import test_demo_service as demo  # noqa: E402  (shares the running service and its media)

PROBE = os.environ.get("VESK_PROBE", "vesk-probe")


def probe(*arguments):
    """(exit code, JSON lines, standard error)."""
    done = subprocess.run([PROBE, *arguments], capture_output=True, text=True, timeout=120)
    lines = [json.loads(line) for line in done.stdout.splitlines() if line.strip()]
    return done.returncode, lines, done.stderr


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

    def test_failures_give_a_message_and_exit_code(self):
        cases = (
            (("xtream", self.base, demo.USER, "wrong"), 1),
            (("m3u", self.base + "/no-such-playlist.m3u"), 1),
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
