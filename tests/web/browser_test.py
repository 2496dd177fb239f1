#!/usr/bin/env python3
"""The browser edition in a real browser: Debian's headless Chromium, driven
over the DevTools protocol (devtools.py), against the site served on
localhost. Every screen the test reaches is compared cell by cell with the
terminal edition's screen for the same keys (web_screen_dump); the FET MENU
and the title picture are also compared pixel by pixel, from a screenshot,
with the project's font and the PC's palettes, and saved as PNG.

  browser_test.py --site build-web/site --dump build-ci/bin/web_screen_dump \\
                  --diskette diskette --font tools/font/cp437_9x16.txt --out DIR

Figures (size, first screen, key to frame) are printed and written to
DIR/figures.json.
"""
import argparse
import base64
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "web"))
import devtools  # noqa: E402
import serve  # noqa: E402

ARGS = None
FIGURES = {}

# The PC's colours: the 16 of the text screen, the 4 of the graphics screen.
TEXT_COLOURS = [(0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170), (170, 85, 0),
                (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85), (85, 255, 255), (255, 85, 85),
                (255, 85, 255), (255, 255, 85), (255, 255, 255)]
GRAPHICS_COLOURS = [(0, 0, 0), (85, 255, 255), (255, 85, 255), (255, 255, 255)]
CURSOR_LINES = (13, 14)
BLOCK_LINES = tuple(range(7, 15))  # the cursor while line input inserts

# The test's keys, in web_screen_dump's notation, as key events.
NAMED_KEYS = {
    "enter": ("Enter", "Enter", "\r", 13), "escape": ("Escape", "Escape", None, 27),
    "space": (" ", "Space", " ", 32), "backspace": ("Backspace", "Backspace", None, 8),
    "up": ("ArrowUp", "ArrowUp", None, 38), "down": ("ArrowDown", "ArrowDown", None, 40),
    "left": ("ArrowLeft", "ArrowLeft", None, 37), "ins": ("Insert", "Insert", None, 45),
}
for n in range(1, 11):
    NAMED_KEYS[f"f{n}"] = (f"F{n}", f"F{n}", None, 111 + n)

# The journey: MAIN MENU, the FET guide, a part number found through the
# cross reference, a characteristic search, the DYNAVOLT guide, a quad array.
TO_FET_MENU = ["enter"]
# The part number is typed with the editor's keys: overtyping until INS, which
# shows the block cursor.
PROMPT_OVERTYPED = ["enter", "=2sk3xa", "left", "left", "=0"]
PROMPT_INSERTING = ["ins"]
CROSS_REFERENCE = ["enter"]
SEARCH = ["space", "enter", "enter", "enter", "=-100", "enter", "enter", "=100", "enter", "=0", "enter", "enter"]
TO_DYNAVOLT_MENU = ["escape", "space", "enter"]
QUAD_ARRAY = ["enter", "=dvq1060n", "enter"]
COLOUR_CONFIG = b"-1 \r\n\x1a"


def read_font(path):
    glyphs = {}
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for i, line in enumerate(lines):
        if line.startswith("0x"):
            glyphs[int(line.split()[0], 16)] = [row == "#" for rows in lines[i + 1:i + 17] for row in rows]
    return glyphs


