// SPDX-License-Identifier: GPL-2.0-or-later
// The replay script notation of `traccia replay`, for the page's links to a session: a
// script read into the names the page hands the program (KeyboardEvent key names, and
// 'pointer X Y'), and those names written back as a script.
var tracciaKeyScript = (function () {
  'use strict';
  const kNamed = {
    Esc: 'Escape', Enter: 'Enter', Backspace: 'Backspace', Tab: 'Tab',
    Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp', Down: 'ArrowDown',
  };
  for (let n = 1; n <= 10; ++n) kNamed['F' + n] = 'F' + n;
  const kScriptName = {};
  for (const script of Object.keys(kNamed)) kScriptName[kNamed[script]] = script;
  // The control characters that are keys, as a terminal sends them; the others (a NUL among
  // them) are no key a user can type.
  const kControlKey = { '\t': 'Tab', '\r': 'Enter', '\b': 'Backspace', '\x1b': 'Escape' };
  const escaped = (character) => '%' + character.charCodeAt(0).toString(16).toUpperCase().padStart(2, '0');

  // { keys, error }: the keys up to the first step that is not one ('' when there is none).
  // Snapshots mean nothing in a page and are passed over.
  function read(text) {
    const keys = [];
    const source = text.replace(/\r\n/g, '\n');
    for (let i = 0; i < source.length;) {
      if (source[i] === '\n') {
        keys.push('Enter');
        i += 1;
      } else if (source.startsWith('<<', i)) {
        keys.push('<');
        i += 2;
      } else if (source[i] === '<') {
        const end = source.indexOf('>', i);
        const name = end < 0 ? '' : source.slice(i + 1, end);
        const click = /^click (\d{1,3}) (\d{1,3})$/.exec(name);
        if (kNamed[name]) keys.push(kNamed[name]);
        else if (click && +click[1] < 640 && +click[2] < 480) keys.push('pointer ' + +click[1] + ' ' + +click[2]);
        else if (!/^snap [A-Za-z0-9_-]+$/.test(name)) return { keys, error: source.slice(i, end < 0 ? i + 1 : end + 1) };
        i = end + 1;
      } else if (source[i] < ' ' || source[i] === '\x7f') {
        if (!kControlKey[source[i]]) return { keys, error: escaped(source[i]) };
        keys.push(kControlKey[source[i]]);
        i += 1;
      } else {
        const character = String.fromCodePoint(source.codePointAt(i));
        keys.push(character);
        i += character.length;
      }
    }
    return { keys, error: '' };
  }

  function write(names) {
    let script = '';
    for (const name of names) {
      if (name === 'Enter') script += '\n';
      else if (name === '<') script += '<<';
      else if (kScriptName[name]) script += '<' + kScriptName[name] + '>';
      else if (name.startsWith('pointer ')) script += '<click ' + name.slice(8) + '>';
      else script += name;
    }
    return script;
  }

  return { read, write };
})();
