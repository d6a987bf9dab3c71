// The page in WebKitGTK, the engine family of every iPhone browser, driven over classic WebDriver: a game,
// its end box, the game shared and watched again, the saved score, the rules, the farewell, a small window
// and a load with no server.
// WebDriver has no fake clock, so the game runs on real time here (a tick is 1.2 s at "Débutant"), and a
// loaded machine may let any number of ticks pass between two commands: the score and the board are read
// together, in one script, and checked against each other, never against a count of ticks assumed. It has
// no init scripts, so the page's errors are watched from the moment it is playable (an error before that
// leaves it short of playable); and MiniBrowser keeps its toolbar, so its smallest window is no phone's.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { serve } from '../../web/serve.mjs';
import {
  boardColours, boardGameUrl, cellCentre, completeFile, emptyCell, endText, levels, shownBox, simReplay, siteFolder,
  topEdgeColour,
} from './browser.mjs';
import { startWebKit } from './webdriver.mjs';

/** Runs in the page once it is playable: notes every error and rejection nobody handled. */
function watchTroubles() {
  window.troubles = [];
  addEventListener('error', (event) => window.troubles.push(`error: ${event.message}`));
  addEventListener('unhandledrejection', (event) => window.troubles.push(`rejection: ${event.reason}`));
}

/** A script that reads, in one go, the box shown (or null), the score and the board, each cell's colour. */
const playLook = `return {
  box: (${shownBox})(),
  score: document.getElementById('Label8').textContent,
  cells: (${boardColours})(),
}`;

const unique = 'Désolé ! cette forme est unique !';
const pause = (ms) => new Promise((wait) => setTimeout(wait, ms));

