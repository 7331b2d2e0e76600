// SPDX-License-Identifier: GPL-2.0-or-later
// What a screen reader is told of the screen (put before page.js): the news of each screen,
// once, in the polite live region #screen-news, while #screen-text keeps the whole screen to
// read at will. A question is told as it appears and its answer once it is entered, never
// letter by letter; the title screen once a visit, not again at each return from the plot; at
// the plot its title and ranges once, then the readout of each step; a beep as a word.
var tracciaNews = (function () {
  'use strict';
  const kTextRows = 25;
  const kTitleRows = 12;  // the heading and the program's description
  const kBeepHz = 220;    // the crosshair's ends (and its up and down keys)
  const kBeepWord = 'fine della curva';

  let cursorRow = -1;  // the text cursor's row, -1 where there is none (the plot)
  let lastText = [];   // the last text screen's lines
  let lastPlot = [];   // the plot's lines, while it is shown
  const titleTold = new Set();
  let typing = null;   // the line of the cursor: { row, told, now }

  function tell(news) {
    if (news.length === 0) return;
    const region = document.getElementById('screen-news');
    region.replaceChildren(...news.map(function (line) {
      const p = document.createElement('p');
      p.textContent = line;
      return p;
    }));
  }

  // The answer typed on the cursor's line, told once the cursor has left it.
  function answerEntered(news) {
    if (!typing) return;
    const answer = typing.now.startsWith(typing.told) ? typing.now.slice(typing.told.length).trim() : typing.now;
    if (answer) news.push(answer);
    typing = null;
  }

  function textScreen(lines, news) {
    lastPlot = [];
    if (typing && typing.row !== cursorRow) answerEntered(news);
    for (let i = 0; i < lines.length; ++i) {
      const line = lines[i].trim();
      if (line === (lastText[i] || '').trim() || i === cursorRow) continue;
      if (i < kTitleRows) {
        if (titleTold.has(i + '\n' + line)) continue;
        titleTold.add(i + '\n' + line);
      }
      if (line) news.push(line);
    }
    if (cursorRow >= 0 && cursorRow < lines.length) {
      const line = lines[cursorRow].trim();
      // Typing adds at the end of the line or takes back from it. Anything else is a new
      // question in the same place; and one put after an answer on the same row (destra =
      // after sinistra = -3) adds a run of blanks first.
      const added = typing && line.startsWith(typing.now) ? line.slice(typing.now.length) : null;
      const typed = typing && (added !== null ? !/^ {2,}\S/.test(added) : typing.now.startsWith(line));
      if (typing && !typed) {
        answerEntered(news);
        news.push(added !== null ? added.trim() : line);
        typing = { row: cursorRow, told: line, now: line };
      } else if (typing) {
        typing.now = line;
      } else {
        typing = { row: cursorRow, told: line, now: line };
        if (line && line !== (lastText[cursorRow] || '').trim()) news.push(line);
      }
    }
    lastText = lines;
  }

  function plot(lines, news) {
    answerEntered(news);
    lines.forEach(function (line, i) {
      if (line !== lastPlot[i] && line.trim()) news.push(line);
    });
    lastPlot = lines;
  }

  return {
    cursorAt: function (row) { cursorRow = row; },
    // The screen's lines: the 25 rows of a text screen, or the few of the plot.
    screen: function (lines) {
      const news = [];
      if (lines.length === kTextRows) textScreen(lines, news);
      else plot(lines, news);
      tell(news);
    },
    tone: function (hz) {
      if (hz === kBeepHz) tell([kBeepWord]);
    },
  };
})();
