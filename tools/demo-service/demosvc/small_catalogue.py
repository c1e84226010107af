"""The everyday demo catalogue: a dozen channels and movies and five series, written out."""

from .records import Category, Channel, Episode, Movie, Show

_DAY = 86400
_EPOCH = 1735000000  # when the demo server pretends its catalogue was first filled

LIVE_CATEGORIES = (
    Category("1", "News"),
    Category("2", "Sports"),
    Category("3", "Kids"),
    Category("4", "Music"),
    # Real panels hand out category ids beyond 2^31.
    Category("2356443347", "Documentary"),
)

# id, name, category, topic, minutes per programme
_CHANNELS = (
    (1001, "Vesk News 24", "1", "news", 30),
    (1002, "World Report HD", "1", "news", 60),
    (1003, "Metro Headlines", "1", "news", 15),
    (1004, "Sport One HD", "2", "sports", 45),
    (1005, "Arena Sports", "2", "sports", 90),
    (1006, "Goal TV", "2", "sports", 30),
    (1007, "Kids Planet", "3", "kids", 20),
    (1008, "Cartoon Loop", "3", "kids", 15),
    (1009, "Music Wave", "4", "music", 30),
    (1010, "Classic Hits TV", "4", "music", 60),
    (1011, "Nature Docs", "2356443347", "docs", 60),
    (1012, "History Lens", "2356443347", "docs", 45),
)

VOD_CATEGORIES = (
    Category("10", "Action"),
    Category("11", "Comedy"),
    Category("12", "Drama"),
    Category("13", "Family"),
)

# id, name, category, file, extension, rating, days since _EPOCH, year, genre, plot
_MOVIES = (
    (2001, "Steel Horizon", "10", "feature-d", "mp4", "7.1", 40, 2021, "Action, Thriller",
     "A salvage crew finds a signal under the ice that someone wants buried."),
    (2002, "The Last Courier", "10", "feature-b", "mp4", "6.4", 12, 2018, "Action",
     "One parcel, one night, and every gang in the city wants it."),
    (2003, "Velocity Point", "10", "feature-a-mkv", "mkv", "5.9", 55, 2023, "Action, Sci-Fi",
     "A test pilot loops through the same ninety seconds until she gets them right."),
    (2004, "Parking Lot Prophets", "11", "feature-a", "mp4", "6.8", 3, 2016, "Comedy",
     "Three attendants start predicting the future from abandoned receipts."),
    (2005, "Aunt Margot's Wedding", "11", "feature-b", "mp4", "7.3", 61, 2020, "Comedy, Romance",
     "Margot is getting married for the fourth time, and the family has opinions."),
    # Panels sometimes send a null container extension; players fall back to mp4.
    (2006, "Two Left Feet", "11", "feature-c", None, "5.2", 27, 2014, "Comedy",
     "A clumsy accountant signs up for the national dance finals by mistake."),
    (2007, "The Lighthouse Keeper", "12", "feature-c", "mp4", "8.1", 48, 2017, "Drama",
     "A keeper and a castaway share one winter and one lamp."),
    # An empty rating is common in real catalogues.
    (2008, "Quiet Rooms", "12", "feature-b", "mp4", "", 19, 2022, "Drama",
     "Neighbours in a thin-walled building learn more than they wanted."),
    (2009, "Café Lumière", "12", "feature-a", "mp4", "7.7", 33, 2019, "Drama, Romance",
     "A night café in Lyon, its regulars, and the one who stops coming."),
    (2010, "The Paper Kite", "13", "feature-b", "mp4", "6.9", 8, 2015, "Family, Adventure",
     "Two siblings follow a runaway kite across three villages."),
    (2011, "Robo & Rosie", "13", "feature-a", "mp4", "7.0", 70, 2021, "Family, Animation",
     "A repair robot and a girl who never stops asking why."),
    (2012, "Snow Day Heroes", "13", "feature-c", "mp4", "6.1", 1, 2012, "Family",
     "School is closed, the hill is steep, and the sledge race is on."),
    # Two sound tracks and subtitles to choose from.
    (2013, "Two Voices", "12", "feature-tracks", "mkv", "7.4", 5, 2024, "Drama",
     "An interpreter carries two versions of the same story across a border."),
)

SERIES_CATEGORIES = (
    Category("20", "Drama Series"),
    Category("21", "Comedy Series"),
    Category("22", "Reality"),
)

