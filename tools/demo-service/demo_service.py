#!/usr/bin/env python3
"""Demo TV service: an Xtream player API server and an M3U playlist with real streams, and their
XMLTV programme guide.

Stands in for a user's TV service on this machine, listening on 127.0.0.1 only.
Usage: demo_service.py --port N --data DIR [--large] [--quick] [--ready-file FILE]
"""

import argparse
import os
import signal
import sys
import threading
import time

from demosvc.ffmpeg import MissingTool, check_tools
from demosvc.service import Service


def _arguments():
    parser = argparse.ArgumentParser(description="Demo TV service for Vesk TV (listens on 127.0.0.1 only).")
    parser.add_argument("--port", type=int, default=8800, help="port to listen on; 0 picks a free one")
    parser.add_argument("--data", required=True, help="folder for the generated media (kept between runs)")
    parser.add_argument("--large", action="store_true",
                        help="serve 50,000 channels (and their guide), 150,000 movies and 20,000 series")
    parser.add_argument("--quick", action="store_true", help="tiny, short media: for tests")
    parser.add_argument("--user", default="demo", help="user name of the demo account")
    parser.add_argument("--password", default="demo-pass", help="password of the demo account")
    parser.add_argument("--ready-file", help="write the ready line to this file once the service answers")
    parser.add_argument("--verbose", action="store_true", help="log every request and ffmpeg's messages")
    return parser.parse_args()


class _StopRequest:
    def __init__(self):
        self._requested = False

    def handle(self, *_):
        self._requested = True

    def requested(self):
        return self._requested


def _write_ready_file(path, line):
    # Written under another name and renamed, so a waiting script never reads half a line.
    partial = f"{path}.partial"
    with open(partial, "w", encoding="utf-8") as f:
        f.write(line + "\n")
    os.replace(partial, path)


def main():
    args = _arguments()
    try:
        check_tools()
    except MissingTool as error:
        print(f"demo-service: {error}", file=sys.stderr)
        return 1

    # The handlers only set a flag: one that took a lock (Event.set) could deadlock against the
    # main thread it interrupts while that thread holds the same lock.
    stop = _StopRequest()
    signal.signal(signal.SIGTERM, stop.handle)
    signal.signal(signal.SIGINT, stop.handle)

    service = Service(args.data, args.port, args.user, args.password,
                      large=args.large, quick=args.quick, verbose=args.verbose)
    try:
        service.prepare(log=lambda text: print(text, file=sys.stderr, flush=True), stopping=stop.requested)
    except (OSError, RuntimeError) as error:
        print(f"demo-service: cannot start: {error}", file=sys.stderr)
        return 1
    if stop.requested():
        service.close()
        return 0

    server = threading.Thread(target=service.serve_forever, name="http")
    server.start()
    try:
        print(service.ready_line(), flush=True)
    except OSError:
        pass  # nobody reads standard output any more; the ready file still tells
    if args.ready_file:
        _write_ready_file(args.ready_file, service.ready_line())
    # Standard output carries the ready line alone; the rest goes to standard error.
    print(f"Catalogue: {service.catalogue.counts()}", file=sys.stderr, flush=True)

    while not stop.requested():
        time.sleep(0.25)
    service.shutdown()
    server.join()
    service.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
