"""Live channels encoded by ffmpeg in real time, only while someone watches.

A pre-made loop cannot show the right time of day and makes the timestamps jump back
at every turn, so each channel is drawn live: its look, its name and a clock of local
time. Encoding 640x360 with the ultrafast preset costs well under a tenth of a core
per channel, and nothing runs while nobody watches.

Like a real restreaming server, an encoder first sends a couple of seconds at once
(players probe and fill their buffer from it, so a channel starts in well under a
second) and then keeps to the wall clock.

- ".ts": one ffmpeg per connection writes an endless MPEG-TS into the response.
- ".m3u8": one ffmpeg per channel writes a sliding window of one-second HLS segments
  into a private folder; it stops after a while without requests.

A cap on simultaneous encoders protects the machine: the least recently used one is
stopped first, as a real server drops an old connection.
"""

import ctypes
import glob
import os
import re
import shutil
import signal
import subprocess
import tempfile
import threading
import time
from concurrent.futures import ThreadPoolExecutor

from . import ffmpeg
from .looks import LIVE_LOOKS, LIVE_TONES, live_lavfi_input

HLS_IDLE_SECONDS = 20
BURST_SECONDS = 3
_HLS_FIRST_SEGMENTS = 2
_HLS_START_TIMEOUT = 15
_SEGMENT_LINE = re.compile(r"seg(\d+)\.ts$")
_FOLDER_PREFIX = "vesk-demo-live-"

_libc = ctypes.CDLL(None, use_errno=True)
_PR_SET_PDEATHSIG = 1


def _die_with_service():
    # Runs in the child between fork and exec: an encoder must not outlive a killed service.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)


class _Encoder:
    def __init__(self, channel_id, spawned):
        self.channel_id = channel_id
        self.proc, self._texts = spawned
        self.last_active = time.monotonic()

    def touch(self):
        self.last_active = time.monotonic()

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(3)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        if self.proc.stdout:
            self.proc.stdout.close()
        for path in self._texts:
            try:
                os.remove(path)
            except OSError:
                pass


class TsSession(_Encoder):
    """One endless MPEG-TS response; read() gives b"" once the encoder has stopped."""

    def read(self):
        self.touch()
        try:
            return os.read(self.proc.stdout.fileno(), 65536)
        except (OSError, ValueError):
            return b""


class _HlsEncoder(_Encoder):
    def __init__(self, channel_id, spawned, folder):
        super().__init__(channel_id, spawned)
        self.folder = folder

    def stop(self):
        super().stop()
        shutil.rmtree(self.folder, ignore_errors=True)


