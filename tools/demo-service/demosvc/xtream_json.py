"""Turns demo records into player API objects shaped like those of real panels.

Member types follow what real servers send: ids and counters often as numbers,
timestamps, ratings and category ids as texts, a few members as null or empty.
A few records deliberately use the other type (an id as text, a number as text)
because real catalogues mix them too.
"""

import time
from .archive import ARCHIVE_DAYS, has_archive


class Renderer:
    def __init__(self, base_url):
        self.base = base_url

    def picture(self, kind, index):
        return f"{self.base}/images/{kind}/{index}.png"

    @staticmethod
    def category(c):
        return {"category_id": c.id, "category_name": c.name, "parent_id": 0}

    def channel(self, c):
        return {
            "num": c.num,
            "name": c.name,
            "stream_type": "live",
            # One in seven ids goes out as text, as some panels do.
            "stream_id": str(c.id) if c.num % 7 == 3 else c.id,
            "stream_icon": self.picture("logos", c.logo),
            "epg_channel_id": f"ch{c.id}.demo",
            "added": str(c.added),
            "is_adult": 0,
            "category_id": c.category_id,
            "category_ids": [int(c.category_id)],
            "custom_sid": "",
            # The archive as panels write it: a number or a text, either way.
            "tv_archive": (1 if c.num % 4 else "1") if has_archive(c) else 0,
            "direct_source": "",
            "tv_archive_duration": (str(ARCHIVE_DAYS) if c.num % 3 else ARCHIVE_DAYS) if has_archive(c)
            else ("0" if c.num % 2 else 0),
        }

    def movie(self, m):
        return {
            "num": m.num,
            "name": m.name,
            "stream_type": "movie",
            "stream_id": m.id,
            "stream_icon": self.picture("posters", m.poster),
            "rating": m.rating,
            "rating_5based": round(float(m.rating) / 2, 2) if m.rating else 0,
            "added": str(m.added),
            "is_adult": 0,
            "category_id": m.category_id,
            "category_ids": [int(m.category_id)],
            "container_extension": m.extension,
            "custom_sid": None,
            "direct_source": "",
        }

    def show(self, s):
        return {
            "num": s.num,
            "name": s.name,
            "series_id": s.id,
            "cover": self.picture("covers", s.cover),
            "plot": s.plot,
            "cast": s.cast,
            "director": s.director,
            "genre": s.genre,
            "releaseDate": s.release_date,
            "last_modified": str(s.added),
            "rating": s.rating,
            "rating_5based": round(float(s.rating) / 2, 2) if s.rating else 0,
            "backdrop_path": [self.picture("backdrops", s.backdrop)],
            "youtube_trailer": "",
            "episode_run_time": "45",
            "category_id": s.category_id,
            "category_ids": [int(s.category_id)],
        }

    def vod_info(self, m, seconds):
        return {
            "info": {
                "kinopoisk_url": "",
                "tmdb_id": str(m.id),
                "name": m.name,
                "o_name": m.name,
                "cover_big": self.picture("posters", m.poster),
                "movie_image": self.picture("posters", m.poster),
                "releasedate": f"{m.year}-03-14",
                "episode_run_time": seconds // 60,
                "youtube_trailer": "",
                "director": m.director,
                "actors": m.cast,
                "cast": m.cast,
                "description": m.plot,
                "plot": m.plot,
                "age": "",
                "country": "",
                "genre": m.genre,
                "backdrop_path": [self.picture("backdrops", m.backdrop)],
                "duration_secs": seconds,
                "duration": _clock(seconds),
                "video": _video_stream(),
                "audio": _audio_stream(),
                "bitrate": 1200,
                "rating": m.rating,
            },
            "movie_data": {
                "stream_id": m.id,
                "name": m.name,
                "added": str(m.added),
                "category_id": m.category_id,
                "category_ids": [int(m.category_id)],
                "container_extension": m.extension,
                "custom_sid": None,
                "direct_source": "",
            },
        }

    def series_info(self, s, seasons, seconds_of):
        """seasons: season number to list of episodes; seconds_of: media key to seconds."""
        listed = []
        for number, episodes in seasons.items():
            listed.append({
                "air_date": f"{2015 + number}-09-0{1 + number % 9}",
                # Real panels send this count as a number or as a text.
                "episode_count": len(episodes) if number % 2 else str(len(episodes)),
                "id": s.id * 10 + number,
                "name": "Extras" if number == 0 else f"Season {number}",
                "overview": "",
                "season_number": number,
                "vote_average": 0,
                "cover": self.picture("covers", s.cover),
                "cover_big": self.picture("covers", s.cover),
            })
        info = self.show(s)
        del info["num"], info["series_id"]
        return {
            "seasons": listed,
            "info": info,
            "episodes": {
                str(number): [self._episode(s, e, seconds_of(e.file)) for e in episodes]
                for number, episodes in seasons.items()
            },
        }

    def _episode(self, s, e, seconds):
        # Some panels send episode ids and numbers as numbers, others as texts.
        numeric = s.num % 2 == 0
        return {
            "id": int(e.id) if numeric else e.id,
            "episode_num": e.number if numeric or s.num % 3 else str(e.number),
            "title": e.title,
            "container_extension": e.extension,
            "info": {
                "air_date": time.strftime("%Y-%m-%d", time.gmtime(e.added)),
                "crew": s.director,
                "rating": 0 if numeric else "7.5",
                "id": int(e.id),
                "movie_image": self.picture("backdrops", s.backdrop),
                "plot": e.plot,
                "duration_secs": seconds,
                "duration": _clock(seconds),
                "video": _video_stream(),
                "audio": _audio_stream(),
                "bitrate": 1200,
            },
            "custom_sid": "",
            "added": str(e.added),
            "season": e.season,
            "direct_source": "",
        }


def _clock(seconds):
    return f"{seconds // 3600:02d}:{seconds // 60 % 60:02d}:{seconds % 60:02d}"


def _video_stream():
    return {"index": 0, "codec_name": "h264", "codec_type": "video", "width": 640, "height": 360,
            "pix_fmt": "yuv420p", "r_frame_rate": "25/1"}


def _audio_stream():
    return {"index": 1, "codec_name": "aac", "codec_type": "audio", "sample_rate": "48000", "channels": 2}
