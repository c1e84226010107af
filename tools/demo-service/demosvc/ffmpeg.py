"""Locating ffmpeg and the DejaVu fonts, and the text-drawing filter both media kinds use."""

import os
import shutil

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
FONT_SANS = os.path.join(FONT_DIR, "DejaVuSans.ttf")
FONT_BOLD = os.path.join(FONT_DIR, "DejaVuSans-Bold.ttf")
FONT_MONO = os.path.join(FONT_DIR, "DejaVuSansMono-Bold.ttf")


class MissingTool(Exception):
    pass


def check_tools():
    """Fails early with a hint instead of letting ffmpeg fail obscurely later."""
    if shutil.which("ffmpeg") is None:
        raise MissingTool("ffmpeg was not found; run scripts/install-deps")
    for font in (FONT_SANS, FONT_BOLD, FONT_MONO):
        if not os.path.isfile(font):
            raise MissingTool(f"{font} was not found; run scripts/install-deps (fonts-dejavu-core)")


def drawtext(textfile, font, size, x, y, color="white", box=True):
    """A drawtext filter reading its text from a file.

    Texts come from files named relative to ffmpeg's working folder, so titles with
    colons, quotes or commas never need filter-graph escaping.
    """
    parts = [
        f"fontfile={font}",
        f"textfile={textfile}",
        f"fontsize={size}",
        f"fontcolor={color}",
        f"x={x}",
        f"y={y}",
    ]
    if box:
        parts += ["box=1", "boxcolor=black@0.55", f"boxborderw={max(2, size // 6)}"]
    return "drawtext=" + ":".join(parts)


def write_text(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
