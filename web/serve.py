#!/usr/bin/env python3
"""Serves the browser edition's site on localhost (scripts/web --serve, and
the browser tests). The module is sent as application/wasm, so that the
browser compiles it while it arrives; nothing is cached between runs."""
import argparse
import functools
import http.server
import sys
import threading


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", "": "application/octet-stream"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


def start(directory, port=0, verbose=False):
    """A running server on 127.0.0.1 (port 0: any free one), in a thread."""
    handler = functools.partial(SiteHandler, directory=str(directory))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    server.verbose = verbose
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