def decode_png(data):
    """(width, height, rows of (r, g, b)) of an 8-bit RGB or RGBA PNG."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour_type = header[:4]
    assert depth == 8 and colour_type in (2, 6), header
    step = 3 if colour_type == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - step] if x >= step else 0
            b = previous[x]
            c = previous[x - step] if x >= step else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, step)])
        previous = line
    return width, height, rows


def terminal_screen(keys, picture=False, diskette=None):
    command = [ARGS.dump] + (["--picture"] if picture else []) + [diskette or ARGS.diskette] + keys
    result = subprocess.run(command, capture_output=True, text=True, timeout=60)
    if result.returncode != 0:
        raise AssertionError(f"{command}: {result.stderr}")
    return json.loads(result.stdout)


def screen_text(screen):
    return "\n".join(bytes(row["codes"]).decode("cp437").rstrip() for row in screen["rows"])


class Page:
    """The data book in one browser tab."""

    def __init__(self, browser, url):
        self.browser, self.url, self.keys = browser, url, []
        self.console = []

    def open(self):
        self.keys = []
        self.browser.navigate(self.url)

    def wait_ready(self, timeout=30):
        self.browser.evaluate("datalith.ready", timeout=timeout)

    def press(self, *keys):
        """Each key once the screen waits for one, as a user would type."""
        for token in keys:
            if token.startswith("="):
                for ch in token[1:]:
                    self.wait_ready()
                    virtual = ord(ch.upper()) if ch.isalnum() else {"-": 189, ".": 190}.get(ch, 0)
                    self.browser.key(ch, text=ch, virtual=virtual)
            else:
                key, code, text, virtual = NAMED_KEYS[token]
                self.wait_ready()
                self.browser.key(key, code=code, text=text, virtual=virtual)
            self.keys.append(token)
        self.wait_ready()

    def screen(self):
        return self.browser.evaluate("datalith.screen()")

    def canvas_rect(self):
        return self.browser.evaluate(
            "(() => { const r = document.getElementById('screen').getBoundingClientRect();"
            " return {x: r.x, y: r.y, width: r.width, height: r.height}; })()")


class BrowserTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = serve.start(ARGS.site)
        cls.url = f"http://127.0.0.1:{cls.server.server_address[1]}/"
        cls.browser = devtools.Browser(os.path.join(ARGS.out, "chromium.log"))
        cls.browser.open_page(1600, 900)
        cls.font = read_font(ARGS.font)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.shutdown()
        cls.server.server_close()

    def setUp(self):
        self.page = Page(self.browser, self.url)

    # --- comparisons --------------------------------------------------------

    def assertSameScreen(self, keys, what):
        page = self.page.screen()
        expected = terminal_screen(keys)
        self.assertEqual(page["mode"], "text", what)
        differences = []
        for r, (got, want) in enumerate(zip(page["rows"], expected["rows"])):
            for field in ("codes", "fg", "bg", "blink"):
                for c, (g, w) in enumerate(zip(got[field], want[field])):
                    if g != w:
                        differences.append(f"row {r + 1} column {c + 1} {field}: {g}, terminal {w}")
        self.assertEqual(differences[:10], [], f"{what}:\n{screen_text(page)}\n--- terminal:\n{screen_text(expected)}")
        self.assertEqual(page["cursor"], expected["cursor"], what)
        self.assertEqual(page["border"], expected["border"], what)
        return page

    def screenshot(self, name):
        rect = self.page.canvas_rect()
        png = self.browser.screenshot(rect)
        with open(os.path.join(ARGS.out, name), "wb") as f:
            f.write(png)
        return rect, decode_png(png)

    def assertScreenshotShowsCells(self, screen, name):
        """The screenshot of the canvas against the font and palette, cell by
        cell; blinking cells and the cursor's cell may show either phase."""
        rect, (width, height, pixels) = self.screenshot(name)
        scale = width // 720
        self.assertGreaterEqual(scale, 1)
        self.assertEqual((width, height), (720 * scale, 400 * scale), "whole screen pixels")
        cursor = screen["cursor"]
        cursor_lines = BLOCK_LINES if cursor.get("block") else CURSOR_LINES
        wrong = []
        for r in range(25):
            for c in range(80):
                code, fg, bg = screen["rows"][r]["codes"][c], screen["rows"][r]["fg"][c], screen["rows"][r]["bg"][c]
                blink = screen["rows"][r]["blink"][c]
                under = cursor["visible"] and (cursor["row"], cursor["column"]) == (r + 1, c + 1)
                phases = [(True, False)] + ([(False, False)] if blink else []) + \
                         ([(lit, True) for lit, _ in [(True, 0)] + ([(False, 0)] if blink else [])] if under else [])
                looks = []
                for lit, line in phases:
                    look = []
                    for y in range(16):
                        for x in range(9):
                            on = lit and self.font[code][y * 9 + x]
                            if line and y in cursor_lines:
                                on = True
                            look.append(TEXT_COLOURS[fg] if on else TEXT_COLOURS[bg])
                    looks.append(look)
                shown = [pixels[(r * 16 + y) * scale + scale // 2][(c * 9 + x) * scale + scale // 2]
                         for y in range(16) for x in range(9)]
                if shown not in looks:
                    wrong.append((r + 1, c + 1, code))
        self.assertEqual(wrong[:10], [], f"{name}: cells drawn otherwise than the font and palette say")

    # --- the tests ----------------------------------------------------------

    def test_1_title_picture_and_the_journey_through_both_guides(self):
        started = time.monotonic()
        self.page.open()
        # The title picture, pixel for pixel, while it shows.
        deadline = time.monotonic() + 10
        while self.browser.evaluate("datalith.screen().mode") != "graphics":
            self.assertLess(time.monotonic(), deadline, "no title picture")
            time.sleep(0.02)
        expected = terminal_screen([], picture=True)["pixels"]
        self.assertEqual(self.browser.evaluate("datalith.pixels()"), expected)
        rect, (width, height, pixels) = self.screenshot("title_picture.png")
        scale = width // 320
        self.assertEqual((width, height), (320 * scale, 200 * scale), "whole screen pixels")
        wrong = [(x, y) for y in range(200) for x in range(320)
                 if pixels[y * scale + scale // 2][x * scale + scale // 2] != GRAPHICS_COLOURS[expected[y * 320 + x]]]
        self.assertEqual(wrong[:10], [], "title picture pixels")
        FIGURES["first_screen_ms"] = round(self.browser.evaluate("datalith.metrics.firstScreen"), 1)

        # About five seconds later, the MAIN MENU.
        self.page.wait_ready(timeout=20)
        FIGURES["title_to_main_menu_s"] = round(time.monotonic() - started, 2)
        main_menu = self.assertSameScreen([], "MAIN MENU")
        self.assertIn("M A I N   M E N U", screen_text(main_menu))
        self.assertEqual(self.browser.evaluate("localStorage.getItem('datalith/config.zvk')"),
                         base64.b64encode(COLOUR_CONFIG).decode())

        # Every hand-over from here on stays in this page.
        self.browser.evaluate("window.sameDocument = true")
        keys = list(TO_FET_MENU)
        self.page.press(*TO_FET_MENU)
        fet_menu = self.assertSameScreen(keys, "FET MENU")
        self.assertIn("F E T   M E N U", screen_text(fet_menu))
        self.assertScreenshotShowsCells(fet_menu, "fet_menu.png")

        keys += PROMPT_OVERTYPED
        self.page.press(*PROMPT_OVERTYPED)
        overtyped = self.assertSameScreen(keys, "part number prompt, overtyping")
        self.assertIn("examine  2sk30a", screen_text(overtyped))
        self.assertFalse(overtyped["cursor"]["block"])
        self.assertScreenshotShowsCells(overtyped, "prompt_overtyping.png")
        keys += PROMPT_INSERTING
        self.page.press(*PROMPT_INSERTING)
        inserting = self.assertSameScreen(keys, "part number prompt, inserting")
        self.assertTrue(inserting["cursor"]["block"])
        self.assertScreenshotShowsCells(inserting, "prompt_inserting.png")

        keys += CROSS_REFERENCE
        self.page.press(*CROSS_REFERENCE)
        sheet = screen_text(self.assertSameScreen(keys, "data sheet through the cross reference"))
        self.assertIn("Here is the data for part number 2N5457: (Approximate Replacement)", sheet)

        # An extended key is a key like any other for "Type any key".
        keys += ["f1"] + SEARCH
        self.page.press("f1", *SEARCH)
        table = screen_text(self.assertSameScreen(keys, "result table"))
        self.assertIn("Ig (max) = Highest Priority     Noise = Second Priority", table)
        self.assertIn("2N4117A", table)

        keys += ["down"] + TO_DYNAVOLT_MENU
        self.page.press("down", *TO_DYNAVOLT_MENU)
        self.assertIn("D Y N A V O L T   M E N U", screen_text(self.assertSameScreen(keys, "DYNAVOLT MENU")))

        keys += QUAD_ARRAY
        self.page.press(*QUAD_ARRAY)
        quad = screen_text(self.assertSameScreen(keys, "quad array"))
        self.assertIn("QUAD ARRAYS", quad)
        self.assertIn("Here is the data for part number DVQ1060N:", quad)

        # Back to the DYNAVOLT MENU, the MAIN MENU, and out of the data book.
        keys += ["=x", "escape", "escape"]
        self.page.press("=x", "escape", "escape")
        self.assertEqual(self.browser.evaluate("datalith.state"), "stopped")
        self.assertTrue(self.browser.evaluate("window.sameDocument === true"), "a hand-over loaded a page")
        self.assertSameScreen(keys, "after leaving")
        self.assertFalse(self.browser.evaluate("document.getElementById('restart').hidden"))
        self.assertEqual(self.browser.evaluate("document.activeElement.id"), "restart")

        latencies = self.browser.evaluate("datalith.metrics.keyToFrame")
        FIGURES["keys"] = len(latencies)
        FIGURES["key_to_frame_max_ms"] = round(max(k["ms"] for k in latencies), 2)
        FIGURES["key_to_frame_median_ms"] = round(sorted(k["ms"] for k in latencies)[len(latencies) // 2], 2)
        FIGURES["key_to_frame_max_animation_frames"] = max(k["frames"] for k in latencies)

        # Starting again runs the welcome program anew, without a page load.
        self.browser.evaluate("document.getElementById('restart').click()")
        self.page.wait_ready(timeout=20)
        self.assertSameScreen([], "MAIN MENU after starting again")
        self.assertEqual(self.browser.evaluate("document.activeElement.id"), "screen")

    def test_2_config_kept_across_a_reload(self):
        self.page.open()
        self.page.wait_ready(timeout=20)
        self.browser.reload()
        self.page.wait_ready(timeout=20)
        # What the module's file system held before the welcome program ran.
        restored = self.browser.evaluate("datalith.restored")
        self.assertEqual(restored, [{"name": "config.zvk", "bytes": list(COLOUR_CONFIG)}])
        self.assertSameScreen([], "MAIN MENU after a reload")

    def test_3_screen_text_for_screen_readers_and_copying(self):
        self.page.open()
        self.browser.evaluate("window.pageKeys = []; document.addEventListener('keydown', e => pageKeys.push(e.key))")
        self.page.wait_ready(timeout=20)
        self.page.press(*TO_FET_MENU)
        self.assertEqual(self.browser.evaluate("pageKeys"), [], "a key of the program reached the page")
        expected = screen_text(terminal_screen(TO_FET_MENU)).rstrip("\n")
        deadline = time.monotonic() + 5
        while self.browser.evaluate("document.getElementById('screen-text').textContent") != expected:
            self.assertLess(time.monotonic(), deadline, "the live region does not follow the screen")
            time.sleep(0.05)
        self.assertEqual(self.browser.evaluate("document.getElementById('screen-text').getAttribute('aria-live')"),
                         "polite")
        # Keys on the screen stay with the program: the page does not scroll
        # or act on them; Tab leaves the screen for the buttons.
        self.assertEqual(self.browser.evaluate("document.activeElement.id"), "screen")
        self.browser.call("Browser.grantPermissions", {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"],
                                                       "origin": self.url.rstrip("/")}, session=False)
        self.browser.key("Tab", virtual=9)
        self.assertEqual(self.browser.evaluate("document.activeElement.id"), "copy")
        self.assertEqual(self.browser.evaluate("pageKeys"), ["Tab"])
        self.browser.key("Enter", text="\r", virtual=13)
        self.assertEqual(self.browser.evaluate("navigator.clipboard.readText()"), expected)
        self.assertEqual(self.browser.evaluate("document.activeElement.id"), "screen")
        self.assertSameScreen(TO_FET_MENU, "FET MENU after copying")

    def test_4_the_cursor_blinks_at_the_adapters_rate(self):
        # On the FET MENU the cursor stands visible behind the last item: its
        # underline changes every 8 of the adapter's 70 frames a second.
        self.page.open()
        self.page.wait_ready(timeout=20)
        self.page.press(*TO_FET_MENU)
        cursor = self.page.screen()["cursor"]
        self.assertTrue(cursor["visible"])
        x = (cursor["column"] - 1) * 9 + 4
        y = (cursor["row"] - 1) * 16 + CURSOR_LINES[0]
        changes = self.browser.evaluate(f"""new Promise(resolve => {{
            const context = document.getElementById('screen').getContext('2d');
            const times = [];
            let last = null;
            const start = performance.now();
            const sample = now => {{
                const pixel = context.getImageData({x}, {y}, 1, 1).data.join(',');
                if (last !== null && pixel !== last) times.push(now);
                last = pixel;
                if (now - start < 1500) requestAnimationFrame(sample); else resolve(times);
            }};
            requestAnimationFrame(sample);
        }})""")
        self.assertGreaterEqual(len(changes), 6, "the cursor does not blink")
        intervals = sorted(b - a for a, b in zip(changes, changes[1:]))
        median = intervals[len(intervals) // 2]
        FIGURES["cursor_phase_ms"] = round(median, 1)
        self.assertAlmostEqual(median, 8 * 1000 / 70.086, delta=25)

    def test_5_fatal_error_on_the_screen_and_in_the_console(self):
        # A diskette whose title picture is cut short.
        broken = tempfile.mkdtemp(prefix="datalith-broken-")
        try:
            site = os.path.join(broken, "site")
            shutil.copytree(ARGS.site, site)
            with open(os.path.join(site, "diskette", "SCRN1"), "r+b") as f:
                f.truncate(100)
            diskette = os.path.join(broken, "diskette")
            shutil.copytree(ARGS.diskette, diskette)
            shutil.copy(os.path.join(site, "diskette", "SCRN1"), os.path.join(diskette, "SCRN1"))
            server = serve.start(site)
            try:
                page = Page(self.browser, f"http://127.0.0.1:{server.server_address[1]}/")
                self.browser.events.clear()
                page.open()
                page.wait_ready(timeout=20)
                self.assertEqual(self.browser.evaluate("datalith.state"), "stopped")
                shown = page.screen()
                expected = terminal_screen([], diskette=diskette)
                self.assertEqual([r["codes"] for r in shown["rows"]], [r["codes"] for r in expected["rows"]])
                self.assertIn("Input past end in welcome reading scrn1.", screen_text(shown))
                logged = [e["params"]["args"][0].get("value", "") for e in self.browser.events
                          if e.get("method") == "Runtime.consoleAPICalled" and e["params"]["type"] == "error"]
                self.assertIn("datalith: Input past end in welcome reading scrn1.", logged)
                self.assertIn("Input past end in welcome reading scrn1.",
                              self.browser.evaluate("document.getElementById('status').textContent"))
                # Starting again meets the same diskette, and the same error.
                self.browser.evaluate("document.getElementById('restart').click()")
                page.wait_ready(timeout=20)
                self.assertEqual(self.browser.evaluate("datalith.state"), "stopped")
            finally:
                server.shutdown()
                server.server_close()
        finally:
            shutil.rmtree(broken, ignore_errors=True)

    def test_6_site_size(self):
        total = 0
        for root, _dirs, files in os.walk(ARGS.site):
            total += sum(os.path.getsize(os.path.join(root, f)) for f in files)
        FIGURES["site_bytes"] = total
        FIGURES["wasm_bytes"] = os.path.getsize(os.path.join(ARGS.site, "datalith.wasm"))
        FIGURES["js_bytes"] = os.path.getsize(os.path.join(ARGS.site, "datalith.js"))
        self.assertEqual(sorted(f for f in os.listdir(ARGS.site) if f.endswith((".js", ".wasm", ".html"))),
                         ["datalith.js", "datalith.wasm", "index.html"])


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--dump", required=True)
    parser.add_argument("--diskette", required=True)
    parser.add_argument("--font", required=True)
    parser.add_argument("--out", required=True)
    ARGS, rest = parser.parse_known_args()
    os.makedirs(ARGS.out, exist_ok=True)
    result = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=2).result
    with open(os.path.join(ARGS.out, "figures.json"), "w") as f:
        json.dump(FIGURES, f, indent=2)
    print("figures:", json.dumps(FIGURES))
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