describe('the page in WebKit', () => {
  let browser;
  let server;
  before(async () => {
    server = await serve(siteFolder);
    browser = await startWebKit();
  });
  after(async () => {
    await browser?.close();
    await new Promise((closed) => server?.close(closed));
  });

  const text = (id) => browser.run('return document.getElementById(arguments[0]).textContent', id);
  const isOpen = (id) => browser.run('return document.getElementById(arguments[0]).open', id);
  const box = () => browser.run(`return (${shownBox})()`);

  /** Waits for the page just loaded to be playable, its errors watched from then on, and its splash gone. */
  async function untilPlayable() {
    await browser.until('return document.documentElement.dataset.game === "playable"', 'the page to be playable');
    await browser.run(`(${watchTroubles})()`);
    await browser.until('return !document.getElementById("splash")', 'the splash to go');
  }

  /** The game loaded afresh from `url`, playable, its splash gone. */
  async function load(url = server.url) {
    await browser.navigate(url);
    await untilPlayable();
  }

  /**
   * The ticks since GO, counted on the board and checked against the score of the same look: each tick adds
   * the level's gain and one piece of five cells, and nothing leaves the board before a click.
   */
  async function ticksSinceGo() {
    const { score, cells } = await browser.run(playLook);
    const filled = cells.filter((colour) => colour !== emptyCell).length;
    assert.equal(filled % 5, 0, `${filled} cells filled, no whole number of pieces`);
    assert.equal(score, String((filled / 5) * levels[0].gain), `the score beside ${filled / 5} pieces`);
    return filled / 5;
  }

  /** GO, which shows a score of 0 on an empty board, then the first tick's piece. */
  async function firstPiece() {
    await browser.click('#Label9');
    const deadline = Date.now() + 3 * levels[0].interval;
    while ((await ticksSinceGo()) === 0) {
      if (Date.now() > deadline) throw new Error('no tick within three intervals of GO');
      await pause(50);
    }
  }

  /**
   * Clicks a piece until the game ends, and returns the end as one look saw it: {box, score, cells}. By the
   * click more than one tick may have come, and a click on a shape that came twice removes both pieces
   * rather than ending the game: then another piece is clicked.
   */
  async function clickUntilEnd() {
    for (const deadline = Date.now() + 10_000; ;) {
      const { cells } = await browser.run(playLook);
      const piece = cells.findIndex((colour) => colour !== emptyCell);
      if (piece >= 0) {
        const { x, y } = await browser.run(`return (${cellCentre})(arguments[0])`, piece);
        await browser.clickAt(x, y);
        const end = await browser.run(playLook);
        if (end.box) return end;
      }
      if (Date.now() > deadline) throw new Error('no click on a piece ended the game within 10 s');
      await pause(50);
    }
  }

  /** Checks the end of a game by a click on a lone piece, as `clickUntilEnd` saw it; returns its ticks. */
  function assertEndedByClick(end) {
    const ticks = Number(end.score) / levels[0].gain;
    assert.ok(Number.isInteger(ticks) && ticks >= 1, `the score at the end: ${end.score}`);
    assert.deepEqual(end.box, { title: 'Erreur', text: endText(unique, end.score) });
    return ticks;
  }

  async function assertNoTrouble() {
    assert.deepEqual(await browser.run('return window.troubles'), []);
    assert.equal(await browser.run('return document.documentElement.dataset.game'), 'playable');
  }

  test('a game: GO, a tick, and a click on its lone piece ends it in a box', async () => {
    await load();
    await firstPiece();
    assertEndedByClick(await clickUntilEnd());
    await browser.click('#box-ok');
    assert.equal(await box(), null);
    await assertNoTrouble();
  });

  test('the contrast mode, turned on in the strip, outlines the pieces and is still on after a reload', async () => {
    await load();
    const state = () => browser.run(`return document.documentElement.classList.contains('contrast') + ' ' +
      document.getElementById('contrast').getAttribute('aria-pressed')`);
    assert.equal(await state(), 'false false');
    await browser.click('#contrast');
    assert.equal(await state(), 'true true');
    await firstPiece();
    const { cells } = await browser.run(playLook);
    const first = cells.findIndex((colour) => colour !== emptyCell);
    assert.equal(await browser.run(`return (${topEdgeColour})(arguments[0])`, first), '000000');

    await browser.refresh();
    await untilPlayable();
    assert.equal(await state(), 'true true');
    // The browser's storage outlives the test: the tests after it play in the design's colours.
    await browser.click('#contrast');
    assert.equal(await browser.run('localStorage.clear(); return localStorage.length'), 0);
    await assertNoTrouble();
  });

  test('a game shared, then watched from its link in another browser, to the same end box', async () => {
    await load();
    await firstPiece();
    const end = await clickUntilEnd();
    const ticks = assertEndedByClick(end);
    await browser.click('#box-ok');
    await browser.until('return !document.getElementById("share").hidden', 'the share button');
    await browser.click('#share');
    const link = await browser.until('return document.getElementById("share-link").value || null', 'the link');
    assert.ok(link.startsWith(`${server.url}#revoir=0`), link);
    assert.deepEqual(await simReplay(link), {
      mode: 'free', level: 'Débutant', levelAtEnd: 'Débutant', ticks, end: 'unique',
      score: Number(end.score),
    });

    const viewer = await startWebKit();
    try {
      await viewer.navigate(link);
      await viewer.until('return document.documentElement.dataset.game === "playable"', 'the page to be playable');
      // The game is checked first, a slice at a time, and then watched.
      assert.equal(
        await viewer.until('return !document.getElementById("replay-caption").hidden && ' +
          'document.getElementById("replay-caption").textContent', 'the game to be watched'),
        'Revoir la partie, au niveau Débutant');
      // The game's ticks at the level's rhythm, then its clicks a moment later.
      assert.deepEqual(
        await viewer.until(`return (${shownBox})()`, 'the end box', { timeout: (ticks + 2) * levels[0].interval }),
        end.box);
      assert.deepEqual(await viewer.run(`return (${boardColours})()`), end.cells);
    } finally {
      await viewer.close();
    }
    await assertNoTrouble();
  });

  test('a click on the score saves it as a file and says so', async () => {
    await load();
    await browser.click('#Label9');
    await browser.click('#Label8');
    // A tick may have come between the two clicks: the box names the score that was saved.
    const saved = await box();
    const score = /^Votre score de (\d+) /.exec(saved?.text)?.[1];
    assert.ok(score !== undefined && Number(score) % levels[0].gain === 0, `the box: ${JSON.stringify(saved)}`);
    assert.deepEqual(saved, {
      title: 'Doublonix',
      text: `Votre score de ${score} a été enregistré dans le fichier ${score}_sc_doublonix.txt`,
    });
    // With no download folder of its own, the browser saves into its home.
    assert.deepEqual(await completeFile(join(browser.home, `${score}_sc_doublonix.txt`), { length: score.length }),
      Buffer.from(score));
    await browser.click('#box-ok');
    await assertNoTrouble();
  });

  test('the rules, then "Fermer" and the farewell, whose closing starts afresh', async () => {
    await load();
    await browser.click('#Label9');
    await browser.click('#Label5');
    assert.ok(await isOpen('rules'));
    assert.equal(await text('rules-heading'), 'Règle du jeu Doublonix');
    await browser.click('#rules-close');
    assert.ok(!(await isOpen('rules')));

    await browser.click('#close');
    assert.equal(await browser.run('return document.getElementById("close").getAttribute("aria-label")'), 'Fermer');
    assert.ok(await isOpen('farewell'));
    assert.equal(await browser.run('return document.getElementById("farewell-link").href'), boardGameUrl);
    await browser.click('#farewell-close');
    assert.ok(!(await isOpen('farewell')));
    await browser.until('return !document.getElementById("splash")', 'the splash to go');
    assert.equal(await text('Label8'), '');
    assert.deepEqual(await browser.run(`return (${boardColours})()`), Array(100).fill(emptyCell));
    await assertNoTrouble();
  });

  test('in its smallest window the panel scales down whole, with nothing to scroll', async () => {
    await load();
    await browser.setWindowSize(360, 640);
    const fit = await browser.until(`
      if (innerWidth > 640) return null;
      const root = document.scrollingElement;
      const parts = ['Label9', 'Label3', 'Label5', 'Label6', 'Label8', 'board', 'close'].map((id) => {
        const box = document.getElementById(id).getBoundingClientRect();
        return box.left >= 0 && box.top >= 0 && box.right <= innerWidth + 0.5 && box.bottom <= innerHeight + 0.5 ? '' : id;
      });
      return { scrolls: root.scrollWidth > innerWidth || root.scrollHeight > innerHeight, outside: parts.filter(Boolean) };`,
    'the window to shrink');
    assert.deepEqual(fit, { scrolls: false, outside: [] });
    await firstPiece();
    await browser.setWindowSize(1280, 1000);
    await assertNoTrouble();
  });

  /** The open "Mes parties" panel as text: its notice, its summary, and each section's title and rows. */
  const panelLook = `return {
    notice: document.getElementById('journal-notice').textContent,
    summary: [...document.querySelectorAll('#journal-summary li')].map((line) => line.textContent),
    sections: [...document.querySelectorAll('#journal-sections section')].map((section) => ({
      title: section.querySelector('h3').textContent,
      rows: [...section.querySelectorAll('li > span')].map((row) => row.textContent),
    })),
  }`;

  async function openJournal(session = browser) {
    await session.click('#journal-open');
    await session.until('return document.getElementById("journal").open', 'the panel to open');
    return session.run(panelLook);
  }

  test('Mes parties: two games, a reload, both listed; exported, imported elsewhere, the same views', async () => {
    await load();
    await browser.run('localStorage.clear()');
    const scores = [];
    for (let games = 0; games < 2; games += 1) {
      await firstPiece();
      const end = await clickUntilEnd();
      assertEndedByClick(end);
      scores.push(Number(end.score));
      await browser.click('#box-ok');
    }
    await browser.refresh();
    await untilPlayable();
    const shown = await openJournal();
    assert.equal(shown.summary[0], 'Parties jouées : 2');
    assert.equal(shown.sections[0].title, 'Meilleures parties au niveau Débutant');
    assert.ok(shown.sections[0].rows[0].startsWith(`${Math.max(...scores)} points, le `), shown.sections[0].rows[0]);
    assert.equal(shown.sections.at(-1).rows.length, 2);

    await browser.click('#journal-export');
    const path = join(browser.home, 'doublonix-journal.txt');
    const text = (await completeFile(path)).toString();
    assert.equal(text.split('\n').filter(Boolean).length, 3, text);
    const other = await startWebKit();
    try {
      await other.navigate(server.url);
      await other.until('return document.documentElement.dataset.game === "playable"', 'the page to be playable');
      await other.until('return !document.getElementById("splash")', 'the splash to go');
      await openJournal(other);
      // The file a player would pick, handed to the file input as its picker would.
      await other.run(`const input = document.getElementById('journal-file');
        const files = new DataTransfer();
        files.items.add(new File([arguments[0]], 'doublonix-journal.txt', { type: 'text/plain' }));
        input.files = files.files;
        input.dispatchEvent(new Event('change'));`, text);
      assert.equal(await other.until('return document.getElementById("journal-status").textContent', 'the report'),
        'Importé : 2 parties ajoutées, aucune partie déjà présente, aucune ligne refusée.');
      assert.deepEqual(await other.run(panelLook), shown);
    } finally {
      await other.close();
    }
    await browser.click('#journal-close');
    await assertNoTrouble();
  });

  test('Mes parties, with storage that refuses writes: play goes on, and the panel says so', async () => {
    await load();
    await browser.run(`Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };`);
    await firstPiece();
    assertEndedByClick(await clickUntilEnd());
    await browser.click('#box-ok');
    const shown = await openJournal();
    assert.ok(shown.notice.startsWith('Ce navigateur ne garde pas vos parties'), shown.notice);
    await browser.click('#journal-close');
    await firstPiece();
    await assertNoTrouble();
  });

  test('after a first visit the game loads and plays with no server', async () => {
    const ownServer = await serve(siteFolder);
    await load(ownServer.url);
    const controlled = 'return navigator.serviceWorker.ready.then(() => navigator.serviceWorker.controller !== null)';
    if (!(await browser.run(controlled))) await load(ownServer.url);
    assert.ok(await browser.run(controlled), 'no service worker controls the page');
    ownServer.closeAllConnections();
    await new Promise((closed) => ownServer.close(closed));

    await browser.refresh();
    await untilPlayable();
    await firstPiece();
    await assertNoTrouble();
  });
});
