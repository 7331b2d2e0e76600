// SPDX-License-Identifier: GPL-2.0-or-later
// The page around the program (put before emscripten's loader): the canvas, the keys and
// the text typed on a soft keyboard, the keys of a link, and the tone. The program calls in
// through tracciaPage.
var tracciaPage = (function () {
  'use strict';
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const status = document.getElementById('status');
  const box = document.getElementById('screen-box');
  const cursor = document.getElementById('cursor');
  const screenText = document.getElementById('screen-text');
  const small = document.getElementById('screen-small');
  const typing = document.getElementById('typing');
  const kScreenWidth = 640, kScreenHeight = 480;  // every mode fills this 4:3 area
  const kTextColumns = 80, kTextRows = 25, kCellHeight = 16, kCursorTop = 13;

  // The screen first: the largest 4:3 area the window holds, a whole multiple of the frame
  // where one comes within kWholeWithin of it, else the size that fills the width or the
  // height; the lines under it take the room that is left, past the page's edge when there is
  // none (the status line then stays in sight over the screen's edge). The screen is placed
  // from the lines' room alone, which a message does not change: it never moves or resizes
  // as messages come and go. A text screen (400 rows) is stretched to the same 4:3 area, as a
  // monitor shows it.
  const kWholeWithin = 0.05;
  let deviceWidth = kScreenWidth, deviceHeight = kScreenHeight;  // the screen's size in device pixels
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const width = document.documentElement.clientWidth || window.innerWidth;
    const height = window.innerHeight;
    const fills = Math.min(width * ratio / kScreenWidth, height * ratio / kScreenHeight);
    const whole = Math.floor(fills);
    const scale = whole >= 1 && whole >= fills * (1 - kWholeWithin) ? whole : fills;
    deviceWidth = Math.max(1, Math.floor(kScreenWidth * scale + 1e-6));
    deviceHeight = Math.max(1, Math.min(Math.floor(height * ratio + 1e-6), Math.round(deviceWidth * 3 / 4)));
    box.style.width = (deviceWidth / ratio) + 'px';
    box.style.height = (deviceHeight / ratio) + 'px';
    let lines = 0;
    for (const element of document.body.children) {
      if (element === box || element.tagName === 'SCRIPT') continue;
      const style = getComputedStyle(element);
      if (style.position === 'fixed' || style.display === 'none') continue;
      lines += element === status ? parseFloat(style.minHeight) : element.offsetHeight;
    }
    // Centred with its lines where they fit in what is in sight (above a soft keyboard too).
    const seen = window.visualViewport ? Math.min(height, window.visualViewport.height) : height;
    box.style.marginTop = Math.max(0, Math.floor((seen - deviceHeight / ratio - lines) / 2)) + 'px';
    drawSmall();
  }

  // Below one device pixel a frame pixel, the screen is shown averaged on a canvas of the
  // device's own pixels over the frame's canvas, which keeps the frame, the focus and the
  // pointer.
  let picture = null;  // the last frame drawn: { memory, offset, image }
  function drawSmall() {
    const shrinks = picture !== null && (deviceWidth < picture.image.width || deviceHeight < picture.image.height);
    small.hidden = !shrinks;
    if (!shrinks) return;
    if (small.width !== deviceWidth || small.height !== deviceHeight) {
      small.width = deviceWidth;
      small.height = deviceHeight;
    }
    const image = picture.image;
    const pixels = tracciaFrameAverage.average(image.data, image.width, image.height, deviceWidth, deviceHeight);
    small.getContext('2d').putImageData(new ImageData(pixels, deviceWidth, deviceHeight), 0, 0);
  }
  window.addEventListener('resize', fit);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);
  fit();

  // Say why, rather than leave a black page: a browser without WebAssembly aborts.
  function cannotRun(why) {
    status.textContent = 'traccia non può partire: ' + why;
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
    // The text field of the soft keyboard gives its characters as text (below), its named keys here.
    if (event.target === typing) return kNamed.has(event.key);
    // Keys meant for a link or button of the page under the screen are theirs.
    if (event.target !== canvas && event.target !== document.body && event.target !== document.documentElement) return false;
    return kNamed.has(event.key) || Array.from(event.key).length === 1;
  }
  canvas.focus();

  // The keys waiting for the program: a link's first, each taken by moving an index, so that a
  // link of any length costs the same a key; then the user's, at most kTypeAhead of them
  // while the program is busy (a beep, a pause), as a PC's keyboard keeps them: more are
  // dropped rather than played out for minutes.
  const kTypeAhead = 15;
  let linkKeys = [], linkNext = 0;
  const typed = [];
  let waiting = null;  // resolves the program's wait for a key
  let programEnded = false;
  let takenFromLink = false;  // whether the key the program works on came from the link
  const isPointer = (name) => name.startsWith('pointer ');
  const linkRunning = () => linkNext < linkKeys.length;
  // A key name for the program, or 'pointer X Y'.
  function deliver(name) {
    if (waiting) {
      const resolve = waiting;
      waiting = null;
      resolve(name);
    } else if (isPointer(name) && typed.length > 0 && isPointer(typed[typed.length - 1])) {
      typed[typed.length - 1] = name;  // of a drag only where it is now matters
    } else if (typed.length < kTypeAhead) {
      typed.push(name);
    }
  }
  window.addEventListener('keydown', function (event) {
    if (programEnded || !isProgramKey(event)) return;
    event.preventDefault();  // no scrolling on the arrows, no leaving on Backspace
    startAudio();
    if (event.target === typing) keptInField(event.key);
    if (event.key === 'Escape' && linkRunning()) stopLink();
    else deliver(event.key);
  });

  // A phone's soft keyboard comes up for a text field, and often sends no key codes, only the
  // text as it changes (a word composed, corrected, a character deleted): each change of the
  // field's text is typed as the keys that make it, Backspaces for what went and characters
  // for what came. Enter and Esc end the line, and the field is emptied with it.
  let typingText = '';
  // The field follows the line a named key edits, so that its next change is seen against it.
  function keptInField(key) {
    if (key === 'Enter' || key === 'Escape') typingText = '';
    else if (key === 'Backspace') typingText = Array.from(typingText).slice(0, -1).join('');
    else return;
    typing.value = typingText;
  }
  typing.addEventListener('input', function () {
    if (programEnded) return;
    const now = Array.from(typing.value), before = Array.from(typingText);
    let same = 0;
    while (same < now.length && same < before.length && now[same] === before[same]) ++same;
    startAudio();
    for (let i = same; i < before.length; ++i) deliver('Backspace');
    for (const character of now.slice(same)) deliver(character);
    typingText = typing.value;
  });
  // A tap on a text screen brings up the soft keyboard; on the plot it stays down, as the
  // plot's keys are the buttons under it.
  const showsText = () => canvas.height !== kScreenHeight;
  let touched = false;  // whether the last press on the screen was a finger's or a pen's
  function takeFocus() {
    if (touched && showsText()) typing.focus({ preventScroll: true });
    else canvas.focus({ preventScroll: true });
  }

  // The mouse, a pen or a finger pressed or dragged on the plot: the pixel of the frame under
  // it. The text screens have no use for it.
  function point(event) {
    if (programEnded || showsText()) return;
    const rect = canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - rect.left) * kScreenWidth / rect.width);
    const y = Math.floor((event.clientY - rect.top) * kScreenHeight / rect.height);
    if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight) deliver('pointer ' + x + ' ' + y);
  }
  canvas.addEventListener('pointerdown', function (event) {
    if (event.button !== 0) return;
    event.preventDefault();  // the focus is given below, not to the canvas by the browser
    touched = event.pointerType !== 'mouse';
    takeFocus();
    if (linkRunning()) {
      stopLink();
      return;
    }
    canvas.setPointerCapture(event.pointerId);  // a drag goes on when it leaves the canvas
    startAudio();
    point(event);
  });
  canvas.addEventListener('click', takeFocus);  // where a browser shows a soft keyboard only on a click
  canvas.addEventListener('pointermove', function (event) {
    if (canvas.hasPointerCapture(event.pointerId)) point(event);
  });

  // The link of the session so far: this page with every key the program has taken, in the
  // replay script notation. Opened, it types them again and then leaves the keyboard to the
  // user, so that a plot can be shared as a link.
  const session = [];
  const sessionLink = document.getElementById('session-link');
  const linkOfSession = (count = session.length) =>
    location.href.replace(/#.*$/, '') + '#keys=' + encodeURIComponent(tracciaKeyScript.write(session.slice(0, count)));
  let statusTimer = 0;
  // A line under the screen for a while, or until the next one when it must stay.
  function say(text, stays) {
    if (programEnded) return;
    status.textContent = text;
    clearTimeout(statusTimer);
    if (!stays) statusTimer = setTimeout(function () { if (!programEnded) status.textContent = ''; }, 4000);
  }
  // The link without the c that asked for it, which would copy it again when opened.
  function copySessionLink(count) {
    const link = linkOfSession(count);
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

  // The keys of a link to a session, typed before any of the user's. A long link runs in
  // slices of kSliceMs that give the browser its turn between them, with a line saying how
  // far it has come; Esc or a click stops it where it is.
  const kSliceMs = 12, kProgressEveryMs = 500;
  let sliceStart = performance.now(), linkError = '';
  let progressAt = performance.now() + kProgressEveryMs, progressSaid = false;  // said only of a link that lasts
  const linked = /^#keys=([\s\S]*)$/.exec(location.hash);
  if (linked) {
    let script = null;
    try {
      script = tracciaKeyScript.read(decodeURIComponent(linked[1]));
    } catch (e) {
      say('Il collegamento non è leggibile: i suoi tasti non sono stati battuti.', true);
    }
    if (script) {
      linkKeys = script.keys;
      if (script.error) {
        linkError = 'Nel collegamento «' + script.error + '» non è un tasto: quelli dopo non sono stati battuti.';
        say(linkError, true);
      }
    }
  }
  const figure = (n) => n.toLocaleString('it-IT');  // 300.000
  function linkEnded(text) {
    linkKeys = [];
    linkNext = 0;
    if (deferredText !== null) page.showText(deferredText);
    if (text) say(text);
    else if (linkError) say(linkError, true);
    else if (progressSaid) say('');
  }
  function stopLink() {
    linkEnded('Collegamento fermato dopo ' + figure(linkNext) + ' tasti di ' + figure(linkKeys.length) + '.');
  }
  function sayProgress() {
    const now = performance.now();
    if (now < progressAt) return;
    progressAt = now + kProgressEveryMs;
    progressSaid = true;
    say('Collegamento: ' + figure(linkNext) + ' tasti battuti di ' + figure(linkKeys.length) +
        '. Esc o un clic sullo schermo lo fermano.', true);
  }
  // Another link put in the address of this tab starts its session, as opening it would.
  window.addEventListener('hashchange', function () { location.reload(); });

  // On a touch screen, with no keyboard, the plot's keys as buttons under the screen.
  for (const button of document.querySelectorAll('#touch-keys button')) {
    button.addEventListener('click', function () {
      if (programEnded) return;
      startAudio();
      if (button.dataset.key === 'Escape' && linkRunning()) stopLink();
      else deliver(button.dataset.key);
    });
  }

  // Browsers let a page make sound only after a user's gesture: the first key press.
  let audio = null, oscillator = null;
  function startAudio() {
    if (audio) return;
    try {
      audio = new AudioContext();
    } catch (e) {
      audio = false;  // no sound, then
    }
  }

  // The program has taken a key: it joins the session. A c of the link's own keys copies
  // nothing: only the user asks for the link.
  function taken(name, fromLink) {
    session.push(name);
    takenFromLink = fromLink;
    if (fromLink && !linkRunning()) linkEnded('');
    if (!fromLink && name === 'c' && !showsText()) copySessionLink(session.length - 1);
    return name;
  }
  // Whether a key may be taken now, without giving the browser its turn.
  const mayTakeNow = () => (linkRunning() ? performance.now() - sliceStart < kSliceMs : typed.length > 0);
  // The next key once the browser has had its turn: a link goes on in the next slice.
  function nextKey() {
    if (linkRunning()) {
      return new Promise(function (resolve) {
        const channel = new MessageChannel();  // a task, without the 4 ms a chain of timeouts waits
        channel.port1.onmessage = resolve;
        channel.port2.postMessage(null);
      }).then(function () {
        sliceStart = performance.now();
        if (!linkRunning()) return nextKey();  // stopped meanwhile
        sayProgress();
        return taken(linkKeys[linkNext++], true);
      });
    }
    if (typed.length > 0) return Promise.resolve(taken(typed.shift(), false));
    return new Promise(function (resolve) { waiting = resolve; }).then((name) => taken(name, false));
  }

  // While a link runs, the screen reader is told only its last screen.
  let deferredText = null;
  function deferredWhileLinked(text) {
    deferredText = linkRunning() ? text : null;
    return deferredText !== null;
  }

  const page = {
    nextKey,
    // The next key if it may be taken at once, else null (then nextKey waits for it).
    takeKeyNow: function () {
      if (!mayTakeNow()) return null;
      return linkRunning() ? taken(linkKeys[linkNext++], true) : taken(typed.shift(), false);
    },
    // How many keys the program may take without giving the page back: while some wait, it
    // skips frames; none at the end of a link's slice, which is shown.
    keysWaiting: function () { return mayTakeNow() ? linkKeys.length - linkNext + typed.length : 0; },
    // Whether the key the program works on came from a link: its beeps are not waited for.
    fromLink: function () { return takenFromLink; },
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
        // Into the plot, where the soft keyboard has nothing to type, it goes down.
        if (!showsText() && document.activeElement === typing) canvas.focus({ preventScroll: true });
      }
      context.putImageData(picture.image, 0, 0);
      drawSmall();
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
      if (deferredWhileLinked(text)) return;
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
      if (takenFromLink) return;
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
    },
  };
  return page;
})();
