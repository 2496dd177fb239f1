#!/usr/bin/env python3
"""Packs a diskette directory into the one file the browser edition fetches
(diskette.dat), so that the page loads the whole diskette in one request
beside the module, and a site can be given another diskette without
building the module again (scripts/web --diskette DIR).

The file: the line "DATALITH DISKETTE 1", then per file its name on a line,
its length in bytes on a line, and its bytes. Names are DOS names: 1 to 12
letters, digits, '.', '_' or '-'; anything else in the directory is refused,
since the programs could never open it by name."""
import argparse
import os
import re
import sys

MAGIC = b"DATALITH DISKETTE 1\n"
NAME = re.compile(r"^[A-Za-z0-9_.-]{1,12}$")
# The file the page keeps in the browser's storage: a diskette's own copy
# would only be replaced by the user's.
SKIPPED = {"config.zvk"}


def pack(directory):
    out = [MAGIC]
    names = sorted(os.listdir(directory))
    for name in names:
        path = os.path.join(directory, name)
        if name.lower() in SKIPPED or name.startswith("."):
            continue
        if not os.path.isfile(path):
            raise ValueError(f"{path}: not a regular file")
        if not NAME.match(name):
            raise ValueError(f"{path}: not a name the programs can open")
        with open(path, "rb") as f:
            data = f.read()
        out += [name.encode("ascii") + b"\n", str(len(data)).encode("ascii") + b"\n", data]
    return b"".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("directory")
    parser.add_argument("-o", "--output", required=True)
    args = parser.parse_args()
    try:
        data = pack(args.directory)
    except (OSError, ValueError) as e:
        print(f"make_site_diskette: {e}", file=sys.stderr)
        return 2
    temporary = args.output + ".part"
    with open(temporary, "wb") as f:
        f.write(data)
    os.replace(temporary, args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
