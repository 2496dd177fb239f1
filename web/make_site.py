#!/usr/bin/env python3
"""A copy of a built site on another diskette: the module and the page stay
as they are, only diskette.dat is made anew from the directory (and the
site's precompressed copies with it). The copy is made beside the target and
renamed into place, so a site being served is never half old, half new."""
import argparse
import os
import shutil
import sys
import tempfile

import compress_site
import make_site_diskette


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--site", required=True, help="the built site")
    parser.add_argument("--diskette", required=True, help="the diskette directory")
    parser.add_argument("-o", "--output", required=True, help="the new site's directory")
    args = parser.parse_args()
    try:
        data = make_site_diskette.pack(args.diskette)
    except (OSError, ValueError) as e:
        print(f"make_site: {e}", file=sys.stderr)
        return 2
    parent = os.path.dirname(os.path.abspath(args.output))
    work = tempfile.mkdtemp(prefix=".site-", dir=parent)
    try:
        staged = os.path.join(work, "site")
        shutil.copytree(args.site, staged, ignore=shutil.ignore_patterns("diskette.dat*"))
        with open(os.path.join(staged, "diskette.dat"), "wb") as f:
            f.write(data)
        compress_site.main_on(staged)
        old = os.path.join(work, "old")
        if os.path.exists(args.output):
            os.rename(args.output, old)
        os.rename(staged, args.output)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"site: {args.output}/ on the diskette {args.diskette}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
