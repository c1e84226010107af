"""The archive of past programmes that some live channels keep.

A channel whose id is odd keeps ARCHIVE_DAYS days. The Xtream listing says so in its
tv_archive fields and the playlist in catch-up attributes; both forms lead here:

- Xtream: /timeshift/USER/PASS/MINUTES/YYYY-MM-DD:HH-MM/ID.ts, the time in the
  service's own zone (the one its login answer names);
- playlist: /archive/USER/PASS/ID/START-END.ts, seconds since the epoch in UTC.

Each piece is encoded once (small and at a few frames a second, so a piece of an hour
takes seconds) with the moment of the programme it shows burned into the picture, so
a test can read which part of the archive plays. Pieces stay in a private folder.
"""

import os
import shutil
import subprocess
import tempfile
import threading
import time

from . import ffmpeg

ARCHIVE_DAYS = 3
# The longest piece one request makes.
MOST_MINUTES = 240
_FPS = 5


def has_archive(channel):
    return channel.id % 2 == 1


def xtream_start(text):
    """Seconds since the epoch of "YYYY-MM-DD:HH-MM" in the service's zone, or None."""
    try:
        return int(time.mktime(time.strptime(text, "%Y-%m-%d:%H-%M")))
    except ValueError:
        return None


class Archive:
    def __init__(self, verbose=False):
        self._folder = tempfile.mkdtemp(prefix="vesk-demo-archive-")
        self._lock = threading.Lock()
        self._verbose = verbose

    def close(self):
        shutil.rmtree(self._folder, ignore_errors=True)

    def piece(self, channel_id, start, seconds):
        """The path of the piece of channel_id's archive from start (epoch seconds), or None when
        the archive does not reach that far or the piece is in the future."""
        now = int(time.time())
        if seconds <= 0 or start < now - ARCHIVE_DAYS * 86400 or start >= now:
            return None
        seconds = min(seconds, MOST_MINUTES * 60, now - start)
        path = os.path.join(self._folder, f"{channel_id}-{start}-{seconds}.ts")
        with self._lock:
            if not os.path.isfile(path):
                self._encode(channel_id, start, seconds, path)
        return path

    def _encode(self, channel_id, start, seconds, path):
        work = tempfile.mkdtemp(dir=self._folder)
        try:
            # The programme's own moment: the piece's start plus its position, in UTC.
            ffmpeg.write_text(os.path.join(work, "moment.txt"),
                              f"%{{pts:gmtime:{start}:%Y-%m-%d %H\\:%M\\:%S}} UTC")
            ffmpeg.write_text(os.path.join(work, "label.txt"), f"Archive of channel {channel_id}")
            graph = ",".join([
                ffmpeg.drawtext("moment.txt", ffmpeg.FONT_MONO, 22, "(w-tw)/2", "(h-th)/2"),
                ffmpeg.drawtext("label.txt", ffmpeg.FONT_BOLD, 14, "10", "h-th-10"),
            ])
            partial = os.path.join(work, "piece.ts")
            cmd = ["ffmpeg", "-hide_banner", "-nostdin", "-loglevel", "error", "-y",
                   "-f", "lavfi", "-i", f"color=c=0x1d3557:s=320x180:r={_FPS}:d={seconds}",
                   "-vf", graph, "-c:v", "libx264", "-preset", "ultrafast", "-g", str(_FPS * 2),
                   "-f", "mpegts", partial]
            result = subprocess.run(cmd, cwd=work, capture_output=True)
            if result.returncode != 0:
                raise RuntimeError(f"ffmpeg failed: {result.stderr.decode(errors='replace')[-2000:]}")
            os.replace(partial, path)
        finally:
            shutil.rmtree(work, ignore_errors=True)
