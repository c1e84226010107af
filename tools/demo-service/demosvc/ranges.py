"""HTTP byte ranges: players seek in MP4 files by asking for parts of them."""

import re

_SINGLE = re.compile(r"^\s*bytes\s*=\s*(\d*)\s*-\s*(\d*)\s*$")


class Unsatisfiable(Exception):
    pass


def parse_range(header, size):
    """The (first, last) byte positions asked for, inclusive, or None for the whole file.

    Only one range is honoured; several ranges, or a header that is not understood,
    get the whole file, which the standard allows. A range that starts past the end
    raises Unsatisfiable (answered with 416).
    """
    if not header:
        return None
    match = _SINGLE.match(header)
    if match is None:
        return None
    first, last = match.groups()
    if first == "" and last == "":
        return None
    if first == "":
        # A suffix: the last N bytes.
        count = int(last)
        if count == 0:
            raise Unsatisfiable()
        return max(0, size - count), size - 1
    start = int(first)
    if last != "" and int(last) < start:
        return None  # syntactically invalid: ignored
    if start >= size:
        raise Unsatisfiable()
    return start, size - 1 if last == "" else min(int(last), size - 1)
