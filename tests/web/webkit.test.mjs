// The page in WebKitGTK, the engine family of every iPhone browser, driven over classic WebDriver: a game,
// its end box, the game shared and watched again, the saved score, the rules, the farewell, a small window
// and a load with no server.
// WebDriver has no fake clock, so the game runs on real time here (a tick is 1.2 s at "Débutant"); it has
// no init scripts, so the page's errors are watched from the moment it is playable (an error before that
// leaves it short of playable); and MiniBrowser keeps its toolbar, so its smallest window is no phone's.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { serve } from '../../web/serve.mjs';
import {
  boardColours, boardGameUrl, cellCentre, emptyCell, endText, levels, shownBox, simReplay, siteFolder,
} from './browser.mjs';
import { startWebKit } from './webdriver.mjs';

/** Runs in the page once it is playable: notes every error and rejection nobody handled. */
function watchTroubles() {
  window.troubles = [];
  addEventListener('error', (event) => window.troubles.push(`error: ${event.message}`));
  addEventListener('unhandledrejection', (event) => window.troubles.push(`rejection: ${event.reason}`));
}

/** The file at `path` once the browser has saved it. */
async function savedFile(path) {
  for (const deadline = Date.now() + 10_000; ;) {
    try {
      return await readFile(path);
    } catch (error) {
      if (error.code !== 'ENOENT' || Date.now() > deadline) throw error;
      await new Promise((wait) => setTimeout(wait, 50));
    }
  }
}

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

  /** GO, then the first tick's piece. */
  async function firstPiece() {
    await browser.click('#Label9');
    assert.equal(await text('Label8'), '0');
    await browser.until('return document.getElementById("Label8").textContent === arguments[0]', 'the first tick',
      { args: [String(levels[0].gain)], timeout: 3 * levels[0].interval });
  }

  async function assertNoTrouble() {
    assert.deepEqual(await browser.run('return window.troubles'), []);
    assert.equal(await browser.run('return document.documentElement.dataset.game'), 'playable');
  }

  test('a game: GO, a tick, and a click on its lone piece ends it in a box', async () => {
    await load();
    await firstPiece();
    const cells = await browser.run(`return (${boardColours})()`);
    assert.equal(cells.filter((colour) => colour !== emptyCell).length, 5, 'one piece of five cells');
    const { x, y } = await browser.run(`return (${cellCentre})(arguments[0])`, cells.findIndex((colour) => colour !== emptyCell));
    await browser.clickAt(x, y);
    assert.deepEqual(await box(), { title: 'Erreur', text: endText('Désolé ! cette forme est unique !', levels[0].gain) });
    await browser.click('#box-ok');
    assert.equal(await box(), null);
    await assertNoTrouble();
  });

  test('a game shared, then watched from its link in another browser, to the same end box', async () => {
    await load();
    await firstPiece();
    const cells = await browser.run(`return (${boardColours})()`);
    const { x, y } = await browser.run(`return (${cellCentre})(arguments[0])`, cells.findIndex((colour) => colour !== emptyCell));
    await browser.clickAt(x, y);
    const end = await box();
    const board = await browser.run(`return (${boardColours})()`);
    await browser.click('#box-ok');
    await browser.until('return !document.getElementById("share").hidden', 'the share button');
    await browser.click('#share');
    const link = await browser.until('return document.getElementById("share-link").value || null', 'the link');
    assert.ok(link.startsWith(`${server.url}#revoir=0`), link);
    assert.deepEqual(await simReplay(link),
      { mode: 'free', level: 'Débutant', ticks: 1, end: 'unique', score: levels[0].gain });

    const viewer = await startWebKit();
    try {
      await viewer.navigate(link);
      await viewer.until('return document.documentElement.dataset.game === "playable"', 'the page to be playable');
      assert.equal(await viewer.run('return document.getElementById("replay-caption").hidden'), false);
      // One tick, then the click on the lone piece a moment later.
      assert.deepEqual(await viewer.until(`return (${shownBox})()`, 'the end box', { timeout: 3 * levels[0].interval }),
        end);
      assert.deepEqual(await viewer.run(`return (${boardColours})()`), board);
    } finally {
      await viewer.close();
    }
    await assertNoTrouble();
  });

  test('a click on the score saves it as a file and says so', async () => {
    await load();
    await browser.click('#Label9');
    await browser.click('#Label8');
    assert.deepEqual(await box(), {
      title: 'Doublonix',
      text: 'Votre score de 0 a été enregistré dans le fichier 0_sc_doublonix.txt',
    });
    // With no download folder of its own, the browser saves into its home.
    assert.deepEqual(await savedFile(join(browser.home, '0_sc_doublonix.txt')), Buffer.from('0'));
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
