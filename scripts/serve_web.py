#!/usr/bin/env python3
"""A small static server for the browser build (build/web/), as a plain host would
serve it: the right content types (application/wasm for the streaming compiler),
gzip for clients that take it, and caching that suits the site (the page and the
service worker are asked again each time; the game's files carry their build in
the address and keep). Every file carries an ETag (from its bytes) and its
Last-Modified time, so a browser asking again with If-None-Match or
If-Modified-Since gets 304 Not Modified and no body. It listens on 127.0.0.1 only.

    python3 scripts/serve_web.py [--port N] [SITE_DIR]

The tests import make_server() and add their own routes."""

import argparse
import email.utils
import gzip
import hashlib
import http.server
import os
import socketserver
import sys
import threading
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
    ".jpg": "image/jpeg",
    ".css": "text/css; charset=utf-8",
}
COMPRESSED = {".html", ".js", ".wasm", ".data", ".webmanifest", ".json", ".css"}


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "zantorix-serve"
    protocol_version = "HTTP/1.1"
    # Set by make_server.
    root = "."
    routes = {}
    gzip_cache = {}
    gzip_lock = threading.Lock()
    quiet = True

    def log_message(self, fmt, *args):  # noqa: N802 (the base class's name)
        if not self.quiet:
            sys.stderr.write("serve: " + (fmt % args) + "\n")

    def do_GET(self):  # noqa: N802
        self.answer(send_body=True)

    def do_HEAD(self):  # noqa: N802
        self.answer(send_body=False)

    def do_POST(self):  # noqa: N802
        path = urllib.parse.urlsplit(self.path).path
        route = self.routes.get(("POST", path))
        if route is None:
            self.send_error(405)
            return
        length = int(self.headers.get("Content-Length", "0") or 0)
        body = self.rfile.read(min(length, 64 * 1024 * 1024))
        route(self, body)

    def answer(self, send_body):
        parts = urllib.parse.urlsplit(self.path)
        drop = getattr(self.server, "drop", None)
        if drop is not None and drop(parts.path):
            # As if the network were gone: the connection closes with no answer at all.
            self.close_connection = True
            return
        route = self.routes.get(("GET", parts.path))
        if route is not None:
            route(self, None)
            return
        relative = urllib.parse.unquote(parts.path).lstrip("/")
        if relative == "" or relative.endswith("/"):
            relative += "index.html"
        full = os.path.realpath(os.path.join(self.root, relative))
        root = os.path.realpath(self.root)
        if not (full == root or full.startswith(root + os.sep)) or not os.path.isfile(full):
            self.send_error(404)
            return
        ext = os.path.splitext(full)[1]
        with open(full, "rb") as f:
            body = f.read()
        mtime = int(os.path.getmtime(full))
        # A strong tag of the bytes as stored; the compressed copy is the same entity here.
        etag = '"%s"' % hashlib.sha256(body).hexdigest()[:32]
        if self.not_modified(etag, mtime):
            self.send_response(304)
            self.send_header("ETag", etag)
            self.send_header("Last-Modified", email.utils.formatdate(mtime, usegmt=True))
            self.cache_headers(parts.query)
            self.end_headers()
            return
        encoding = None
        if ext in COMPRESSED and "gzip" in self.headers.get("Accept-Encoding", ""):
            body = self.gzipped(full, body)
            encoding = "gzip"
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        if encoding:
            self.send_header("Content-Encoding", encoding)
            self.send_header("Vary", "Accept-Encoding")
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", email.utils.formatdate(mtime, usegmt=True))
        self.cache_headers(parts.query)
        self.end_headers()
        if send_body:
            self.wfile.write(body)

    def cache_headers(self, query):
        if "v=" in query:
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            self.send_header("Cache-Control", "no-cache")

    def not_modified(self, etag, mtime):
        """True when the request's validators say the client holds this very file."""
        tags = self.headers.get("If-None-Match")
        if tags is not None:
            # If-None-Match wins over If-Modified-Since whenever it is sent.
            return tags.strip() == "*" or etag in [t.strip().lstrip("W/") for t in tags.split(",")]
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                when = email.utils.parsedate_to_datetime(since)
            except (TypeError, ValueError):
                return False
            return when is not None and mtime <= int(when.timestamp())
        return False

    def gzipped(self, path, body):
        key = (path, os.path.getmtime(path), len(body))
        with self.gzip_lock:
            hit = self.gzip_cache.get(key)
            if hit is None:
                hit = gzip.compress(body, compresslevel=9, mtime=0)
                self.gzip_cache[key] = hit
            return hit

    def reply(self, status, body=b"", content_type="text/plain; charset=utf-8"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(body)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True
    drop = None  # the tests' fn(path): True closes the connection unanswered

    def handle_error(self, request, client_address):
        # A browser that closes a connection it no longer needs is no error of the site.
        if isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            return
        super().handle_error(request, client_address)


def make_server(root, port=0, routes=None, quiet=True):
    """A server for `root` on 127.0.0.1:port (0: any free port); routes maps
    (method, path) to fn(handler, body)."""
    handler = type("SiteHandler", (Handler,), {
        "root": root, "routes": dict(routes or {}), "gzip_cache": {}, "quiet": quiet,
    })
    return Server(("127.0.0.1", port), handler)


def main():
    parser = argparse.ArgumentParser(description="Serves the browser build of Zantorix.")
    parser.add_argument("site", nargs="?", default="build/web", help="the site folder (build/web)")
    parser.add_argument("--port", type=int, default=8080, help="port on 127.0.0.1 (default 8080)")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit("serve: %s holds no index.html; build it with scripts/build-web" % args.site)
    try:
        server = make_server(args.site, args.port, quiet=False)
    except OSError as e:
        sys.exit("serve: cannot listen on 127.0.0.1:%d (%s); pick another with --port" % (args.port, e))
    print("Zantorix is served at http://127.0.0.1:%d/  (Ctrl+C stops)" % server.server_address[1],
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
