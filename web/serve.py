#!/usr/bin/env python3
"""Serves the browser edition's site on localhost (scripts/web --serve, and
the browser tests). The module is sent as application/wasm, so that the
browser compiles it while it arrives; a file is sent compressed when the
browser accepts it (the site's precompressed .br or .gz copy, else gzip made
on the fly); nothing is cached between runs. --delay holds every response
for that many milliseconds (the browser tests' slow network)."""
import argparse
import functools
import gzip
import http.server
import os
import time
import sys
import threading


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".svg": "image/svg+xml",
                      ".webmanifest": "application/manifest+json", "": "application/octet-stream"}

    ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
    COMPRESSIBLE = (".html", ".js", ".wasm", ".dat", ".svg", ".webmanifest", "/")

    def do_GET(self):
        if self.server.delay_ms:
            time.sleep(self.server.delay_ms / 1000)
        accepted = [e.strip().split(";")[0] for e in self.headers.get("Accept-Encoding", "").split(",")]
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if os.path.isfile(path) and self.path.split("?")[0].endswith(self.COMPRESSIBLE):
            for encoding, suffix in self.ENCODINGS:
                if encoding in accepted and os.path.isfile(path + suffix):
                    with open(path + suffix, "rb") as f:
                        return self.send_bytes(path, f.read(), encoding)
            if "gzip" in accepted:
                with open(path, "rb") as f:
                    return self.send_bytes(path, gzip.compress(f.read(), compresslevel=6), "gzip")
        return super().do_GET()

    def send_bytes(self, path, body, encoding):
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        self.wfile.write(body)

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


def start(directory, port=0, verbose=False, delay_ms=0):
    """A running server on 127.0.0.1 (port 0: any free one), in a thread."""
    handler = functools.partial(SiteHandler, directory=str(directory))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    server.verbose = verbose
    server.delay_ms = delay_ms
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    parser = argparse.ArgumentParser(description="Serve the browser edition on localhost.")
    parser.add_argument("directory")
    parser.add_argument("--port", type=int, default=8437)
    args = parser.parse_args()
    server = start(args.directory, args.port, verbose=True)
    print(f"The data book: http://127.0.0.1:{server.server_address[1]}/  (Ctrl-C ends)", flush=True)
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
