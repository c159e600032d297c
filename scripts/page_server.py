"""Serves the web page's folder on this machine only, as a real host serves
a static site: each file with its type, gzip-compressed for a browser that
takes it (the page's text, scripts and WebAssembly), and validated rather
than kept: every answer carries an ETag and Last-Modified, and a browser
asks again each time (Cache-Control: no-cache) and is answered 304 when
nothing changed, since the files' names do not change with the build.

usage: page_server.py FOLDER PORT
"""

import email.utils
import gzip
import hashlib
import http.server
import mimetypes
import os
import sys
import threading
import urllib.parse

# What compresses well; pictures are compressed already.
COMPRESSED_TYPES = ("text/", "application/javascript", "application/json", "application/wasm", "image/svg+xml")
TEXT_TYPES = ("text/", "application/javascript", "application/json", "image/svg+xml")


def takes_gzip(accept_encoding):
    """Whether an Accept-Encoding header takes gzip (with a quality above 0)."""
    for item in (accept_encoding or "").split(","):
        name, _, parameters = item.strip().partition(";")
        if name.strip().lower() not in ("gzip", "*"):
            continue
        quality = 1.0
        for parameter in parameters.split(";"):
            key, _, value = parameter.strip().partition("=")
            if key.strip() == "q":
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        return quality > 0
    return False


class Files:
    """Each file's bytes, compressed once, and its validators, made again
    when the file changes."""

    def __init__(self, folder):
        self.folder = os.path.realpath(folder)
        self.cache = {}
        self.lock = threading.Lock()

    def find(self, url_path):
        """The file a URL path names within the folder, or None."""
        relative = urllib.parse.unquote(url_path).lstrip("/")
        path = os.path.realpath(os.path.join(self.folder, relative))
        if path != self.folder and not path.startswith(self.folder + os.sep):
            return None
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        return path if os.path.isfile(path) else None

    def entry(self, path):
        status = os.stat(path)
        key = (path, status.st_mtime_ns, status.st_size)
        with self.lock:
            if key in self.cache:
                return self.cache[key]
        with open(path, "rb") as whole:
            data = whole.read()
        kind = mimetypes.guess_type(path)[0] or "application/octet-stream"
        compressible = kind.startswith(COMPRESSED_TYPES)
        entry = {
            "data": data,
            "gzip": gzip.compress(data, compresslevel=9, mtime=0) if compressible else None,
            "type": kind + ("; charset=utf-8" if kind.startswith(TEXT_TYPES) else ""),
            "compressible": compressible,
            "etag": '"' + hashlib.sha256(data).hexdigest()[:20] + '"',
            "modified": email.utils.formatdate(status.st_mtime, usegmt=True),
            "mtime": int(status.st_mtime),
        }
        with self.lock:
            self.cache = {k: v for k, v in self.cache.items() if k[0] != path}
            self.cache[key] = entry
        return entry


class PageHandler(http.server.BaseHTTPRequestHandler):
    server_version = "TamrelPage/1"
    # Connections kept open for the page's several files, as a real host keeps them.
    protocol_version = "HTTP/1.1"
    files = None

    def do_GET(self):
        self.answer(with_body=True)

    def do_HEAD(self):
        self.answer(with_body=False)

    def refuse(self, status, text, extra=()):
        body = (text + "\n").encode()
        self.send_response(status)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        for name, value in extra:
            self.send_header(name, value)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def do_POST(self):
        self.refuse(405, "This server only serves files.", [("Allow", "GET, HEAD")])

    do_PUT = do_DELETE = do_PATCH = do_POST

    def answer(self, with_body):
        path = self.files.find(urllib.parse.urlsplit(self.path).path)
        if path is None:
            self.refuse(404, "Not found.")
            return
        entry = self.files.entry(path)
        compressed = entry["compressible"] and takes_gzip(self.headers.get("Accept-Encoding"))
        # A representation's tag names its encoding too.
        etag = entry["etag"][:-1] + '-gzip"' if compressed else entry["etag"]
        headers = [("ETag", etag), ("Last-Modified", entry["modified"]), ("Cache-Control", "no-cache"),
                   ("X-Content-Type-Options", "nosniff")]
        if entry["compressible"]:
            headers.append(("Vary", "Accept-Encoding"))
        if self.not_modified(etag, entry["mtime"]):
            self.send_response(304)
            for name, value in headers:
                self.send_header(name, value)
            self.end_headers()
            return
        body = entry["gzip"] if compressed else entry["data"]
        self.send_response(200)
        self.send_header("Content-Type", entry["type"])
        self.send_header("Content-Length", str(len(body)))
        if compressed:
            self.send_header("Content-Encoding", "gzip")
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        if with_body:
            self.wfile.write(body)

    def not_modified(self, etag, mtime):
        asked = self.headers.get("If-None-Match")
        if asked is not None:
            tags = [tag.strip().removeprefix("W/") for tag in asked.split(",")]
            return "*" in tags or etag in tags
        since = self.headers.get("If-Modified-Since")
        if since is not None:
            try:
                return mtime <= email.utils.parsedate_to_datetime(since).timestamp()
            except (TypeError, ValueError):
                return False
        return False


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    folder, port = sys.argv[1], int(sys.argv[2])
    PageHandler.files = Files(folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), PageHandler)
    # The line Python's own http.server prints, which scripts wait for.
    port = server.server_address[1]
    print(f"Serving HTTP on 127.0.0.1 port {port} (http://127.0.0.1:{port}/) ...", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
