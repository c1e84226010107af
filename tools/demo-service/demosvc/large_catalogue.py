"""A big catalogue computed from numbers: every record is derived from its index on demand.

Nothing per item is stored, so 220,000 items cost no memory until a listing is asked for;
the listings themselves are cached as finished bodies by the API layer.
"""

from .records import Category, Channel, Episode, Movie, Show
from .small_catalogue import SmallCatalogue

CHANNEL_COUNT = 50_000
MOVIE_COUNT = 150_000
SHOW_COUNT = 20_000

_CHANNEL_BASE = 100_000
_MOVIE_BASE = 500_000
_SHOW_BASE = 700_000
_EPISODES_PER_SEASON = 3
_EPOCH = 1735000000

_COUNTRIES = ("UK", "US", "DE", "FR", "ES", "IT", "NL", "PL")
_LIVE_GENRES = (("News", "news"), ("Sports", "sports"), ("Kids", "kids"), ("Music", "music"), ("Documentary", "docs"))
_BRANDS = (
    "Nova", "Prime", "Atlas", "Pulse", "Orbit", "Vista", "Metro", "Zenith", "Apex", "Echo",
    "Polar", "Summit", "Beacon", "Crest", "Nimbus", "Vertex", "Aurora", "Solar", "Harbor", "Delta",
    "Lumen", "Quartz", "Radiant", "Sierra", "Tango",
)
_LANGS = ("EN", "DE", "FR", "ES", "IT", "NL")
_MOVIE_GENRES = ("Action", "Comedy", "Drama", "Family", "Horror", "Sci-Fi", "Thriller", "Romance", "Animation", "Western")
_SERIES_GENRES = ("Drama", "Comedy", "Crime", "Reality", "Documentary", "Kids")
_ADJECTIVES = (
    "Silver", "Hidden", "Broken", "Golden", "Silent", "Crimson", "Distant", "Frozen", "Burning", "Lonely",
    "Electric", "Velvet", "Iron", "Wild", "Midnight", "Paper", "Glass", "Northern", "Hollow", "Last",
)
_NOUNS = (
    "Harbor", "Signal", "Empire", "River", "Garden", "Witness", "Orchard", "Circuit", "Lantern", "Canyon",
    "Promise", "Station", "Mirror", "Frontier", "Kingdom", "Echo", "Voyage", "Compass", "Meadow", "Tide",
)
_MOVIE_FILES = ("feature-a", "feature-b", "feature-c")
_EPISODE_FILES = ("episode-a", "episode-b", "episode-c")

_PICTURES = SmallCatalogue.picture_texts()
_LOGOS, _POSTERS = len(_PICTURES["logos"]), len(_PICTURES["posters"])
_COVERS, _BACKDROPS = len(_PICTURES["covers"]), len(_PICTURES["backdrops"])


def _categories(first_id, names):
    return tuple(Category(str(first_id + i), name) for i, name in enumerate(names))


LIVE_CATEGORIES = _categories(101, [f"{c} | {g}" for c in _COUNTRIES for g, _ in _LIVE_GENRES])
VOD_CATEGORIES = _categories(201, [f"{lang} | {g}" for lang in _LANGS for g in _MOVIE_GENRES])
SERIES_CATEGORIES = _categories(301, [f"{g} {n}" for n in ("A-M", "N-Z") for g in _SERIES_GENRES] +
                                [f"{g} Classics" for g in _SERIES_GENRES] +
                                [f"{g} New" for g in _SERIES_GENRES] +
                                [f"{g} Picks" for g in _SERIES_GENRES] +
                                [f"{g} World" for g in _SERIES_GENRES])


def _rating(i):
    return f"{4 + (i * 37) % 55 / 10:.1f}"


def _category_position(categories, category_id):
    """Positions of the items of one category: items are dealt round-robin over categories."""
    for n, c in enumerate(categories):
        if c.id == category_id:
            return n
    return None