class LiveStreams:
    def __init__(self, profile, max_encoders, verbose=False):
        self._profile = profile
        self._max = max_encoders
        self._stderr = None if verbose else subprocess.DEVNULL
        _remove_stale_folders()
        self._dir = tempfile.mkdtemp(prefix=f"{_FOLDER_PREFIX}{os.getpid()}-")
        os.makedirs(os.path.join(self._dir, "texts"))
        os.makedirs(os.path.join(self._dir, "hls"))
        self._spawned = 0
        # Children die with the thread that started them (PR_SET_PDEATHSIG), so all are
        # started from this one long-lived thread rather than from short request threads.
        self._spawner = ThreadPoolExecutor(max_workers=1, thread_name_prefix="encoder-spawner")
        self._lock = threading.Lock()
        self._sessions = []
        self._hls = {}
        self._stopping = threading.Event()
        self._reaper = threading.Thread(target=self._reap, name="encoder-reaper", daemon=True)
        self._reaper.start()

    def active(self):
        with self._lock:
            return len(self._sessions) + len(self._hls)

    def open_ts(self, channel):
        """A new endless stream of the channel, or None while the service stops."""
        args = ["-f", "mpegts", "-flush_packets", "1", "pipe:1"]
        with self._lock:
            if self._stopping.is_set():
                return None
            self._make_room()
            session = TsSession(channel.id, self._spawn(channel, args, stdout=subprocess.PIPE))
            self._sessions.append(session)
        return session

    def close_ts(self, session):
        with self._lock:
            if session in self._sessions:
                self._sessions.remove(session)
        session.stop()

    def hls_playlist(self, channel):
        """The live window with segment addresses relative to ID.m3u8, or None on failure."""
        encoder = self._hls_encoder(channel)
        if encoder is None:
            return None
        deadline = time.monotonic() + _HLS_START_TIMEOUT
        while True:
            encoder.touch()
            text = _read(os.path.join(encoder.folder, "index.m3u8"))
            if text is not None:
                lines = [self._rewrite(channel.id, line) for line in text.splitlines()]
                if sum(1 for line in lines if line and not line.startswith("#")) >= _HLS_FIRST_SEGMENTS:
                    return ("\n".join(lines) + "\n").encode("utf-8")
            if encoder.proc.poll() is not None or time.monotonic() > deadline or self._stopping.is_set():
                return None
            time.sleep(0.1)

    def hls_segment(self, channel_id, number):
        with self._lock:
            encoder = self._hls.get(channel_id)
        if encoder is None:
            return None
        encoder.touch()
        return _read(os.path.join(encoder.folder, f"seg{number}.ts"), binary=True)

    def stop(self):
        self._stopping.set()
        with self._lock:
            encoders = self._sessions + list(self._hls.values())
            self._sessions, self._hls = [], {}
        for encoder in encoders:
            encoder.stop()
        self._spawner.shutdown()
        shutil.rmtree(self._dir, ignore_errors=True)

    def _hls_encoder(self, channel):
        with self._lock:
            if self._stopping.is_set():
                return None
            encoder = self._hls.get(channel.id)
            if encoder is not None and encoder.proc.poll() is not None:
                del self._hls[channel.id]
                encoder.stop()
                encoder = None
            if encoder is None:
                self._make_room()
                folder = tempfile.mkdtemp(prefix=f"{channel.id}-", dir=os.path.join(self._dir, "hls"))
                rel = os.path.relpath(folder, self._dir)
                args = [
                    "-f", "hls", "-hls_time", "1", "-hls_list_size", "10",
                    "-hls_flags", "delete_segments+temp_file+omit_endlist",
                    "-hls_segment_filename", os.path.join(rel, "seg%d.ts"), os.path.join(rel, "index.m3u8"),
                ]
                encoder = _HlsEncoder(channel.id, self._spawn(channel, args, stdout=subprocess.DEVNULL), folder)
                self._hls[channel.id] = encoder
            return encoder

    @staticmethod
    def _rewrite(channel_id, line):
        match = _SEGMENT_LINE.search(line)
        if line.startswith("#") or match is None:
            return line
        return f"{channel_id}/{match.group(1)}.ts"

    def _make_room(self):
        """Called with the lock held: stops the least recently used encoders over the cap."""
        while len(self._sessions) + len(self._hls) >= self._max:
            oldest = min([*self._sessions, *self._hls.values()], key=lambda e: e.last_active)
            if isinstance(oldest, TsSession):
                self._sessions.remove(oldest)
            else:
                del self._hls[oldest.channel_id]
            # Stopping a TS encoder ends its response; its request thread cleans up.
            threading.Thread(target=oldest.stop, daemon=True).start()

    def _spawn(self, channel, output_args, stdout):
        """Starts one encoder; returns the process and the text files it reads."""
        p = self._profile
        self._spawned += 1
        clock_file = os.path.join("texts", f"{self._spawned}-clock.txt")
        name_file = os.path.join("texts", f"{self._spawned}-name.txt")
        # The clock follows the stream's own timestamps from the moment it starts, so
        # the frames of the initial burst each show their own second too.
        ffmpeg.write_text(os.path.join(self._dir, clock_file), f"%{{pts:localtime:{time.time():.3f}:%H\\:%M\\:%S}}")
        ffmpeg.write_text(os.path.join(self._dir, name_file), channel.name)
        big, small = max(10, int(48 * p.scale)), max(8, int(32 * p.scale))
        vf = ",".join([
            ffmpeg.drawtext(clock_file, ffmpeg.FONT_MONO, big, "w-tw-16", "16"),
            ffmpeg.drawtext(name_file, ffmpeg.FONT_BOLD, small, "16", "h-th-16"),
        ])
        feed = channel.feed % len(LIVE_LOOKS)
        source = live_lavfi_input(LIVE_LOOKS[feed], p.width, p.height, p.fps, LIVE_TONES[feed], BURST_SECONDS)
        cmd = [
            "ffmpeg", "-hide_banner", "-nostdin", "-loglevel", "error",
            "-f", "lavfi", "-i", source, "-vf", vf,
            # A keyframe every second: quick starts and one-second HLS segments.
            "-c:v", "libx264", "-preset", "ultrafast", "-tune", "zerolatency", "-threads", "1",
            "-g", str(p.fps), "-keyint_min", str(p.fps), "-sc_threshold", "0", "-pix_fmt", "yuv420p",
            "-c:a", "aac", "-b:a", "96k", "-ac", "2",
            *output_args,
        ]
        proc = self._spawner.submit(
            subprocess.Popen, cmd, cwd=self._dir, stdin=subprocess.DEVNULL, stdout=stdout,
            stderr=self._stderr, preexec_fn=_die_with_service).result()
        return proc, [os.path.join(self._dir, clock_file), os.path.join(self._dir, name_file)]

    def _reap(self):
        while not self._stopping.wait(1.0):
            now = time.monotonic()
            with self._lock:
                idle = [e for e in self._hls.values()
                        if now - e.last_active > HLS_IDLE_SECONDS or e.proc.poll() is not None]
                for encoder in idle:
                    del self._hls[encoder.channel_id]
            for encoder in idle:
                encoder.stop()


def _remove_stale_folders():
    """Removes the working folders of services that were killed before they could clean up."""
    for folder in glob.glob(os.path.join(tempfile.gettempdir(), f"{_FOLDER_PREFIX}*-*")):
        pid = os.path.basename(folder)[len(_FOLDER_PREFIX):].split("-")[0]
        if pid.isdigit() and not _alive(int(pid)):
            shutil.rmtree(folder, ignore_errors=True)


def _alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        pass
    return True


def _read(path, binary=False):
    try:
        with open(path, "rb" if binary else "r", encoding=None if binary else "utf-8") as f:
            return f.read()
    except OSError:
        return None
