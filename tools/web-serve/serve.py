#!/usr/bin/env python3
"""Serves the browser build (build/web/site) over HTTP: gzip for the files that shrink, the right
types for wasm, data and the manifest, and nothing outside the site folder. Listens on 127.0.0.1
unless --lan asks for the machine's network addresses, so that a phone on the same network can
play."""
import argparse
import gzip
import http.server
import os
import socketserver
import subprocess
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".json": "application/json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
}
SHRINKS = {".html", ".js", ".json", ".wasm", ".data", ".webmanifest"}


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    zipped = {}  # path -> (mtime, gzipped bytes)

    def log_message(self, fmt, *args):
        if self.server.verbose:
            super().log_message(fmt, *args)

    def do_GET(self):
        self.send_quietly(with_body=True)

    def do_HEAD(self):
        self.send_quietly(with_body=False)

    def send_quietly(self, with_body):
        try:
            self.send_site_file(with_body)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the browser went away (a reload, a closed tab)

    def send_site_file(self, with_body):
        path = self.translate_path(self.path)  # stays inside the site folder
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        ext = os.path.splitext(path)[1]
        if not os.path.isfile(path) or ext not in TYPES:
            self.send_error(404, "Not here")
            return
        with open(path, "rb") as f:
            body = f.read()
        gzipped = ext in SHRINKS and "gzip" in self.headers.get("Accept-Encoding", "")
        if gzipped:
            mtime = os.path.getmtime(path)
            cached = self.zipped.get(path)
            if not cached or cached[0] != mtime:
                cached = (mtime, gzip.compress(body, 9))
                self.zipped[path] = cached
            body = cached[1]
        self.send_response(200)
        self.send_header("Content-Type", TYPES[ext])
        if gzipped:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        # The service worker keeps the files for offline play; the server always answers afresh.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if with_body:
            self.wfile.write(body)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--site", default=os.path.join(os.path.dirname(__file__), "../../build/web/site"))
    ap.add_argument("--port", type=int, default=8080)
    ap.add_argument("--lan", action="store_true",
                    help="listen on the machine's network addresses (for a phone on the same network)")
    ap.add_argument("--verbose", action="store_true", help="log every request")
    a = ap.parse_args()
    site = os.path.abspath(a.site)
    if not os.path.isfile(os.path.join(site, "index.html")):
        sys.exit("error: %s has no index.html; build it with scripts/build web" % site)
    host = "0.0.0.0" if a.lan else "127.0.0.1"
    handler = lambda *args, **kw: SiteHandler(*args, directory=site, **kw)
    try:
        server = Server((host, a.port), handler)
    except OSError as e:
        sys.exit("error: cannot listen on %s:%d (%s); try --port" % (host, a.port, e.strerror))
    server.verbose = a.verbose
    port = server.server_address[1]
    if a.lan:
        try:
            addresses = subprocess.run(["hostname", "-I"], capture_output=True, text=True).stdout.split()
        except OSError:
            addresses = []
        for address in addresses or ["<this machine's address>"]:
            print("Open http://%s:%d/ on a phone on the same network" % (address, port))
        print("(over plain http a phone plays, but offline play and installing need https or localhost)")
    else:
        print("Open http://127.0.0.1:%d/" % port, flush=True)
    sys.stdout.flush()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
