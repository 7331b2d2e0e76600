// SPDX-License-Identifier: GPL-2.0-or-later
// The keys of a `traccia replay` script, as steps for the page: { key } with a KeyboardEvent
// key name, or { snap } for a snapshot. The scripts of the fixtures are well formed; the
// native program checks them.
const kNamed = {
  Esc: 'Escape', Enter: 'Enter', Backspace: 'Backspace', Tab: 'Tab',
  Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp', Down: 'ArrowDown',
};

export function parseKeyScript(text) {
  const steps = [];
  const source = text.replace(/\r\n/g, '\n');
  for (let i = 0; i < source.length;) {
    if (source[i] === '\n') {
      steps.push({ key: 'Enter' });
      i += 1;
    } else if (source.startsWith('<<', i)) {
      steps.push({ key: '<' });
      i += 2;
    } else if (source[i] === '<') {
      const end = source.indexOf('>', i);
      const name = source.slice(i + 1, end);
      if (name.startsWith('snap ')) steps.push({ snap: name.slice(5) });
      else steps.push({ key: kNamed[name] ?? name });  // F1 ... F10 keep their names
      i = end + 1;
    } else {
      const character = String.fromCodePoint(source.codePointAt(i));
      steps.push({ key: character });
      i += character.length;
    }
  }
  return steps;
}
