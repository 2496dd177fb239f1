#!/usr/bin/env python3
"""Turns the drawn code page 437 table (cp437_9x16.txt) into the font the
browser edition draws with.

The table holds one block per code: a line starting with the code in
hexadecimal, then 16 rows of 9 pixels, '#' lit and '.' dark. The output is a
JavaScript file that defines `datalithFont`: 256 glyphs of 16 rows, each row
a 9-bit number (bit x is column x), as base64 of little-endian 16-bit words.

  make_font.py TABLE -o font.js    write the font
  make_font.py TABLE --check       only check the table
"""
import argparse
import base64
import struct
import sys

WIDTH = 9
HEIGHT = 16
# The line and block characters continue into the ninth column.
NINTH_COLUMN_CODES = range(0xC0, 0xE0)


class TableError(Exception):
    pass


def read_table(path):
    """The glyphs of the table as {code: [16 strings of 9 characters]}."""
    glyphs = {}
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    i = 0
    while i < len(lines):
        line = lines[i]
        if not line.startswith("0x"):
            if line.strip() and not line.startswith("#"):
                raise TableError(f"{path}:{i + 1}: a row outside a glyph block")
            i += 1
            continue
        try:
            code = int(line.split()[0], 16)
        except ValueError:
            raise TableError(f"{path}:{i + 1}: not a code: {line!r}") from None
        if not 0 <= code <= 255:
            raise TableError(f"{path}:{i + 1}: code out of range: {line!r}")
        if code in glyphs:
            raise TableError(f"{path}:{i + 1}: 0x{code:02X} drawn twice")
        rows = lines[i + 1:i + 1 + HEIGHT]
        for n, row in enumerate(rows):
            if len(row) != WIDTH or set(row) - {"#", "."}:
                raise TableError(f"{path}:{i + 2 + n}: 0x{code:02X}: a row must be {WIDTH} of '#' and '.'")
        if len(rows) != HEIGHT:
            raise TableError(f"{path}:{i + 1}: 0x{code:02X} has fewer than {HEIGHT} rows")
        glyphs[code] = rows
        i += 1 + HEIGHT
    missing = [c for c in range(256) if c not in glyphs]
    if missing:
        raise TableError(f"{path}: no glyph for " + ", ".join(f"0x{c:02X}" for c in missing))
    for code, rows in glyphs.items():
        for n, row in enumerate(rows):
            ninth, eighth = row[8], row[7]
            if code in NINTH_COLUMN_CODES and ninth != eighth:
                raise TableError(f"{path}: 0x{code:02X} row {n}: the ninth column repeats the eighth")
            if code not in NINTH_COLUMN_CODES and ninth == "#":
                raise TableError(f"{path}: 0x{code:02X} row {n}: the ninth column is dark")
    return glyphs


def row_bits(row):
    return sum(1 << x for x, ch in enumerate(row) if ch == "#")


def font_words(glyphs):
    return [row_bits(row) for code in range(256) for row in glyphs[code]]


def font_script(glyphs):
    data = struct.pack(f"<{256 * HEIGHT}H", *font_words(glyphs))
    encoded = base64.b64encode(data).decode("ascii")
    return ("// Made by tools/font/make_font.py from tools/font/cp437_9x16.txt.\n"
            f"var datalithFont = {{width: {WIDTH}, height: {HEIGHT}, rows: \"{encoded}\"}};\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("table")
    parser.add_argument("-o", "--output")
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    try:
        glyphs = read_table(args.table)
    except (OSError, TableError) as e:
        print(f"make_font: {e}", file=sys.stderr)
        return 1
    if args.check:
        return 0
    if not args.output:
        parser.error("give -o FILE or --check")
    with open(args.output, "w", encoding="ascii") as f:
        f.write(font_script(glyphs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
