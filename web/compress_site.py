#!/usr/bin/env python3
"""Writes a gzip copy (and, where the brotli command is installed, a brotli
copy) beside each file of the site that compresses, for static hosts that
send precompressed files; the same copies serve.py sends when the browser
accepts them. Also used by scripts/web --diskette for a site's new diskette."""
import gzip
import os
import shutil
import subprocess
import sys

COMPRESSED = (".html", ".js", ".wasm", ".dat", ".svg", ".webmanifest")


def compress(path):
    with open(path, "rb") as f:
        data = f.read()
    packed = gzip.compress(data, compresslevel=9, mtime=0)
    if len(packed) < len(data):
        with open(path + ".gz.part", "wb") as f:
            f.write(packed)
        os.replace(path + ".gz.part", path + ".gz")
    brotli = shutil.which("brotli")
    if brotli:
        subprocess.run([brotli, "-f", "-q", "11", "-o", path + ".br", path], check=True)


def main_on(site):
    for name in sorted(os.listdir(site)):
        path = os.path.join(site, name)
        if os.path.isfile(path) and name.endswith(COMPRESSED):
            compress(path)
    return 0


def main():
    return main_on(sys.argv[1])


if __name__ == "__main__":
    sys.exit(main())
