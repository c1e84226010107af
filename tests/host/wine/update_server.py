#!/usr/bin/env python3
"""The account server and the download host of the update check under Wine (scripts/check-windows-update).

One HTTPS server for both: POST /api answers the application details, GET /<name>.exe sends an installer
from the folder given. What the details say is read from a JSON file on every request, so the check
changes the announcement between runs of the program without restarting the server:

    {"is_maintenance": false, "app_new_version": 5, "app_update_status": true,
     "app_update_force": false, "app_update_desc": "...", "app_redirect_url": "https://..."}

Installers are sent in pieces with a pause between them so that the update screen shows its progress;
the pauses add up to a few seconds (--seconds). Every request is written to the log as one
JSON line: {"method", "path", "envelope" (the decoded "data" field of an account-server request)}.

    update_server.py --cert C --key K --port 443 --details FILE --files DIR --log FILE --ready-file FILE [--seconds S]
"""

import argparse
import base64
import http.server
import json
import os
import ssl
import sys
import time
import urllib.parse

PIECE = 64 * 1024


def main():
    parser = argparse.ArgumentParser()
    for name in ("--cert", "--key", "--details", "--files", "--log", "--ready-file"):
        parser.add_argument(name, required=True)
    parser.add_argument("--port", type=int, default=443)
    parser.add_argument("--seconds", type=float, default=4, help="how long sending an installer takes")
    args = parser.parse_args()

    def log(entry):
        with open(args.log, "a", encoding="utf-8") as f:
            f.write(json.dumps(entry) + "\n")

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *_):
            pass

        def send_body(self, status, body, content_type):
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_POST(self):
            length = int(self.headers.get("Content-Length") or 0)
            form = urllib.parse.parse_qs(self.rfile.read(length).decode("ascii", "replace"))
            envelope = None
            try:
                envelope = json.loads(urllib.parse.unquote(base64.b64decode(form["data"][0]).decode("ascii")))
            except (KeyError, ValueError):
                pass
            log({"method": "POST", "path": self.path, "agent": self.headers.get("User-Agent"), "envelope": envelope})
            if self.path != "/api":
                self.send_body(404, b"{}", "application/json")
                return
            with open(args.details, encoding="utf-8") as f:
                details = json.load(f)
            answer = {"VESK_TV": {"details": [details]}}
            self.send_body(200, json.dumps(answer).encode(), "application/json")

        def do_GET(self):
            log({"method": "GET", "path": self.path})
            name = os.path.basename(urllib.parse.urlparse(self.path).path)
            path = os.path.join(args.files, name)
            if not name.lower().endswith(".exe") or not os.path.isfile(path):
                self.send_body(404, b"not here", "text/plain")
                return
            size = os.path.getsize(path)
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", str(size))
            self.end_headers()
            pause = args.seconds / max(1, size // PIECE)
            with open(path, "rb") as f:
                while piece := f.read(PIECE):
                    self.wfile.write(piece)
                    self.wfile.flush()
                    time.sleep(pause)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    with open(args.ready_file, "w", encoding="utf-8") as f:
        f.write(f"https://127.0.0.1:{server.server_address[1]}\n")
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
