"""Makes the on-demand video files and the pictures once, and finds them afterwards.

Everything lands in a versioned folder inside the data folder; a file that is already
there is kept, so only the first start pays for the encoding. Each file is written under
a temporary name and renamed when complete, so an interrupted start never leaves a
broken file behind.
"""

import os
import shutil
import subprocess
import tempfile
import textwrap
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass

from . import ffmpeg
from .looks import lavfi_input

# Raise when the look of the generated media changes, so old caches are not reused.
MEDIA_VERSION = 1

PALETTE = (
    "0x1f6feb", "0xd73a49", "0x2da44e", "0x8250df", "0xbf8700", "0x0a7ea4",
    "0xcf222e", "0x1a7f37", "0x6639ba", "0x953800", "0x116329", "0x0550ae",
)


@dataclass(frozen=True)
class Video:
    key: str
    label: str
    seconds: int
    quick_seconds: int
    look: str
    tone_hz: int


VIDEOS = (
    Video("feature-a", "Demo feature A", 20, 3, "pattern", 330),
    Video("feature-b", "Demo feature B", 45, 4, "gradients", 392),
    Video("feature-c", "Demo feature C", 90, 5, "bars", 440),
    # Long enough to keep a resume position: one is stored from 30 s up to a minute before the end.
    Video("feature-d", "Demo feature D", 300, 6, "bars", 494),
    Video("episode-a", "Demo episode A", 20, 3, "automaton", 523),
    Video("episode-b", "Demo episode B", 30, 4, "pattern", 587),
    Video("episode-c", "Demo episode C", 45, 5, "gradients", 659),
)

# Served as Matroska to exercise a container other than MP4; a remux of feature A.
MKV_KEY = "feature-a-mkv"
_MKV_SOURCE = "feature-a"

# A Matroska film with two sound tracks (English AC-3 5.1, a German stereo commentary) and English
# subtitles, for choosing tracks in the player.
TRACKS = Video("feature-tracks", "Demo feature with tracks", 60, 6, "gradients", 330)
_TRACKS_SECOND_TONE_HZ = 660


@dataclass(frozen=True)
class Profile:
    name: str
    width: int
    height: int
    fps: int
    scale: float  # pictures and text shrink with the video in the quick profile


FULL = Profile("full", 640, 360, 25, 1.0)
QUICK = Profile("quick", 160, 90, 10, 0.25)

# Picture kinds: (width, height, font size, characters per line) at full scale.
_PICTURES = {
    "logos": (256, 256, 30, 12),
    "posters": (300, 450, 30, 14),
    "covers": (300, 450, 30, 14),
    "backdrops": (640, 360, 40, 26),
}