# id, name, category, genre, rating, plot, seasons in listing order, episodes per season
_SHOWS = (
    (3001, "Harbor Lights", "20", "Drama", "8.2",
     "A fishing town, a missing trawler and the families who wait for it.", (1, 2, 3), 4),
    (3002, "The Quiet Code", "20", "Thriller, Drama", "7.6",
     "A cryptographer is pulled back into the work she swore off.", (1, 2), 3),
    (3003, "Flatmates", "21", "Comedy", "7.0",
     "Five strangers, one flat, one bathroom.", (1,), 6),
    # Listed with the later season first, as some panels do.
    (3004, "Kitchen Duel", "22", "Reality, Cooking", "6.5",
     "Home cooks face off with one basket of surprise ingredients.", (2, 1), 3),
    # Season 0 holds extras, as on many real servers.
    (3005, "Night Shift Stories", "20", "Drama, Medical", "7.9",
     "Twelve hours in a city hospital after midnight.", (0, 1), 4),
)

_EPISODE_TITLES = (
    "Low Tide", "The Signal", "Open Water", "Old Debts", "Fog Bank", "Landfall",
    "Second Watch", "Cold Open", "Crossing", "Ballast", "The Keeper", "Homecoming",
)
_EPISODE_FILES = ("episode-a", "episode-b", "episode-c")
_CAST = "Mara Quinn, Tomas Reyes, Ilse Brandt"
_DIRECTOR = "Jonah Whitcombe"


class SmallCatalogue:
    large = False
    live_categories = LIVE_CATEGORIES
    vod_categories = VOD_CATEGORIES
    series_categories = SERIES_CATEGORIES

    def __init__(self):
        self._channels = {
            cid: Channel(cid, i + 1, name, cat, i % 4, i, topic, minutes, _EPOCH + i * _DAY)
            for i, (cid, name, cat, topic, minutes) in enumerate(_CHANNELS)
        }
        self._movies = {
            row[0]: Movie(
                id=row[0], num=i + 1, name=row[1], category_id=row[2], file=row[3], extension=row[4],
                poster=i, backdrop=i % 4, rating=row[5], added=_EPOCH + row[6] * _DAY, year=row[7],
                genre=row[8], plot=row[9], cast=_CAST, director=_DIRECTOR)
            for i, row in enumerate(_MOVIES)
        }
        self._shows = {}
        self._episodes = {}
        self._by_show = {}
        for i, (sid, name, cat, genre, rating, plot, seasons, per_season) in enumerate(_SHOWS):
            show = Show(sid, i + 1, name, cat, i, i % 4, plot, _CAST, _DIRECTOR, genre,
                        f"{2015 + i}-0{i + 1}-1{i}", rating, _EPOCH + (90 - i * 7) * _DAY, seasons)
            self._shows[sid] = show
            self._by_show[sid] = {s: self._make_episodes(show, s, per_season) for s in seasons}

    def _make_episodes(self, show, season, count):
        count = 2 if season == 0 else count
        episodes = []
        for n in range(1, count + 1):
            eid = f"{show.id}{season:02d}{n:02d}"
            name = "Behind the Scenes" if season == 0 else _EPISODE_TITLES[(season * 5 + n) % len(_EPISODE_TITLES)]
            episode = Episode(
                id=eid, season=season, number=n, title=f"{show.name} - S{season:02d}E{n:02d} - {name}",
                file=_EPISODE_FILES[(season + n) % len(_EPISODE_FILES)], extension="mp4",
                plot=f"{name}: episode {n} of season {season} of {show.name}.", added=show.added + n * 3600)
            self._episodes[eid] = episode
            episodes.append(episode)
        return episodes

    # Listings, optionally limited to one category.

    def channels(self, category_id=None):
        return [c for c in self._channels.values() if category_id in (None, c.category_id)]

    def movies(self, category_id=None):
        return [m for m in self._movies.values() if category_id in (None, m.category_id)]

    def shows(self, category_id=None):
        return [s for s in self._shows.values() if category_id in (None, s.category_id)]

    # Lookups by id; None when unknown.

    def channel(self, cid):
        return self._channels.get(cid)

    def movie(self, mid):
        return self._movies.get(mid)

    def show(self, sid):
        return self._shows.get(sid)

    def seasons(self, show):
        return self._by_show[show.id]

    def episode(self, eid):
        return self._episodes.get(eid)

    # Picture texts for the media library; indexes match the records above.

    @staticmethod
    def picture_texts():
        return {
            "logos": [row[1] for row in _CHANNELS],
            "posters": [row[1] for row in _MOVIES],
            "covers": [row[1] for row in _SHOWS],
            "backdrops": ["Backdrop one", "Backdrop two", "Backdrop three", "Backdrop four"],
        }

    def counts(self):
        episodes = len(self._episodes)
        return f"{len(self._channels)} channels, {len(self._movies)} movies, {len(self._shows)} series ({episodes} episodes)"
