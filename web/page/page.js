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
  var EXTENDED = 1 << 24, CLICK = 1 << 25;
  var STORAGE_PREFIX = 'datalith/';
  var DISKETTE = '/diskette';

  var glyphs = decodeFont(datalithFont);
  var textColours = new Uint32Array(16), graphicsColours = new Uint32Array(4);
  var cssColours = [], graphicsCss = [];
  var characters = [];

  var canvas, context, border, statusLine, restartButton, liveText, focusNote, loadingNote;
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
  var metrics = {firstScreen: null, keyToFrame: [], wakeUps: 0};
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

  // The screen fills the window. Whole CSS pixels per screen pixel keep the
  // font crisp (whole device pixels at the usual ratios of 1 and 2), so the
  // largest whole step is taken where it leaves at most a quarter of the
  // window's area unused; otherwise the exact fraction that fills it. A
  // window smaller than the screen scales it down, so no column is ever
  // cut off. Being counted in CSS pixels, the steps follow the browser's
  // zoom. The title picture is shown in the same box as the text screens,
  // as on the PC's monitor. A resize (the window or the zoom) fits anew.
  var LEAST_AREA_USED = 0.75;

  function screenScale(width, height) {
    var exact = Math.min(width / TEXT_WIDTH, height / TEXT_HEIGHT);
    if (!(exact > 0)) return 1;
    var whole = Math.floor(exact);
    if (whole >= 1 && (whole / exact) * (whole / exact) >= LEAST_AREA_USED) return whole;
    return exact;
  }

  function fit() {
    if (!canvas) return;
    var scale = screenScale(border.clientWidth, border.clientHeight);
    canvas.style.width = (TEXT_WIDTH * scale) + 'px';
    canvas.style.height = (TEXT_HEIGHT * scale) + 'px';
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
    if (loadingNote && !loadingNote.hidden) loadingNote.hidden = true;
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
    markAnyKey();
    updateLiveText();
    wakeAnimation();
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

  // The blinking is drawn on an animation frame at each change of phase
  // only, and only while something on the screen blinks (a blinking
  // character, the cursor): between the changes the page sleeps, a still
  // screen costs nothing, and the loop ends with the book.
  var animating = false;

  function anythingBlinks() {
    if (mode !== 'text' || state === 'stopped' || state === 'failed') return false;
    if (cursor.visible) return true;
    for (var i = 0; i < cells.length; i++) if (cells[i] >> 24 & 1) return true;
    return false;
  }

  function wakeAnimation() {
    if (animating || !anythingBlinks()) return;
    animating = true;
    requestAnimationFrame(animate);
  }

  function untilNextPhase(now, period) { return period - now % period; }

  function animate() {
    animationFrames++;
    metrics.wakeUps++;
    var still = !anythingBlinks();
    var now = performance.now();
    var blink = still || Math.floor(now / BLINK_MS) % 2 === 0, under = still || Math.floor(now / CURSOR_MS) % 2 === 0;
    if (blink !== blinkOn || under !== cursorOn) {
      blinkOn = blink; cursorOn = under;
      if (mode === 'text') drawCells();
    }
    if (still) { animating = false; return; }
    var wait = Math.min(untilNextPhase(now, CURSOR_MS), untilNextPhase(now, BLINK_MS));
    setTimeout(function () { requestAnimationFrame(animate); }, wait + 1);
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

  // What a screen reader hears. The frame's lines and blocks are not read;
  // a title in spaced letters ("F E T   M E N U") is read as its words.
  var FRAME_CHARACTERS = /[\u2500-\u259F]/g;
  var MARKER = '--->';
  var PAGE_TITLE = 'Korvantel Datalith';

  function spokenRow(row) {
    var text = rowText(row).replace(FRAME_CHARACTERS, ' ').trim();
    var words = text.split(/ {3,}/);
    if (text.length > 2 && words.every(function (w) { return /^\S( \S)*$/.test(w); })) {
      text = words.map(function (w) { return w.replace(/ /g, ''); }).join(' ');
    }
    return text.replace(MARKER, '').replace(/\s+/g, ' ').trim();
  }

  function markerRow() {
    for (var row = 0; row < ROWS; row++) if (rowText(row).indexOf(MARKER) >= 0) return row;
    return -1;
  }

  // The screen's heading: its title (black on white), else the first line
  // of its banner.
  function heading() {
    for (var row = 0; row < ROWS; row++) {
      var titled = false;
      for (var column = 0; column < COLUMNS && !titled; column++) {
        var v = cells[row * COLUMNS + column];
        titled = (v & 0xFF) > 32 && (v >> 8 & 15) === 0 && (v >> 16 & 7) === 7;
      }
      if (titled && spokenRow(row) !== '') return spokenRow(row);
    }
    for (var r = 0; r < ROWS; r++) if (spokenRow(r) !== '') return spokenRow(r);
    return '';
  }

  function wholeScreen() {
    var lines = [];
    for (var row = 0; row < ROWS; row++) {
      var text = spokenRow(row);
      if (text !== '') lines.push(text);
    }
    var title = heading();
    return (title !== '' && lines[0] !== title ? title + '\n' : '') + lines.join('\n');
  }

  // What changed since the last announcement, in the fewest words: on a
  // list the newly marked item, at a prompt the typed character (or the line
  // when it changed otherwise), on a new screen its heading and its text.
  var announced = null;

  function announcement() {
    if (mode !== 'text') { announced = null; return 'The title picture.'; }
    var raw = [], full = [], marker = markerRow();
    for (var row = 0; row < ROWS; row++) { full.push(rowText(row)); raw.push(full[row].replace(/\s+$/, '')); }
    var before = announced;
    announced = {rows: raw, full: full, marker: marker};
    if (before === null) return wholeScreen();
    var changed = [];
    for (var i = 0; i < ROWS; i++) if (raw[i] !== before.rows[i]) changed.push(i);
    if (changed.length === 0) return null;
    var markerMoved = marker >= 0 && before.marker >= 0 && marker !== before.marker &&
        changed.every(function (r) { return r === marker || r === before.marker; });
    if (markerMoved) return spokenRow(marker);
    if (changed.length === 1 && changed[0] === cursor.row - 1) {
      var was = before.full[changed[0]], now = full[changed[0]], columns = [];
      for (var c = 0; c < COLUMNS; c++) if (was[c] !== now[c]) columns.push(c);
      if (columns.length === 1 && now[columns[0]] !== ' ') return now[columns[0]];
      return spokenRow(changed[0]);
    }
    if (changed.length <= 3) return changed.map(spokenRow).filter(function (t) { return t !== ''; }).join('\n');
    return wholeScreen();
  }

  // The live region speaks once the screen has settled for a moment, so that
  // a screen reader hears each change once rather than every drawing step.
  function updateLiveText() {
    if (liveTimer !== null) clearTimeout(liveTimer);
    liveTimer = setTimeout(function () {
      liveTimer = null;
      var text = announcement();
      var title = mode === 'text' ? heading() : 'title picture';
      document.title = title !== '' ? PAGE_TITLE + ': ' + title : PAGE_TITLE;
      if (text === null || text === '') return;
      // The same words twice (a second SPACE typed) must still be spoken.
      if (text === liveShown) text += '\u00A0';
      liveShown = text;
      liveText.textContent = text;
    }, 150);
  }

  // A passing notice on the status line: it clears after a few seconds or at
  // the next key, whichever comes first; a report of why the book stopped
  // is not a notice and stays.
  var NOTICE_MS = 4000;
  var noticeTimer = null;

  function notice(text) {
    clearNotice();
    statusLine.textContent = text;
    noticeTimer = setTimeout(clearNotice, NOTICE_MS);
  }

  function clearNotice() {
    if (noticeTimer === null) return;
    clearTimeout(noticeTimer);
    noticeTimer = null;
    statusLine.textContent = '';
  }

  function copyScreen() {
    var text = screenText();
    var done = function () { notice('Screen copied as text.'); canvas.focus(); };
    var fallback = function () {
      var area = document.createElement('textarea');
      area.value = text;
      document.body.appendChild(area);
      area.select();
      var copied = false;
      try { copied = document.execCommand('copy'); } catch (e) { copied = false; }
      document.body.removeChild(area);
      if (copied) done(); else { notice('The browser did not let the page copy.'); canvas.focus(); }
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

  // Keys typed while nothing else has the focus (the page's body, after a
  // click beside the screen) go to the program as well; keys typed into a
  // button or a field are theirs.
  function onPageKeyDown(event) {
    var target = event.target;
    if (target !== document.body && target !== document.documentElement) return;
    if (pcKey(event) === null) return;
    canvas.focus();
    onKeyDown(event);
  }

  function onKeyDown(event) {
    var key = pcKey(event);
    if (key === null) return;
    event.preventDefault();
    event.stopPropagation();
    sendKey(key);
  }

  // Hands a key (a character, an extended code or a click) to the program.
  function sendKey(key) {
    clearNotice();
    keys.push(key);
    keyTimes.push({time: performance.now(), frame: animationFrames});
    if (readyResolved) newReady();
    if (state === 'waiting') state = 'running';
    if (keyWaiter !== null) { var wake = keyWaiter; keyWaiter = null; wake(); }
  }

  // --- touch: the key bar, the typing field, taps ------------------------

  // On a touch screen, or a window too narrow for a keyboard's user, the
  // page offers the keys the book uses as buttons, and a text field that
  // opens the soft keyboard: what is typed there goes to the line editor as
  // keys. Taps on the screen itself choose nothing unless the page was
  // opened with ?keys=modern, where a tap is a click on a cell.
  var BAR_KEYS = {space: 32, enter: 13, escape: 27, backspace: 8, x: 120, any: 32};
  var modern = /(?:^|[?&])keys=modern(?:&|$)/.test(window.location.search);
  var keyBar, typingField;

  function touchPage() {
    var coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    return coarse || window.innerWidth < TEXT_WIDTH;
  }

  function showKeyBar() {
    if (!keyBar) return;
    keyBar.hidden = !touchPage();
  }

  // The key bar's "any key" stands out on the screens that ask for one.
  function markAnyKey() {
    if (!keyBar || keyBar.hidden) return;
    var asks = mode === 'text' && /type any key|any key/i.test(screenText());
    keyBar.querySelector('[data-key="any"]').hidden = !asks;
  }

  function setUpTouch() {
    keyBar = document.getElementById('keybar');
    typingField = document.getElementById('typing');
    keyBar.addEventListener('click', function (event) {
      var button = event.target.closest('button[data-key]');
      if (!button) return;
      sendKey(BAR_KEYS[button.dataset.key]);
    });
    // Buttons keep the focus where it was, so the soft keyboard stays open.
    keyBar.addEventListener('mousedown', function (event) {
      if (event.target.closest('button[data-key]')) event.preventDefault();
    });
    typingField.addEventListener('beforeinput', function (event) {
      if (event.inputType === 'deleteContentBackward') { event.preventDefault(); sendKey(8); }
      else if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
        event.preventDefault(); sendKey(13);
      }
    });
    typingField.addEventListener('input', function (event) {
      if (event.isComposing) return;
      flushTyping();
    });
    typingField.addEventListener('compositionend', flushTyping);
    typingField.addEventListener('keydown', function (event) {
      var key = event.key === 'Enter' ? 13 : event.key === 'Escape' ? 27 : null;
      if (key === null) return;
      event.preventDefault();
      flushTyping();
      sendKey(key);
    });
    canvas.addEventListener('click', function (event) {
      if (!modern || mode !== 'text') return;
      var rect = canvas.getBoundingClientRect();
      var column = Math.floor((event.clientX - rect.left) / rect.width * COLUMNS) + 1;
      var row = Math.floor((event.clientY - rect.top) / rect.height * ROWS) + 1;
      if (row >= 1 && row <= ROWS && column >= 1 && column <= COLUMNS) sendKey(CLICK | row << 8 | column);
    });
    showKeyBar();
  }

  // The characters typed into the field, one key each, in order.
  function flushTyping() {
    var text = typingField.value;
    typingField.value = '';
    Array.from(text).forEach(function (ch) { sendKey(ch.codePointAt(0)); });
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
    if (STORED_FILES.indexOf(name.toLowerCase()) < 0) return;
    try {
      window.localStorage.setItem(STORAGE_PREFIX + name.toLowerCase(), toBase64(bytes));
    } catch (e) {
      console.warn('datalith: ' + name + ' is kept for this visit only: ' + e);
    }
  }

  // The only file the programs write is the configuration file, so it is the
  // only one put back from the browser's storage; any other entry under the
  // prefix (left by an older page, or planted) is removed rather than laid
  // over the diskette's own files.
  var STORED_FILES = ['config.zvk'];

  function restoreFiles() {
    var storage;
    try { storage = window.localStorage; } catch (e) { return; }
    var foreign = [];
    for (var i = 0; i < storage.length; i++) {
      var key = storage.key(i);
      if (key.indexOf(STORAGE_PREFIX) !== 0) continue;
      var name = key.substring(STORAGE_PREFIX.length);
      if (STORED_FILES.indexOf(name) < 0) { foreign.push(key); continue; }
      try {
        var bytes = fromBase64(storage.getItem(key));
        FS.writeFile(DISKETTE + '/' + name, bytes);
        restored.push({name: name, bytes: Array.from(bytes)});
      } catch (e) {
        console.warn('datalith: stored ' + name + ' not restored: ' + e);
      }
    }
    foreign.forEach(function (key) {
      console.warn('datalith: ignoring and removing the stored entry ' + key);
      try { storage.removeItem(key); } catch (e) { /* storage refused: nothing more to do */ }
    });
  }

  // The diskette is one file (web/make_site_diskette.py), fetched as soon as
  // the script runs, so that it arrives while the module compiles.
  var DISKETTE_MAGIC = 'DATALITH DISKETTE 1\n';
  var DOS_NAME = /^[A-Za-z0-9_.-]{1,12}$/;
  var disketteArrival = fetch('diskette.dat').then(function (response) {
    if (!response.ok) throw new Error('diskette.dat: ' + response.status);
    return response.arrayBuffer();
  });

  function line(bytes, at) {
    var end = bytes.indexOf(10, at);
    if (end < 0) throw new Error('diskette.dat is cut short');
    return {text: String.fromCharCode.apply(null, bytes.subarray(at, end)), next: end + 1};
  }

  function unpackDiskette(buffer) {
    var bytes = new Uint8Array(buffer);
    var magic = line(bytes, 0);
    if (magic.text + '\n' !== DISKETTE_MAGIC) throw new Error('diskette.dat is not a diskette');
    var files = [], at = magic.next;
    while (at < bytes.length) {
      var name = line(bytes, at), size = line(bytes, name.next);
      var length = Number(size.text);
      if (!DOS_NAME.test(name.text) || !/^[0-9]+$/.test(size.text) || size.next + length > bytes.length) {
        throw new Error('diskette.dat is damaged near byte ' + at);
      }
      files.push({name: name.text, bytes: bytes.subarray(size.next, size.next + length)});
      at = size.next + length;
    }
    return files;
  }

  function loadDiskette() {
    addRunDependency('diskette');
    FS.mkdir(DISKETTE);
    disketteArrival.then(function (buffer) {
      unpackDiskette(buffer).forEach(function (file) { FS.writeFile(DISKETTE + '/' + file.name, file.bytes); });
      restoreFiles();
      removeRunDependency('diskette');
    }).catch(function (error) {
      failed('The data book\'s diskette could not be loaded. Check the connection and start again.', error.message);
    });
  }

  // --- stopping and starting again -----------------------------------------

  function stopped(report, error) {
    if (error) console.error('datalith: ' + report); else console.info('datalith: ' + report);
    state = 'stopped';
    clearNotice();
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
        wakeAnimation();
        resolve();
      };
      restartButton.focus();
    });
  }

  // The page or its module failed: nothing can go on but a new load of the
  // page. The user is told in plain words; the details go to the console.
  function failed(report, detail) {
    console.error('datalith: ' + report + (detail ? ' (' + detail + ')' : ''));
    state = 'failed';
    if (loadingNote) loadingNote.hidden = true;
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
    loadingNote = document.getElementById('loading');
    context = canvas.getContext('2d', {alpha: false});
    textImage = context.createImageData(TEXT_WIDTH, TEXT_HEIGHT);
    textPixels = new Uint32Array(textImage.data.buffer);
    graphicsImage = context.createImageData(GRAPHICS_WIDTH, GRAPHICS_HEIGHT);
    graphicsPixels = new Uint32Array(graphicsImage.data.buffer);
    canvas.addEventListener('keydown', onKeyDown);
    document.addEventListener('keydown', onPageKeyDown);
    focusNote = document.getElementById('focus-note');
    canvas.addEventListener('focus', function () { focusNote.hidden = true; });
    canvas.addEventListener('blur', function () {
      focusNote.hidden = state === 'stopped' || state === 'failed';
    });
    border.addEventListener('mousedown', function (event) { event.preventDefault(); canvas.focus(); });
    document.getElementById('copy').addEventListener('click', copyScreen);
    var fullScreen = document.getElementById('full-screen');
    if (!document.fullscreenEnabled) fullScreen.hidden = true;
    fullScreen.addEventListener('click', function () {
      if (document.fullscreenElement) document.exitFullscreen();
      else border.requestFullscreen().catch(function () { notice('The browser did not allow full screen.'); });
      canvas.focus();
    });
    window.addEventListener('resize', function () { fit(); showKeyBar(); });
    setUpTouch();
    canvas.focus();
    fit();
    if ('serviceWorker' in navigator && window.isSecureContext) {
      navigator.serviceWorker.register('service_worker.js').catch(function (e) {
        console.info('datalith: the site will not be kept for use offline: ' + e);
      });
    }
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
  Module.onAbort = function (what) {
    failed(state === 'loading' ? 'The data book could not be loaded. Check the connection and start again.'
                               : 'The data book stopped: its program failed in the browser. Start again to reload it.',
           String(what));
  };
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.warn(text); };

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', setUpPage);
  else setUpPage();

  return {
    start: start, showText: showText, showGraphics: showGraphics, takeKey: takeKey, keyArrival: keyArrival,
    dropKeys: dropKeys, storeFile: storeFile, stopped: stopped, modernKeys: function () { return modern; }
  };
})();