class LargeCatalogue:
    large = True
    live_categories = LIVE_CATEGORIES
    vod_categories = VOD_CATEGORIES
    series_categories = SERIES_CATEGORIES

    # Records by index (1-based).

    def _channel_at(self, i):
        cat = (i - 1) % len(LIVE_CATEGORIES)
        country, (genre, topic) = _COUNTRIES[cat // len(_LIVE_GENRES)], _LIVE_GENRES[cat % len(_LIVE_GENRES)]
        brand = _BRANDS[(i - 1) // len(LIVE_CATEGORIES) % len(_BRANDS)]
        serial = (i - 1) // (len(LIVE_CATEGORIES) * len(_BRANDS)) + 1
        return Channel(
            id=_CHANNEL_BASE + i, num=i, name=f"{country}: {brand} {genre} {serial}",
            category_id=LIVE_CATEGORIES[cat].id, feed=i % 4, logo=i % _LOGOS, topic=topic,
            slot_minutes=(15, 20, 30, 45, 60, 90)[i % 6], added=_EPOCH - i * 60)

    def _movie_at(self, i):
        cat = (i - 1) % len(VOD_CATEGORIES)
        lang = _LANGS[(i // 22000) % len(_LANGS)]
        year = 1970 + (i // 400) % 55
        name = f"{lang} - {_ADJECTIVES[i % 20]} {_NOUNS[(i // 20) % 20]} ({year})"
        mkv = i % 50 == 0
        return Movie(
            id=_MOVIE_BASE + i, num=i, name=name, category_id=VOD_CATEGORIES[cat].id,
            file="feature-a-mkv" if mkv else _MOVIE_FILES[i % 3], extension="mkv" if mkv else "mp4",
            poster=i % _POSTERS, backdrop=i % _BACKDROPS, rating=_rating(i),
            added=_EPOCH - (i * 7919 % MOVIE_COUNT) * 60, year=year,
            genre=_MOVIE_GENRES[cat % len(_MOVIE_GENRES)],
            plot=f"Demo movie number {i}.", cast="Mara Quinn, Tomas Reyes", director="Jonah Whitcombe")

    def _show_at(self, i):
        cat = i % len(SERIES_CATEGORIES)
        year = 1990 + (i // 400) % 35
        seasons = tuple(range(1, 2 + i % 3))
        return Show(
            id=_SHOW_BASE + i, num=i, name=f"{_ADJECTIVES[i % 20]} {_NOUNS[(i // 20) % 20]} {year}",
            category_id=SERIES_CATEGORIES[cat].id, cover=i % _COVERS, backdrop=i % _BACKDROPS,
            plot=f"Demo series number {i}.", cast="Mara Quinn, Tomas Reyes", director="Jonah Whitcombe",
            genre=_SERIES_GENRES[cat % len(_SERIES_GENRES)], release_date=f"{year}-05-01",
            rating=_rating(i), added=_EPOCH - i * 300, seasons=seasons)

    # Listings, optionally limited to one category.

    def channels(self, category_id=None):
        return self._listing(self._channel_at, CHANNEL_COUNT, LIVE_CATEGORIES, category_id, 1)

    def movies(self, category_id=None):
        return self._listing(self._movie_at, MOVIE_COUNT, VOD_CATEGORIES, category_id, 1)

    def shows(self, category_id=None):
        return self._listing(self._show_at, SHOW_COUNT, SERIES_CATEGORIES, category_id, 0)

    @staticmethod
    def _listing(make, count, categories, category_id, offset):
        if category_id is None:
            return (make(i) for i in range(1, count + 1))
        n = _category_position(categories, category_id)
        if n is None:
            return iter(())
        # Item i belongs to category (i - offset) % len(categories).
        first = n + offset if n + offset >= 1 else n + offset + len(categories)
        return (make(i) for i in range(first, count + 1, len(categories)))

    # Lookups by id; None when unknown.

    def channel(self, cid):
        i = cid - _CHANNEL_BASE
        return self._channel_at(i) if 1 <= i <= CHANNEL_COUNT else None

    def movie(self, mid):
        i = mid - _MOVIE_BASE
        return self._movie_at(i) if 1 <= i <= MOVIE_COUNT else None

    def show(self, sid):
        i = sid - _SHOW_BASE
        return self._show_at(i) if 1 <= i <= SHOW_COUNT else None

    def seasons(self, show):
        return {s: [self._episode(show, s, n) for n in range(1, _EPISODES_PER_SEASON + 1)] for s in show.seasons}

    def _episode(self, show, season, n):
        return Episode(
            id=str(show.id * 100 + season * 10 + n), season=season, number=n,
            title=f"{show.name} - S{season:02d}E{n:02d}", file=_EPISODE_FILES[(season + n) % 3],
            extension="mp4", plot=f"Episode {n} of season {season}.", added=show.added + n * 3600)

    def episode(self, eid):
        if not eid.isdigit():
            return None
        value = int(eid)
        show = self.show(value // 100)
        season, n = value // 10 % 10, value % 10
        if show is None or season not in show.seasons or not 1 <= n <= _EPISODES_PER_SEASON:
            return None
        return self._episode(show, season, n)

    @staticmethod
    def picture_texts():
        return _PICTURES

    def counts(self):
        episodes = sum(1 + i % 3 for i in range(1, SHOW_COUNT + 1)) * _EPISODES_PER_SEASON
        return f"{CHANNEL_COUNT} channels, {MOVIE_COUNT} movies, {SHOW_COUNT} series ({episodes} episodes)"
