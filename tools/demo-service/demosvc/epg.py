"""A short programme guide computed from the wall clock: fixed-length slots per channel."""

import base64
import time

_TITLES = {
    "news": ("Morning Briefing", "World Report", "Headlines at the Hour", "Business Today",
             "Weather Watch", "Nachrichten – Spätausgabe", "The Evening Desk", "Press Review"),
    "sports": ("Match Day Live", "Goals & Highlights", "The Locker Room", "Classic Finals",
               "Track and Field", "Motor Weekly", "Fight Night Preview", "Sport Desk"),
    "kids": ("Robo & Rosie", "Paper Boats", "The Counting Owl", "Dino Dig",
             "Snack Time Songs", "Space Pups", "Story Corner", "Build It!"),
    "music": ("Top 20 Countdown", "Unplugged Sessions", "Café Jazz", "Throwback Hits",
              "Festival Stage", "Chill Out Mix", "Request Hour", "Rock Classics"),
    "docs": ("Wild Coasts", "Engines of Empire", "The Deep Blue", "Ancient Roads",
             "Inside the Hive", "Mountain Year", "Lost Cities", "Rivers of Ice"),
}


def titles_of(channel):
    """The titles the channel's programmes take in turn."""
    return _TITLES.get(channel.topic, _TITLES["news"])


def short_epg(channel, limit, now=None):
    """The programme now running and the ones after it, as get_short_epg lists them."""
    now = time.time() if now is None else now
    slot = channel.slot_minutes * 60
    # Shift each channel's schedule a little so not all programmes change together.
    offset = (channel.id * 300) % slot
    current = int((now - offset) // slot)
    titles = titles_of(channel)
    listings = []
    for n in range(limit):
        index = current + n
        start = index * slot + offset
        stop = start + slot
        title = titles[(index + channel.id) % len(titles)]
        listings.append({
            "id": str(channel.id * 100000 + index % 100000),
            "epg_id": str(channel.id),
            "title": _b64(title),
            "lang": "en",
            "start": _local(start),
            "end": _local(stop),
            "description": _b64(f"{title} on {channel.name}."),
            "channel_id": f"ch{channel.id}.demo",
            "start_timestamp": str(start),
            "stop_timestamp": str(stop),
            "now_playing": 1 if n == 0 else 0,
            "has_archive": 0,
        })
    return {"epg_listings": listings}


def _b64(text):
    return base64.b64encode(text.encode("utf-8")).decode("ascii")


def _local(seconds):
    return time.strftime("%Y-%m-%d %H:%M:%S", time.localtime(seconds))