class MediaLibrary:
    def __init__(self, data_dir, quick, picture_texts, verbose=False):
        """picture_texts: kind ("logos", "posters", ...) to the list of texts to draw."""
        self.profile = QUICK if quick else FULL
        self.root = os.path.join(os.path.abspath(data_dir), f"media-v{MEDIA_VERSION}-{self.profile.name}")
        self._texts = picture_texts
        self._verbose = verbose

    # Lookups used while serving.

    def video_path(self, key):
        name = f"{key}.mkv" if key in (MKV_KEY, TRACKS.key) else f"{key}.mp4"
        return os.path.join(self.root, "videos", name)

    def picture_path(self, kind, index):
        if kind not in self._texts or not 0 <= index < len(self._texts[kind]):
            return None
        return os.path.join(self.root, "images", kind, f"{index}.png")

    def seconds(self, key):
        """Play length of a video, as the catalogue reports it."""
        video = TRACKS if key == TRACKS.key else next(v for v in VIDEOS if v.key == (_MKV_SOURCE if key == MKV_KEY else key))
        return video.quick_seconds if self.profile is QUICK else video.seconds

    # Generation.

    def missing(self):
        jobs = [v for v in VIDEOS if not os.path.isfile(self.video_path(v.key))]
        if not os.path.isfile(self.video_path(MKV_KEY)):
            jobs.append(MKV_KEY)
        if not os.path.isfile(self.video_path(TRACKS.key)):
            jobs.append(TRACKS.key)
        for kind, texts in self._texts.items():
            if any(not os.path.isfile(self.picture_path(kind, i)) for i in range(len(texts))):
                jobs.append(("pictures", kind))
        return jobs

    def ensure(self, log=print, stopping=lambda: False):
        """Makes what is missing; stops starting new work once stopping() is true."""
        jobs = self.missing()
        if not jobs:
            return
        log(f"Making demo media in {self.root} (only when missing)...")
        os.makedirs(os.path.join(self.root, "videos"), exist_ok=True)
        videos = [j for j in jobs if isinstance(j, Video)]
        others = [j for j in jobs if not isinstance(j, Video)]

        def unless_stopping(make):
            return lambda job: None if stopping() else make(job)

        # Two encoders at a time: the machine may be busy with other work.
        with ThreadPoolExecutor(max_workers=2) as pool:
            for future in [pool.submit(unless_stopping(self._make_video), v) for v in videos]:
                future.result()
            for future in [pool.submit(unless_stopping(self._make_other), j) for j in others]:
                future.result()

    def _make_other(self, job):
        if job == MKV_KEY:
            self._remux_mkv()
        elif job == TRACKS.key:
            self._make_tracks()
        else:
            self._make_pictures(job[1])

    def _run(self, args, cwd=None):
        cmd = ["ffmpeg", "-hide_banner", "-nostdin", "-loglevel", "error", "-y", *args]
        result = subprocess.run(cmd, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if result.returncode != 0:
            raise RuntimeError(f"ffmpeg failed ({result.returncode}): {result.stderr.decode(errors='replace')[-2000:]}")

    def _make_video(self, video):
        p = self.profile
        seconds = video.quick_seconds if p is QUICK else video.seconds
        target = self.video_path(video.key)
        with tempfile.TemporaryDirectory(dir=self.root) as work:
            ffmpeg.write_text(os.path.join(work, "position.txt"), "%{pts:hms} / " + _clock(seconds))
            ffmpeg.write_text(os.path.join(work, "label.txt"), f"{video.label} · {seconds} s")
            size = max(8, int(40 * p.scale))
            vf = ",".join([
                ffmpeg.drawtext("position.txt", ffmpeg.FONT_MONO, size, "w-tw-10", "10"),
                ffmpeg.drawtext("label.txt", ffmpeg.FONT_BOLD, size, "10", "h-th-10"),
            ])
            partial = os.path.join(work, "out.mp4")
            self._run([
                "-f", "lavfi", "-i", lavfi_input(video.look, p.width, p.height, p.fps, video.tone_hz),
                "-t", str(seconds), "-vf", vf,
                "-c:v", "libx264", "-preset", "ultrafast", "-crf", "28", "-threads", "1",
                "-g", str(2 * p.fps), "-pix_fmt", "yuv420p",
                "-c:a", "aac", "-b:a", "64k", "-ac", "2",
                "-movflags", "+faststart", partial,
            ], cwd=work)
            os.replace(partial, target)

    def _make_tracks(self):
        p = self.profile
        seconds = TRACKS.quick_seconds if p is QUICK else TRACKS.seconds
        with tempfile.TemporaryDirectory(dir=self.root) as work:
            ffmpeg.write_text(os.path.join(work, "label.txt"), f"{TRACKS.label} · {seconds} s")
            cues = [f"{n + 1}\n{_srt_time(n * 2)} --> {_srt_time(n * 2 + 2)}\nSubtitle line {n + 1}\n"
                    for n in range(max(1, seconds // 2))]
            ffmpeg.write_text(os.path.join(work, "subtitles.srt"), "\n".join(cues))
            size = max(8, int(40 * p.scale))
            partial = os.path.join(work, "out.mkv")
            self._run([
                "-f", "lavfi", "-i", lavfi_input(TRACKS.look, p.width, p.height, p.fps, TRACKS.tone_hz),
                "-f", "lavfi", "-i", f"sine=frequency={_TRACKS_SECOND_TONE_HZ}:sample_rate=48000",
                "-i", "subtitles.srt",
                "-map", "0:v", "-map", "0:a", "-map", "1:a", "-map", "2:s", "-t", str(seconds),
                "-vf", ffmpeg.drawtext("label.txt", ffmpeg.FONT_BOLD, size, "10", "h-th-10"),
                "-c:v", "libx264", "-preset", "ultrafast", "-crf", "28", "-threads", "1",
                "-g", str(2 * p.fps), "-pix_fmt", "yuv420p",
                "-c:a:0", "ac3", "-ac:a:0", "6", "-b:a:0", "192k",
                "-c:a:1", "aac", "-ac:a:1", "2", "-b:a:1", "64k", "-c:s", "srt",
                "-metadata:s:a:0", "language=eng", "-metadata:s:a:1", "language=ger",
                "-metadata:s:a:1", "title=Commentary", "-metadata:s:s:0", "language=eng",
                "-f", "matroska", partial,
            ], cwd=work)
            os.replace(partial, self.video_path(TRACKS.key))

    def _remux_mkv(self):
        source = self.video_path(_MKV_SOURCE)
        if not os.path.isfile(source):
            self._make_video(next(v for v in VIDEOS if v.key == _MKV_SOURCE))
        # Its own work folder, like every other file: two services starting on one data
        # folder (the tests run side by side) must not share a temporary name.
        with tempfile.TemporaryDirectory(dir=self.root) as work:
            partial = os.path.join(work, "out.mkv")
            self._run(["-i", source, "-c", "copy", "-f", "matroska", partial])
            os.replace(partial, self.video_path(MKV_KEY))

    def _make_pictures(self, kind):
        """All pictures of one kind in a single ffmpeg run: one colour field and text each."""
        width, height, font, per_line = _PICTURES[kind]
        s = self.profile.scale
        w, h, size = max(16, int(width * s)), max(16, int(height * s)), max(6, int(font * s))
        folder = os.path.join(self.root, "images", kind)
        os.makedirs(folder, exist_ok=True)
        with tempfile.TemporaryDirectory(dir=self.root) as work:
            chains, outputs = [], []
            for i, text in enumerate(self._texts[kind]):
                ffmpeg.write_text(os.path.join(work, f"{i}.txt"), "\n".join(textwrap.wrap(text, per_line)) or " ")
                colour = PALETTE[i % len(PALETTE)]
                text_filter = ffmpeg.drawtext(f"{i}.txt", ffmpeg.FONT_BOLD, size, "(w-tw)/2", "(h-th)/2", box=False)
                chains.append(f"color=c={colour}:s={w}x{h}:d=1,vignette,{text_filter}[o{i}]")
                outputs += ["-map", f"[o{i}]", "-frames:v", "1", "-update", "1", f"{i}.png"]
            self._run(["-filter_complex", ";".join(chains), *outputs], cwd=work)
            for i in range(len(self._texts[kind])):
                shutil.move(os.path.join(work, f"{i}.png"), os.path.join(folder, f"{i}.png"))


def _srt_time(seconds):
    return f"{seconds // 3600:02d}:{seconds // 60 % 60:02d}:{seconds % 60:02d},000"


def _clock(seconds):
    return f"{seconds // 3600:02d}:{seconds // 60 % 60:02d}:{seconds % 60:02d}"
