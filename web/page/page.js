// The page around the module: draws the PC's screen into the canvas with the
// project's code page 437 font, reads the keyboard, puts the diskette into
// the module's file system and keeps written files in the browser's storage,
// shows why a program stopped and offers to start again, and keeps the
// screen's text for screen readers and for copying. The module calls
// datalithPage (web/src/page.cpp); tests read window.datalith.
var datalithPage = (function () {
  'use strict';

  var COLUMNS = 80, ROWS = 25, CELL_WIDTH = 9, CELL_HEIGHT = 16;
  var TEXT_WIDTH = COLUMNS * CELL_WIDTH, TEXT_HEIGHT = ROWS * CELL_HEIGHT;
  var GRAPHICS_WIDTH = 320, GRAPHICS_HEIGHT = 200;
  // The adapter draws 70 frames a second; blinking characters change every
  // 16 frames, the cursor every 8. The cursor is the underline on the
  // cell's scan lines 13 and 14, in the colour of the cell's character;
  // while line input inserts it is the block of the lower half, lines 7 to 14.
  var FRAME_MS = 1000 / 70.086;
  var BLINK_MS = 16 * FRAME_MS, CURSOR_MS = 8 * FRAME_MS;
  var CURSOR_FIRST_LINE = 13, CURSOR_LAST_LINE = 14, BLOCK_FIRST_LINE = 7;
  var EXTENDED = 1 << 24;
  var STORAGE_PREFIX = 'datalith/';
  var DISKETTE = '/diskette';

  var glyphs = decodeFont(datalithFont);
  var textColours = new Uint32Array(16), graphicsColours = new Uint32Array(4);
  var cssColours = [], graphicsCss = [];
  var characters = [];

  var canvas, context, border, statusLine, restartButton, liveText;
  var textImage, textPixels, graphicsImage, graphicsPixels;
  var mode = 'none';
  var cells = new Uint32Array(COLUMNS * ROWS);
  var drawn = new Uint32Array(COLUMNS * ROWS).fill(0xFFFFFFFF);
  var graphicsIndex = new Uint8Array(GRAPHICS_WIDTH * GRAPHICS_HEIGHT);
  var cursor = {row: 1, column: 1, visible: true, block: false};
  var borderColour = 0;
  var blinkOn = true, cursorOn = true;
  var animationFrames = 0;

  var keys = [], keyTimes = [], keyWaiter = null, keyInFlight = null;
  var ready, readyResolve, readyResolved = false;
  var state = 'loading';
  var restored = [];
  var metrics = {firstScreen: null, keyToFrame: []};
  var liveTimer = null, liveShown = '';

  newReady();

  function decodeFont(font) {
    var bytes = atob(font.rows);
    var rows = new Uint16Array(bytes.length / 2);
    for (var i = 0; i < rows.length; i++) rows[i] = bytes.charCodeAt(2 * i) | bytes.charCodeAt(2 * i + 1) << 8;
    return rows;
  }

  function pixelWord(r, g, b) { return (0xFF000000 | b << 16 | g << 8 | r) >>> 0; }
  function css(r, g, b) { return 'rgb(' + r + ',' + g + ',' + b + ')'; }

  function newReady() {
    ready = new Promise(function (resolve) { readyResolve = resolve; });
    readyResolved = false;
  }
  function setReady() {
    if (!readyResolved) { readyResolved = true; readyResolve(); }
  }

  // --- drawing ------------------------------------------------------------

  function setMode(next) {
    if (mode === next) return;
    mode = next;
    if (mode === 'text') {
      canvas.width = TEXT_WIDTH; canvas.height = TEXT_HEIGHT;
      drawn.fill(0xFFFFFFFF);
    } else {
      canvas.width = GRAPHICS_WIDTH; canvas.height = GRAPHICS_HEIGHT;
    }
    fit();
  }

  // Whole device pixels per screen pixel, as large as the window allows.
  function fit() {
    if (!canvas) return;
    var ratio = window.devicePixelRatio || 1;
    var width = border.clientWidth * ratio, height = border.clientHeight * ratio;
    var scale = Math.max(1, Math.floor(Math.min(width / canvas.width, height / canvas.height)));
    canvas.style.width = (canvas.width * scale / ratio) + 'px';
    canvas.style.height = (canvas.height * scale / ratio) + 'px';
  }

  function cellLook(i) {
    var v = cells[i];
    var lit = !(v >> 24 & 1) || blinkOn;
    var row = (i / COLUMNS | 0) + 1, column = i % COLUMNS + 1;
    var shown = cursor.visible && cursorOn && cursor.row === row && cursor.column === column;
    var underline = shown && !cursor.block, block = shown && cursor.block;
    return ((v & 0x070FFF) | (lit ? 1 : 0) << 24 | (underline ? 1 : 0) << 25 | (block ? 1 : 0) << 26) >>> 0;
  }

  // Draws the cells whose look changed; the rows from `first` to `last`
  // (0-based) go to the canvas.
  function drawCells() {
    var first = ROWS, last = -1;
    for (var i = 0; i < cells.length; i++) {
      var look = cellLook(i);
      if (drawn[i] === look) continue;
      drawn[i] = look;
      var code = look & 0xFF, fg = textColours[look >> 8 & 15], bg = textColours[look >> 16 & 7];
      var lit = look >> 24 & 1, underline = look >> 25 & 1, block = look >> 26 & 1;
      var firstLine = block ? BLOCK_FIRST_LINE : CURSOR_FIRST_LINE;
      var row = i / COLUMNS | 0, x0 = (i % COLUMNS) * CELL_WIDTH;
      for (var y = 0; y < CELL_HEIGHT; y++) {
        var bits = lit ? glyphs[code * CELL_HEIGHT + y] : 0;
        if ((underline || block) && y >= firstLine && y <= CURSOR_LAST_LINE) bits = 0x1FF;
        var p = (row * CELL_HEIGHT + y) * TEXT_WIDTH + x0;
        for (var x = 0; x < CELL_WIDTH; x++) textPixels[p + x] = (bits >> x & 1) ? fg : bg;
      }
      if (row < first) first = row;
      if (row > last) last = row;
    }
    if (last >= 0) {
      context.putImageData(textImage, 0, 0, 0, first * CELL_HEIGHT, TEXT_WIDTH, (last - first + 1) * CELL_HEIGHT);
    }
  }

  function frameShown() {
    var now = performance.now();
    if (metrics.firstScreen === null) metrics.firstScreen = now;
    if (keyInFlight !== null) {
      metrics.keyToFrame.push({ms: now - keyInFlight.time, frames: animationFrames - keyInFlight.frame});
      keyInFlight = null;
    }
  }

  function showText(words, row, column, visible, block, colour) {
    setMode('text');
    cells.set(words);
    cursor = {row: row, column: column, visible: visible, block: block};
    borderColour = colour;
    border.style.background = cssColours[colour & 15];
    drawCells();
    frameShown();
    updateLiveText();
  }

  function showGraphics(indices) {
    setMode('graphics');
    graphicsIndex.set(indices);
    for (var i = 0; i < graphicsIndex.length; i++) graphicsPixels[i] = graphicsColours[graphicsIndex[i] & 3];
    context.putImageData(graphicsImage, 0, 0);
    border.style.background = graphicsCss[0];
    frameShown();
    updateLiveText();
  }

  function animate() {
    animationFrames++;
    var now = performance.now();
    var blink = Math.floor(now / BLINK_MS) % 2 === 0, under = Math.floor(now / CURSOR_MS) % 2 === 0;
    if (blink !== blinkOn || under !== cursorOn) {
      blinkOn = blink; cursorOn = under;
      if (mode === 'text') drawCells();
    }
    requestAnimationFrame(animate);
  }

  // --- text of the screen ---------------------------------------------------

  function rowText(row) {
    var text = '';
    for (var column = 0; column < COLUMNS; column++) text += characters[cells[row * COLUMNS + column] & 0xFF];
    return text;
  }

  function screenText() {
    if (mode !== 'text') return 'The title picture.';
    var rows = [];
    for (var row = 0; row < ROWS; row++) rows.push(rowText(row).replace(/\s+$/, ''));
    while (rows.length > 0 && rows[rows.length - 1] === '') rows.pop();
    return rows.join('\n');
  }

  // The live region follows the screen once it has settled for a moment, so
  // that a screen reader reads whole screens rather than every character.
  function updateLiveText() {
    if (liveTimer !== null) clearTimeout(liveTimer);
    liveTimer = setTimeout(function () {
      liveTimer = null;
      var text = screenText();
      if (text !== liveShown) { liveShown = text; liveText.textContent = text; }
    }, 150);
  }

  function copyScreen() {
    var text = screenText();
    var done = function () { statusLine.textContent = 'Screen copied as text.'; canvas.focus(); };
    var fallback = function () {
      var area = document.createElement('textarea');
      area.value = text;
      document.body.appendChild(area);
      area.select();
      var copied = false;
      try { copied = document.execCommand('copy'); } catch (e) { copied = false; }
      document.body.removeChild(area);
      if (copied) done(); else { statusLine.textContent = 'The browser did not let the page copy.'; canvas.focus(); }
    };
    if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(text).then(done, fallback);
    else fallback();
  }

  // --- keyboard -------------------------------------------------------------

  var EXTENDED_KEYS = {
    ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, Home: 71, End: 79, PageUp: 73, PageDown: 81,
    Insert: 82, Delete: 83, F11: 133, F12: 134
  };
  var NORMAL_KEYS = {Enter: 13, Escape: 27, Backspace: 8};

  // The PC key of a key event, or null for keys the browser keeps (Tab moves
  // the focus; combinations with Ctrl, Alt or Meta are the browser's).
  function pcKey(event) {
    if (event.isComposing) return null;
    var key = event.key;
    var altGraph = event.getModifierState && event.getModifierState('AltGraph');
    if ((event.ctrlKey || event.altKey || event.metaKey) && !altGraph) return null;
    if (key === 'Tab') return null;
    var f = /^F([1-9]|10)$/.exec(key);
    if (f) return EXTENDED | ((event.shiftKey ? 84 : 59) + Number(f[1]) - 1);
    if (Object.prototype.hasOwnProperty.call(EXTENDED_KEYS, key)) return EXTENDED | EXTENDED_KEYS[key];
    if (Object.prototype.hasOwnProperty.call(NORMAL_KEYS, key)) return NORMAL_KEYS[key];
    var chars = Array.from(key);
    if (chars.length === 1) return chars[0].codePointAt(0);
    return null;
  }

  function onKeyDown(event) {
    var key = pcKey(event);
    if (key === null) return;
    event.preventDefault();
    event.stopPropagation();
    keys.push(key);
    keyTimes.push({time: performance.now(), frame: animationFrames});
    if (readyResolved) newReady();
    if (state === 'waiting') state = 'running';
    if (keyWaiter !== null) { var wake = keyWaiter; keyWaiter = null; wake(); }
  }

  function takeKey() {
    if (keys.length === 0) return -1;
    keyInFlight = keyTimes.shift();
    return keys.shift();
  }

  function dropKeys() { keys.length = 0; keyTimes.length = 0; }

  function keyArrival() {
    if (keys.length > 0) return Promise.resolve();
    state = 'waiting';
    setReady();
    return new Promise(function (resolve) { keyWaiter = resolve; });
  }

  // --- files ----------------------------------------------------------------

  function toBase64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i++) text += String.fromCharCode(bytes[i]);
    return btoa(text);
  }
  function fromBase64(text) {
    var raw = atob(text), bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  // One entry per file: storing an entry replaces it whole, never in part.
  function storeFile(name, bytes) {
    try {
      window.localStorage.setItem(STORAGE_PREFIX + name.toLowerCase(), toBase64(bytes));
    } catch (e) {
      console.warn('datalith: ' + name + ' is kept for this visit only: ' + e);
    }
  }

  function restoreFiles() {
    var storage;
    try { storage = window.localStorage; } catch (e) { return; }
    for (var i = 0; i < storage.length; i++) {
      var key = storage.key(i);
      if (key.indexOf(STORAGE_PREFIX) !== 0) continue;
      var name = key.substring(STORAGE_PREFIX.length);
      if (!/^[A-Za-z0-9_.-]+$/.test(name)) continue;
      try {
        var bytes = fromBase64(storage.getItem(key));
        FS.writeFile(DISKETTE + '/' + name, bytes);
        restored.push({name: name, bytes: Array.from(bytes)});
      } catch (e) {
        console.warn('datalith: stored ' + name + ' not restored: ' + e);
      }
    }
  }

  function loadDiskette() {
    addRunDependency('diskette');
    FS.mkdir(DISKETTE);
    Promise.all(datalithDiskette.map(function (name) {
      return fetch('diskette/' + name).then(function (response) {
        if (!response.ok) throw new Error('diskette/' + name + ': ' + response.status);
        return response.arrayBuffer();
      }).then(function (buffer) {
        FS.writeFile(DISKETTE + '/' + name, new Uint8Array(buffer));
      });
    })).then(function () {
      restoreFiles();
      removeRunDependency('diskette');
    }, function (error) {
      failed('The diskette could not be read: ' + error.message);
    });
  }

  // --- stopping and starting again -----------------------------------------

  function stopped(report, error) {
    if (error) console.error('datalith: ' + report); else console.info('datalith: ' + report);
    state = 'stopped';
    statusLine.textContent = error ? report : 'The data book has ended.';
    restartButton.hidden = false;
    setReady();
    return new Promise(function (resolve) {
      restartButton.onclick = function () {
        restartButton.hidden = true;
        restartButton.onclick = null;
        statusLine.textContent = '';
        dropKeys();
        state = 'running';
        if (readyResolved) newReady();
        canvas.focus();
        resolve();
      };
      restartButton.focus();
    });
  }

  // The module itself failed: nothing can go on, only a new start of the page.
  function failed(report) {
    console.error('datalith: ' + report);
    state = 'failed';
    if (statusLine) statusLine.textContent = report;
    if (restartButton) {
      restartButton.hidden = false;
      restartButton.onclick = function () { window.location.reload(); };
      restartButton.focus();
    }
    setReady();
  }

  // --- start ----------------------------------------------------------------

  function start(textPalette, graphicsPalette, codePoints) {
    for (var i = 0; i < 16; i++) {
      var r = textPalette[3 * i], g = textPalette[3 * i + 1], b = textPalette[3 * i + 2];
      textColours[i] = pixelWord(r, g, b);
      cssColours[i] = css(r, g, b);
    }
    for (var j = 0; j < 4; j++) {
      var gr = graphicsPalette[3 * j], gg = graphicsPalette[3 * j + 1], gb = graphicsPalette[3 * j + 2];
      graphicsColours[j] = pixelWord(gr, gg, gb);
      graphicsCss[j] = css(gr, gg, gb);
    }
    for (var c = 0; c < 256; c++) {
      var point = codePoints[c];
      characters[c] = (point === 0 || point === 0xA0) ? ' ' : String.fromCodePoint(point);
    }
    state = 'running';
  }

  function setUpPage() {
    canvas = document.getElementById('screen');
    border = document.getElementById('border');
    statusLine = document.getElementById('status');
    restartButton = document.getElementById('restart');
    liveText = document.getElementById('screen-text');
    context = canvas.getContext('2d', {alpha: false});
    textImage = context.createImageData(TEXT_WIDTH, TEXT_HEIGHT);
    textPixels = new Uint32Array(textImage.data.buffer);
    graphicsImage = context.createImageData(GRAPHICS_WIDTH, GRAPHICS_HEIGHT);
    graphicsPixels = new Uint32Array(graphicsImage.data.buffer);
    canvas.addEventListener('keydown', onKeyDown);
    border.addEventListener('mousedown', function (event) { event.preventDefault(); canvas.focus(); });
    document.getElementById('copy').addEventListener('click', copyScreen);
    window.addEventListener('resize', fit);
    canvas.focus();
    fit();
    requestAnimationFrame(animate);
  }

  // For tests: the screen as the program left it, and whether it waits.
  window.datalith = {
    screen: function () {
      var rows = [];
      for (var row = 0; row < ROWS; row++) {
        var fg = [], bg = [], blink = [], codes = [];
        for (var column = 0; column < COLUMNS; column++) {
          var v = cells[row * COLUMNS + column];
          codes.push(v & 0xFF); fg.push(v >> 8 & 15); bg.push(v >> 16 & 7); blink.push(v >> 24 & 1);
        }
        rows.push({text: rowText(row), codes: codes, fg: fg, bg: bg, blink: blink});
      }
      return {mode: mode, rows: rows, cursor: cursor, border: borderColour};
    },
    pixels: function () { return Array.from(graphicsIndex); },
    get ready() { return ready; },
    get state() { return state; },
    metrics: metrics,
    restored: restored,
    font: {width: CELL_WIDTH, height: CELL_HEIGHT},
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(loadDiskette);
  Module.onAbort = function (what) { failed('The program failed (' + what + '). Start the page again.'); };
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.warn(text); };

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', setUpPage);
  else setUpPage();

  return {
    start: start, showText: showText, showGraphics: showGraphics, takeKey: takeKey, keyArrival: keyArrival,
    dropKeys: dropKeys, storeFile: storeFile, stopped: stopped
  };
})();
