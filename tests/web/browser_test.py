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

    def spoken(self, done, timeout=5):
        """The live region's text once `done` holds for it."""
        deadline = time.monotonic() + timeout
        while True:
            text = self.browser.evaluate("document.getElementById('screen-text').textContent")
            if done(text):
                return text
            self.assertLess(time.monotonic(), deadline, f"the live region says: {text!r}")
            time.sleep(0.05)

    def centre(self, selector):
        rect = self.browser.evaluate(f"(() => {{ const r = document.querySelector('{selector}')"
                                     ".getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })()")
        return rect[0] + rect[2] / 2, rect[1] + rect[3] / 2

    def tap(self, selector, times=1):
        for _ in range(times):
            self.page.wait_ready()
            self.browser.tap(*self.centre(selector))
        self.page.wait_ready()

    def screen_box(self):
        """The canvas's box and the window's, in CSS pixels."""
        return self.browser.evaluate(
            "(() => { const r = document.getElementById('screen').getBoundingClientRect();"
            " return {x: r.x, y: r.y, width: r.width, height: r.height, right: r.right, bottom: r.bottom,"
            " window: [innerWidth, innerHeight], ratio: devicePixelRatio}; })()")

    def serve_site(self, site):
        server = serve.start(site)
        self.addCleanup(server.server_close)
        self.addCleanup(server.shutdown)
        return f"http://127.0.0.1:{server.server_address[1]}/"

    def site_on(self, diskette):
        """A copy of the site on another diskette, made as a data keeper would."""
        out = tempfile.mkdtemp(prefix="datalith-site-")
        self.addCleanup(shutil.rmtree, out, True)
        site = os.path.join(out, "site")
        subprocess.run([sys.executable, os.path.join(HERE, "..", "..", "web", "make_site.py"), "--site", ARGS.site,
                        "--diskette", diskette, "-o", site], check=True, capture_output=True)
        return site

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
        # The picture fills the box of the text screens, as on the PC's monitor.
        self.assertEqual((width, height), (720 * (width // 720), 400 * (width // 720)), "the text screens' size")
        wrong = [(x, y) for y in range(200) for x in range(320)
                 if pixels[int((y + 0.5) * height / 200)][int((x + 0.5) * width / 320)]
                 != GRAPHICS_COLOURS[expected[y * 320 + x]]]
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
        self.assertIn("KVF1001", table)  # the maker's featured amplifiers come first in DATAMP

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
        # A new screen is announced whole: its heading first, no frame lines.
        spoken = self.spoken(lambda text: "LOOK UP BY PART NUMBER" in text)
        self.assertEqual(spoken.split("\n")[0], "FET MENU")
        self.assertNotRegex(spoken, "[\u2500-\u259f]")
        self.assertEqual(self.browser.evaluate("document.title"), "Korvantel Datalith: FET MENU")
        self.assertEqual(self.browser.evaluate("document.getElementById('screen').getAttribute('role')"),
                         "application")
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
        # Between the cursor's changes the page sleeps: a second on the FET
        # MENU takes about 9 wake-ups, not one per animation frame.
        wake_ups = self.browser.evaluate("new Promise(resolve => { const first = datalith.metrics.wakeUps;"
                                         " setTimeout(() => resolve(datalith.metrics.wakeUps - first), 1000); })")
        FIGURES["wake_ups_per_second_on_a_menu"] = wake_ups
        self.assertLessEqual(wake_ups, 20)

    def test_5_fatal_error_on_the_screen_and_in_the_console(self):
        # A diskette whose title picture is cut short.
        broken = tempfile.mkdtemp(prefix="datalith-broken-")
        try:
            diskette = os.path.join(broken, "diskette")
            shutil.copytree(ARGS.diskette, diskette)
            with open(os.path.join(diskette, "SCRN1"), "r+b") as f:
                f.truncate(100)
            page = Page(self.browser, self.serve_site(self.site_on(diskette)))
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
            shutil.rmtree(broken, ignore_errors=True)

    def test_6_site_size(self):
        files = sorted(f for f in os.listdir(ARGS.site) if os.path.isfile(os.path.join(ARGS.site, f)))
        originals = [f for f in files if not f.endswith((".gz", ".br"))]
        self.assertEqual(originals, ["datalith.js", "datalith.wasm", "diskette.dat", "icon.svg", "index.html",
                                     "manifest.webmanifest", "service_worker.js"])
        size = {f: os.path.getsize(os.path.join(ARGS.site, f)) for f in files}
        FIGURES["site_bytes"] = sum(size[f] for f in originals)
        FIGURES["wasm_bytes"] = size["datalith.wasm"]
        FIGURES["js_bytes"] = size["datalith.js"]
        # What a browser receives: each file's gzip copy where it has one.
        sent = sum(size.get(f + ".gz", size[f]) for f in originals)
        FIGURES["site_gzip_bytes"] = sent
        self.assertLess(sent, 250_000)
        # The server sends the compressed copy to a browser that accepts it.
        url = self.serve_site(ARGS.site)
        import urllib.request
        request = urllib.request.Request(url + "datalith.wasm", headers={"Accept-Encoding": "gzip"})
        with urllib.request.urlopen(request) as response:
            self.assertEqual(response.headers["Content-Encoding"], "gzip")
            self.assertEqual(len(response.read()), size["datalith.wasm.gz"])

    def test_7_phone_by_taps_and_the_soft_keyboard(self):
        self.browser.set_window(390, 844, scale=3, mobile=True, touch=True)
        self.addCleanup(self.browser.set_window, 1600, 900)
        self.page.open()
        self.page.wait_ready(timeout=20)
        self.assertFalse(self.browser.evaluate("document.getElementById('keybar').hidden"), "no key bar")
        box = self.screen_box()
        self.assertGreaterEqual(box["x"], 0)
        self.assertLessEqual(box["right"], box["window"][0] + 0.5, "the screen is cut off")
        for name in ("space", "enter", "escape", "backspace", "x"):
            _x, _y = self.centre(f'[data-key="{name}"]')
            height = self.browser.evaluate(f"document.querySelector('[data-key=\"{name}\"]').offsetHeight")
            self.assertGreaterEqual(height, 44, f"{name}: too small to tap")
        # A FET data sheet by part number: ENTER, ENTER, the part number typed
        # on the soft keyboard, ENTER.
        self.tap('[data-key="enter"]', 2)
        self.browser.tap(*self.centre("#typing"))
        self.assertEqual(self.browser.evaluate("document.activeElement.id"), "typing")
        self.page.wait_ready()
        self.browser.insert_text("2n4416")
        self.tap('[data-key="enter"]')
        sheet = self.assertSameScreen(["enter", "enter", "=2n4416", "enter"], "FET data sheet on a phone")
        self.assertIn("Here is the data for part number 2N4416:", screen_text(sheet))
        self.assertFalse(self.browser.evaluate("document.querySelector('[data-key=\"any\"]').hidden"))
        # A DYNAVOLT result table: any key, ESC to the MAIN MENU, the guide,
        # the quad arrays by drain current, every limit left empty.
        keys = ["space", "escape", "space", "enter", "space", "enter"] + ["space"] * 7 + ["enter"] + \
               ["space", "enter", "enter", "enter", "space", "space", "enter", "enter", "enter"]
        for key in keys:
            self.tap(f'[data-key="{key}"]')
        table = self.assertSameScreen(["enter", "enter", "=2n4416", "enter"] + keys, "DYNAVOLT table on a phone")
        self.assertIn("ID (MAX) = Highest Priority     ID (MAX) = Second Priority", screen_text(table))
        # A tap on the screen itself chooses nothing in the faithful keys.
        self.browser.tap(*self.centre("#screen"))
        self.page.wait_ready()
        self.assertSameScreen(["enter", "enter", "=2n4416", "enter"] + keys, "after a tap on the screen")

    def test_8_zoom_and_small_windows(self):
        self.addCleanup(self.browser.set_window, 1600, 900)
        sizes = {}
        for zoom in (1, 1.5, 2):
            self.browser.set_window(round(1600 / zoom), round(900 / zoom), scale=zoom)
            self.page.open()
            self.page.wait_ready(timeout=20)
            box = self.screen_box()
            sizes[zoom] = box["width"] * box["ratio"]
            self.assertAlmostEqual(box["width"] / box["height"], 720 / 400, delta=0.01)
        FIGURES["screen_device_width_by_zoom"] = sizes
        self.assertGreater(sizes[1.5], sizes[1], "zoom does not enlarge the screen")
        # Windows narrower than the screen: every column stays in view.
        for width, height in ((600, 700), (844, 390), (320, 480)):
            self.browser.set_window(width, height)
            self.page.open()
            self.page.wait_ready(timeout=20)
            box = self.screen_box()
            self.assertGreaterEqual(box["x"], -0.5, f"{width} x {height}")
            self.assertLessEqual(box["right"], width + 0.5, f"{width} x {height}")
            self.assertLessEqual(box["bottom"], height + 0.5, f"{width} x {height}")
        # A 1280-pixel window is used, not left three parts empty.
        self.browser.set_window(1280, 800)
        self.page.open()
        self.page.wait_ready(timeout=20)
        box = self.screen_box()
        self.assertGreater(box["width"] * box["height"], 0.75 * 1280 * (800 - 60))

    def test_9_announcements_say_what_changed(self):
        self.page.open()
        self.page.wait_ready(timeout=20)
        self.page.press(*TO_FET_MENU)
        self.spoken(lambda text: "LOOK UP BY PART NUMBER" in text)
        self.page.press("space")
        self.assertEqual(self.spoken(lambda text: "\n" not in text), "LOOK UP BY CHARACTERISTICS")
        self.page.press("space")
        second = self.spoken(lambda text: "CHARACTERISTICS" not in text)
        self.assertNotIn("\n", second)
        # At the part-number prompt every typed character is said alone.
        self.page.open()
        self.page.wait_ready(timeout=20)
        self.page.press("enter", "enter")
        self.spoken(lambda text: len(text) > 20)
        self.page.press("=2")
        self.assertEqual(self.spoken(lambda text: len(text.strip("\u00a0")) == 1), "2")
        self.page.press("=n")
        self.spoken(lambda text: text.strip("\u00a0") == "n")

    def test_10_storage_holds_the_configuration_only(self):
        self.page.open()
        self.page.wait_ready(timeout=20)
        planted = base64.b64encode(b"1\r\n\"BOGUS\",1,2,3,4,5,6,7,8\r\n\x1a").decode()
        self.browser.evaluate(f"localStorage.setItem('datalith/DATAMP', '{planted}');"
                              f" localStorage.setItem('datalith/scrn1', '{planted}')")
        self.browser.reload()
        self.page.wait_ready(timeout=20)
        self.assertEqual([r["name"] for r in self.browser.evaluate("datalith.restored")], ["config.zvk"])
        self.assertIsNone(self.browser.evaluate("localStorage.getItem('datalith/DATAMP')"))
        self.assertIsNone(self.browser.evaluate("localStorage.getItem('datalith/scrn1')"))
        keys = ["enter", "space", "enter", "enter", "enter", "=-100", "enter", "enter", "=100", "enter", "=0",
                "enter", "enter"]
        self.page.press(*keys)
        self.assertSameScreen(keys, "the amplifier table on the diskette's own DATAMP")

    def test_11_loading_on_a_slow_network(self):
        self.browser.throttle(latency_ms=400, bytes_per_second=200_000)
        self.addCleanup(self.browser.throttle, 0, -1)
        # A server of its own: an origin whose service worker holds nothing.
        self.page = Page(self.browser, self.serve_site(ARGS.site))
        self.page.open()
        self.assertFalse(self.browser.evaluate("document.getElementById('loading').hidden"))
        self.assertEqual(self.browser.evaluate("document.getElementById('loading').textContent"),
                         "Loading the data book...")
        self.page.wait_ready(timeout=60)
        self.assertTrue(self.browser.evaluate("document.getElementById('loading').hidden"))
        fetched = self.browser.evaluate("performance.getEntriesByType('resource').map(e => e.name)")
        self.assertEqual(len([f for f in fetched if "diskette" in f]), 1, fetched)
        self.assertSameScreen([], "MAIN MENU after a slow load")

    def test_12_a_site_on_an_edited_diskette(self):
        edited = tempfile.mkdtemp(prefix="datalith-edited-")
        self.addCleanup(shutil.rmtree, edited, True)
        diskette = os.path.join(edited, "diskette")
        shutil.copytree(ARGS.diskette, diskette)
        subprocess.run([ARGS.catalog, "set", os.path.join(diskette, "DATAMP"), "2N4416", "noise=7.5"],
                       check=True, capture_output=True)
        page = Page(self.browser, self.serve_site(self.site_on(diskette)))
        page.open()
        page.wait_ready(timeout=20)
        keys = ["enter", "enter", "=2n4416", "enter"]
        self.page = page
        self.page.press(*keys)
        shown = self.page.screen()
        expected = terminal_screen(keys, diskette=diskette)
        self.assertEqual([r["codes"] for r in shown["rows"]], [r["codes"] for r in expected["rows"]])
        self.assertIn("7.5", screen_text(shown))

    def test_13_keys_beside_the_screen_and_the_way_back(self):
        self.page.open()
        self.page.wait_ready(timeout=20)
        self.browser.evaluate("document.getElementById('screen').blur()")
        self.assertFalse(self.browser.evaluate("document.getElementById('focus-note').hidden"))
        self.page.press("enter")
        self.assertEqual(self.browser.evaluate("document.activeElement.id"), "screen")
        self.assertTrue(self.browser.evaluate("document.getElementById('focus-note').hidden"))
        self.assertSameScreen(TO_FET_MENU, "FET MENU by a key typed beside the screen")
        # The desktop page shows no touch keys.
        self.assertTrue(self.browser.evaluate("document.getElementById('keybar').hidden"))

    def test_15_offline_once_loaded(self):
        self.page.open()
        self.page.wait_ready(timeout=20)
        self.browser.evaluate("navigator.serviceWorker.ready.then(() => true)")
        self.page.open()  # the second visit is answered through the worker, which keeps each file
        self.page.wait_ready(timeout=20)
        self.browser.call("Network.enable")
        self.browser.call("Network.emulateNetworkConditions",
                          {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        self.addCleanup(self.browser.throttle, 0, -1)
        self.page.open()
        self.page.wait_ready(timeout=20)
        self.assertSameScreen([], "MAIN MENU without a network")

    def test_14_taps_choose_with_the_modern_keys(self):
        self.browser.set_window(390, 844, scale=3, mobile=True, touch=True)
        self.addCleanup(self.browser.set_window, 1600, 900)
        self.page = Page(self.browser, self.url + "?keys=modern")
        self.page.open()
        self.page.wait_ready(timeout=20)
        screen = self.page.screen()
        row = next(i for i, r in enumerate(screen["rows"]) if "DYNAVOLT POWER MOSFET GUIDE" in r["text"])
        box = self.screen_box()
        point = (box["x"] + box["width"] * 40.5 / 80, box["y"] + box["height"] * (row + 0.5) / 25)
        for _ in range(2):
            self.browser.tap(*point)
            self.page.wait_ready()
        self.assertIn("D Y N A V O L T   M E N U", screen_text(self.page.screen()))


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--dump", required=True)
    parser.add_argument("--catalog", required=True)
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
