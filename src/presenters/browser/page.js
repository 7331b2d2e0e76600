// SPDX-License-Identifier: GPL-2.0-or-later
// The page around the program (put before emscripten's loader): the canvas, the keyboard
// queue and the tone. The program calls in through tracciaPage.
var tracciaPage = (function () {
  'use strict';
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const status = document.getElementById('status');
  const box = document.getElementById('screen-box');
  const cursor = document.getElementById('cursor');
  const screenText = document.getElementById('screen-text');
  const kScreenWidth = 640, kScreenHeight = 480;  // every mode fills this 4:3 area
  const kTextColumns = 80, kTextRows = 25, kCellHeight = 16, kCursorTop = 13;

  // The largest whole scale of device pixels that fits the window beside the lines under the
  // screen, or the fraction that fits when not even the whole screen does; a text screen (400
  // rows) is stretched to the same 4:3 area, as a monitor shows it.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    let below = 0;
    for (const element of document.body.children) {
      if (element !== box && element.tagName !== 'SCRIPT') below += element.offsetHeight;
    }
    const fits = Math.min(window.innerWidth * ratio / kScreenWidth, Math.max(0, window.innerHeight - below) * ratio / kScreenHeight);
    const scale = fits >= 1 ? Math.floor(fits) : fits;
    box.style.width = (kScreenWidth * scale / ratio) + 'px';
    box.style.height = (kScreenHeight * scale / ratio) + 'px';
  }
  window.addEventListener('resize', fit);
  fit();

  // Say why, rather than leave a black page: a browser without WebAssembly aborts.
  function cannotRun(why) {
    status.textContent = 'traccia non può partire: ' + why;
    fit();
  }
  Module['onAbort'] = cannotRun;

  // A page opened once opens again offline; a file has no service worker.
  if ('serviceWorker' in navigator && (location.protocol === 'https:' || location.protocol === 'http:')) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('service-worker.js').catch(function () {});  // then it stays online only
    });
  }

  // The keys the program reads; the rest (Ctrl+R, Alt+Left, F12, ...) stay the browser's, and
  // so does Tab, which moves the focus on, as a keyboard user expects.
  const kNamed = new Set(['Enter', 'Backspace', 'Escape', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown',
                          'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10']);
  function isProgramKey(event) {
    if (event.metaKey || event.ctrlKey !== event.altKey) return false;  // Ctrl with Alt is AltGr
    // Keys meant for a link or button of the page under the screen are theirs.
    if (event.target !== canvas && event.target !== document.body && event.target !== document.documentElement) return false;
    return kNamed.has(event.key) || Array.from(event.key).length === 1;
  }
  canvas.focus();

  const keys = [];
  let waiting = null;  // resolves the program's wait for a key
  let programEnded = false;
  const isPointer = (name) => name.startsWith('pointer ');
  // A key name for the program, or 'pointer X Y'.
  function deliver(name) {
    if (waiting) {
      const resolve = waiting;
      waiting = null;
      resolve(name);
    } else if (isPointer(name) && keys.length > 0 && isPointer(keys[keys.length - 1])) {
      keys[keys.length - 1] = name;  // of a drag only where it is now matters
    } else {
      keys.push(name);
    }
  }
  window.addEventListener('keydown', function (event) {
    if (programEnded || !isProgramKey(event)) return;
    event.preventDefault();  // no scrolling on the arrows, no leaving on Backspace
    startAudio();
    deliver(event.key);
  });

  // The mouse, a pen or a finger pressed or dragged on the plot: the pixel of the frame under
  // it. The text screens have no use for it.
  function point(event) {
    if (programEnded || canvas.height !== kScreenHeight) return;
    const rect = canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - rect.left) * kScreenWidth / rect.width);
    const y = Math.floor((event.clientY - rect.top) * kScreenHeight / rect.height);
    if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight) deliver('pointer ' + x + ' ' + y);
  }
  canvas.addEventListener('pointerdown', function (event) {
    if (event.button !== 0) return;
    canvas.focus();
    canvas.setPointerCapture(event.pointerId);  // a drag goes on when it leaves the canvas
    startAudio();
    point(event);
  });
  canvas.addEventListener('pointermove', function (event) {
    if (canvas.hasPointerCapture(event.pointerId)) point(event);
  });

  // The link of the session so far: this page with every key the program has taken, in the
  // replay script notation. Opened, it types them again and then leaves the keyboard to the
  // user, so that a plot can be shared as a link.
  const session = [];
  const sessionLink = document.getElementById('session-link');
  const linkOfSession = () => location.href.replace(/#.*$/, '') + '#keys=' + encodeURIComponent(tracciaKeyScript.write(session));
  let statusTimer = 0;
  // A line under the screen for a while, or until the next one when it must stay.
  function say(text, stays) {
    if (programEnded) return;
    status.textContent = text;
    clearTimeout(statusTimer);
    if (!stays) statusTimer = setTimeout(function () { if (!programEnded) status.textContent = ''; fit(); }, 4000);
    fit();
  }
  function copySessionLink() {
    const link = linkOfSession();
    sessionLink.href = link;
    const copied = navigator.clipboard ? navigator.clipboard.writeText(link) : Promise.reject();
    copied.then(function () { say('Collegamento alla sessione copiato.'); },
                function () { say('Il collegamento alla sessione non si può copiare qui: è quello di «Copia il collegamento a questa sessione».'); });
  }
  // Kept up to date for a right click, copied on a left one.
  sessionLink.addEventListener('focus', function () { sessionLink.href = linkOfSession(); });
  sessionLink.addEventListener('mouseenter', function () { sessionLink.href = linkOfSession(); });
  sessionLink.addEventListener('click', function (event) {
    event.preventDefault();
    copySessionLink();
    canvas.focus();  // the keys are the program's again
  });

  // The keys of a link to a session, typed before any of the user's.
  let linkedKeysLeft = 0;
  const linked = /^#keys=([\s\S]*)$/.exec(location.hash);
  if (linked) {
    let script = null;
    try {
      script = tracciaKeyScript.read(decodeURIComponent(linked[1]));
    } catch (e) {
      say('Il collegamento non è leggibile: i suoi tasti non sono stati battuti.', true);
    }
    if (script) {
      for (const name of script.keys) keys.push(name);
      linkedKeysLeft = script.keys.length;
      if (script.error) say('Nel collegamento «' + script.error + '» non è un tasto: quelli dopo non sono stati battuti.', true);
    }
  }

  // On a touch screen, with no keyboard, the plot's keys as buttons under the screen.
  for (const button of document.querySelectorAll('#touch-keys button')) {
    button.addEventListener('click', function () {
      if (programEnded) return;
      startAudio();
      deliver(button.dataset.key);
    });
  }

  // Browsers let a page make sound only after a user's gesture: the first key press.
  let audio = null, oscillator = null;
  let picture = null;  // the last frame drawn: { memory, offset, image }
  function startAudio() {
    if (audio) return;
    try {
      audio = new AudioContext();
    } catch (e) {
      audio = false;  // no sound, then
    }
  }

  return {
    nextKey: function () {
      const taken = (name) => {
        session.push(name);
        // A c of the link's own keys copies nothing: only the user asks for the link.
        if (linkedKeysLeft > 0) --linkedKeysLeft;
        else if (name === 'c' && canvas.height === kScreenHeight) copySessionLink();
        return name;
      };
      if (keys.length > 0) return Promise.resolve(taken(keys.shift()));
      return new Promise(function (resolve) { waiting = resolve; }).then(taken);
    },
    // How many keys wait for the program: while some do, it skips frames.
    keysWaiting: function () { return keys.length; },
    // Whether the program has taken every key and waits for the next: the screen is at rest.
    isWaitingForKey: function () { return waiting !== null; },
    // The frame's RGBA pixels are at offset in the program's memory. The picture that wraps
    // them is kept while they stay where they are, so that a frame makes no garbage.
    draw: function (memory, offset, width, height) {
      if (!picture || picture.memory !== memory || picture.offset !== offset || picture.image.width !== width ||
          picture.image.height !== height) {
        const pixels = new Uint8ClampedArray(memory, offset, width * height * 4);
        picture = { memory, offset, image: new ImageData(pixels, width, height) };
      }
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      context.putImageData(picture.image, 0, 0);
    },
    // The text cursor under cell (column, row), 0-based, in colour (#rrggbb); hidden with
    // a column of -1. It blinks over the canvas, so that the canvas holds the screen alone.
    showCursor: function (column, row, colour) {
      tracciaNews.cursorAt(column < 0 ? -1 : row);
      cursor.hidden = column < 0 || column >= kTextColumns || row < 0 || row >= kTextRows;
      if (cursor.hidden) return;
      cursor.style.left = (100 * column / kTextColumns) + '%';
      cursor.style.top = (100 * (row * kCellHeight + kCursorTop) / (kTextRows * kCellHeight)) + '%';
      cursor.style.background = colour;
    },
    // What the screen says, lines separated by line feeds. Only the lines that changed are
    // written again; what a screen reader is told of them is screen_news.js's.
    showText: function (text) {
      const lines = text.split('\n');
      if (lines.at(-1) === '') lines.pop();
      tracciaNews.screen(lines);
      while (screenText.children.length < lines.length) screenText.appendChild(document.createElement('p'));
      while (screenText.children.length > lines.length) screenText.lastChild.remove();
      lines.forEach(function (line, i) {
        if (screenText.children[i].textContent !== line) screenText.children[i].textContent = line;
      });
    },
    startTone: function (hz) {
      tracciaNews.tone(hz);
      if (!audio || oscillator) return;
      oscillator = audio.createOscillator();
      oscillator.type = 'square';
      oscillator.frequency.value = hz;
      const gain = audio.createGain();
      gain.gain.value = 0.1;
      oscillator.connect(gain).connect(audio.destination);
      oscillator.start();
    },
    stopTone: function () {
      if (!oscillator) return;
      oscillator.stop();
      oscillator = null;
    },
    ended: function () {
      programEnded = true;
      status.textContent = 'Il programma è terminato. Ricarica la pagina per avviarlo di nuovo.';
      cursor.hidden = true;
      fit();
    },
  };
})();
