"""The demo catalogue's own records, shared by the small and the large catalogue."""

from dataclasses import dataclass


@dataclass(frozen=True)
class Category:
    id: str
    name: str


@dataclass(frozen=True)
class Channel:
    id: int
    num: int
    name: str
    category_id: str
    feed: int  # which of the live looks (test pattern, bars ...) the stream shows
    logo: int  # index of the generated logo picture
    topic: str  # picks the programme titles of the guide
    slot_minutes: int  # length of one programme in the guide
    added: int


@dataclass(frozen=True)
class Movie:
    id: int
    num: int
    name: str
    category_id: str
    file: str  # media key of the file that plays
    extension: str | None  # container extension as the server reports it; None is sent as null
    poster: int
    backdrop: int
    rating: str
    added: int
    year: int
    genre: str
    plot: str
    cast: str
    director: str


@dataclass(frozen=True)
class Episode:
    id: str
    season: int
    number: int
    title: str
    file: str
    extension: str
    plot: str
    added: int


@dataclass(frozen=True)
class Show:
    id: int
    num: int
    name: str
    category_id: str
    cover: int
    backdrop: int
    plot: str
    cast: str
    director: str
    genre: str
    release_date: str
    rating: str
    added: int
    seasons: tuple[int, ...]  # season numbers in the order the server lists them
