// What the page's browser tests share: the built site served on 127.0.0.1, Chromium, and a game page that
// records everything that could go wrong behind the test's back (console errors, page errors, requests,
// downloads), with ways to read what the player sees: the labels, the board's pixels, the boxes.
import assert from 'node:assert/strict';
import { execFile, execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdtemp, readFile, readdir, rm, stat } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium, firefox } from 'playwright-core';
import { serve } from '../../web/serve.mjs';

export const siteFolder =
  process.env.DOUBLONIX_SITE || fileURLToPath(new URL('../../build/wasm/site', import.meta.url));
/** Where the farewell's link leads, as the build was configured. */
/** The native doublonix-sim, which checks the games the page records. */
const nativeSim =
  process.env.DOUBLONIX_NATIVE_SIM || fileURLToPath(new URL('../../build/tools/sim/doublonix-sim', import.meta.url));

/** What the native doublonix-sim proves of a game's link: {mode, date, level, ticks, end, score}. */
export function simReplay(link) {
  return new Promise((resolve, reject) => {
    execFile(nativeSim, ['replay', link], (error, stdout, stderr) => {
      if (error) reject(new Error(`doublonix-sim replay ${link}: ${stderr || error.message}`));
      else resolve(JSON.parse(stdout));
    });
  });
}

export const boardGameUrl = process.env.DOUBLONIX_BOARD_GAME_URL || 'https://velmoria.example/';
/** The game's own site, as the build was configured: the page's address wherever it is published. */
export const siteUrl = process.env.DOUBLONIX_SITE_URL || 'https://doublonix.example/';

export const levels = [
  { name: 'Débutant', interval: 1200, gain: 10 },
  { name: 'Novice', interval: 1000, gain: 20 },
  { name: 'Confirmé', interval: 800, gain: 30 },
  { name: 'Chevronné', interval: 600, gain: 40 },
];
export const sizes = [
  { caption: 'Grande', cell: 32, origin: 0 },
  { caption: 'Moyenne', cell: 24, origin: 37 },
  { caption: 'Petite', cell: 17, origin: 75 },
];
export const splashMs = 1000;
/** Where the page keeps the journal of the games the player ended. */
export const journalKey = 'doublonix.journal';
export const emptyCell = '8b6abc';
export const highlightLabels = ['Label9', 'Label3', 'Label5', 'Label6'];
export const restColour = 'rgb(128, 0, 128)';
export const hoverColour = 'rgb(255, 255, 0)';


/**
 * How long a browser may take to start: a cold start on a busy machine takes seconds, not minutes, and a
 * browser that does not come is better named now than after Playwright's three minutes.
 */
const launchTimeout = 30_000;

/**
 * `path`, once it has said its version: a browser that is missing or cannot run fails its suite at once,
 * with why, where waiting for it to connect would only time out.
 */
function runnable(path, setting) {
  try {
    execFileSync(path, ['--version'], { timeout: 20_000, stdio: ['ignore', 'pipe', 'pipe'] });
  } catch (error) {
    const why = error.code === 'ENOENT' ? 'it is not there' : (error.stderr?.toString().trim() || error.message);
    throw new Error(`the browser ${path} cannot run (${why}); install it, or name another with ${setting}`);
  }
  return path;
}

const chromiumArgs = [
  '--no-sandbox',
  '--disable-gpu',
  // Without these Chromium calls Google's hosts, which a closed network refuses.
  '--disable-background-networking',
  '--disable-component-update',
  '--no-first-run',
  '--disable-sync',
  '--disable-dev-shm-usage',
];

/**
 * The browser engines that Playwright drives, each as Debian ships it: Chromium over its own protocol,
 * Firefox ESR over WebDriver BiDi (Playwright's "moz-" channels speak BiDi to a stock Firefox).
 */
const engines = {
  chromium: () => chromium.launch({
    executablePath: runnable(process.env.DOUBLONIX_CHROMIUM || '/usr/bin/chromium', 'DOUBLONIX_CHROMIUM'),
    args: chromiumArgs,
    timeout: launchTimeout,
  }),
  firefox: (downloadsPath) => firefox.launch({
    channel: 'moz-firefox',
    executablePath: runnable(process.env.DOUBLONIX_FIREFOX || '/usr/bin/firefox-esr', 'DOUBLONIX_FIREFOX'),
    downloadsPath,
    timeout: launchTimeout,
  }),
};

/** The engine this run of the tests drives: DOUBLONIX_BROWSER, Chromium unless it says otherwise. */
export const engine = process.env.DOUBLONIX_BROWSER || 'chromium';
if (!Object.hasOwn(engines, engine)) throw new Error(`no browser engine named ${engine}`);

/**
 * Whether the engine's driver has a touch screen and a phone's viewport. Playwright's BiDi driver of Firefox
 * has neither: there a phone is its screen's size and density, played with the mouse.
 */
export const touches = engine === 'chromium';

const desktop = { viewport: { width: 1280, height: 800 } };
export const phone = {
  viewport: { width: 360, height: 640 },
  deviceScaleFactor: 3,
  ...(touches && { isMobile: true, hasTouch: true }),
};
export const phoneLandscape = { ...phone, viewport: { width: 640, height: 360 } };

/** The site and a browser for one test file; `close()` ends both. */
export async function startBrowser() {
  const downloadsPath = await mkdtemp(join(tmpdir(), 'doublonix-downloads-'));
  let browser;
  try {
    browser = await engines[engine](downloadsPath);
  } catch (error) {
    await rm(downloadsPath, { recursive: true, force: true });
    throw error;
  }
  // Served only once there is a browser, so that a suite whose browser does not start ends at once.
  const server = await serve(siteFolder);
  return {
    url: server.url,
    server,
    browser,
    downloadsPath,
    async close() {
      await browser.close();
      await new Promise((closed) => server.close(closed));
      await rm(downloadsPath, { recursive: true, force: true });
    },
  };
}

/**
 * A new context on the game, loaded and playable. Options: the context's (viewport, touch…); `fakeClock`
 * (default true) pauses the page's time where the real one stands, to move only by `runFor`; `seed`
 * [low, high] fixes the 64 bits the page draws for each run, so that the game itself replays;
 * `prepare(context)` runs before the page opens (an init script, a route); `url` opens another address
 * than the site's root, such as a link to a recorded game.
 */
export async function openGame(session, { fakeClock = true, seed, prepare, url = session.url, ...contextOptions } = {}) {
  const context = await session.browser.newContext({ ...desktop, ...contextOptions });
  context.setDefaultTimeout(10_000);
  const game = new GamePage(context, { ...session, url });
  await context.addInitScript(noteViewport);
  if (seed) await context.addInitScript(pinSeed, seed);
  if (prepare) await prepare(context);
  game.page = await context.newPage();
  game.watch(game.page);
  context.on('page', (page) => page !== game.page && game.watch(page, 'popup'));
  if (fakeClock) {
    // Today's date, not 1970's: a day's challenge may be played only once it has begun somewhere.
    const now = Date.now();
    await game.page.clock.install({ time: now });
    await game.page.clock.pauseAt(now + 1000);
  }
  await game.load();
  return game;
}

/** Runs in the page: the viewport's size as the page's resize handlers last saw it. */
function noteViewport() {
  const note = () => { window.viewportSeenByPage = `${innerWidth}×${innerHeight}`; };
  note();
  addEventListener('resize', note);
}

/** Runs in the page: the run's seed, the one pair of 32-bit words the page draws, comes from the test. */
function pinSeed([low, high]) {
  const draw = Crypto.prototype.getRandomValues;
  Crypto.prototype.getRandomValues = function (array) {
    if (!(array instanceof Uint32Array && array.length === 2)) return draw.call(this, array);
    array.set([low, high]);
    return array;
  };
}

/**
 * Serves `context` the page as a system without the bundled faces installed has it: the style sheet's
 * installed faces are not found, and the page's own copies are all there is.
 */
export async function withoutInstalledFaces(context) {
  await context.route((url) => url.pathname === '/', async (route) => {
    const page = await (await route.fetch()).text();
    const sheet = /<style>([^]*)<\/style>/.exec(page)[1];
    const bare = sheet.replace(/local\("[^"]*"\)/g, 'local("No such face")');
    const digest = (text) => createHash('sha256').update(text).digest('base64');
    await route.fulfill({
      contentType: 'text/html',
      body: page.replace(sheet, bare).replace(digest(sheet), digest(bare)),
    });
  });
}

/**
 * Runs in the page: the board as shown, each cell's colour read at its centre, 'rrggbb', cell i at row
 * i/10, column i%10.
 */
export function boardColours() {
  const canvas = document.getElementById('board');
  const cell = Number(canvas.dataset.cellSize);
  const origin = Number(canvas.dataset.origin);
  const ratio = canvas.width / 320;
  const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  return Array.from({ length: 100 }, (_, i) => {
    const x = Math.floor((origin + cell * (i % 10) + cell / 2) * ratio);
    const y = Math.floor((origin + cell * Math.floor(i / 10) + cell / 2) * ratio);
    const at = 4 * (y * canvas.width + x);
    return [0, 1, 2].map((channel) => pixels[at + channel].toString(16).padStart(2, '0')).join('');
  });
}

/**
 * Runs in the page: what the board shows a pixel inside cell i's top edge, in the middle of it, 'rrggbb':
 * the contrast mode's line, where it draws one there.
 */
export function topEdgeColour(i) {
  const canvas = document.getElementById('board');
  const cell = Number(canvas.dataset.cellSize);
  const origin = Number(canvas.dataset.origin);
  const ratio = canvas.width / 320;
  const x = Math.floor((origin + cell * (i % 10) + cell / 2) * ratio);
  const y = Math.floor((origin + cell * Math.floor(i / 10) + 1) * ratio);
  const [r, g, b] = canvas.getContext('2d').getImageData(x, y, 1, 1).data;
  return [r, g, b].map((channel) => channel.toString(16).padStart(2, '0')).join('');
}

/** Runs in the page: the centre of cell i in the viewport's coordinates, however the board is scaled. */
export function cellCentre(i) {
  const canvas = document.getElementById('board');
  const cell = Number(canvas.dataset.cellSize);
  const origin = Number(canvas.dataset.origin);
  const box = canvas.getBoundingClientRect();
  const scale = box.width / 320;
  return {
    x: box.left + (origin + cell * (i % 10) + cell / 2) * scale,
    y: box.top + (origin + cell * Math.floor(i / 10) + cell / 2) * scale,
  };
}

/** Runs in the page: the message box shown, as {title, text}, or null. */
export function shownBox() {
  const byId = (id) => document.getElementById(id);
  return byId('box').open ? { title: byId('box-title').textContent, text: byId('box-text').textContent } : null;
}

/** The end box's text, for the reason the game ended and the score it ended on. */
export const endText = (reason, score) =>
  `${reason} Votre tentative s'achêve sur le score honorable de ${score} points gagnants.`;

/** A file that a browser writes a download into before moving it onto the download's own name. */
const partialDownload = /\.(part|wkdownload)$/;

/**
 * The bytes of a file that a browser saves at `path`, read once the browser has finished it. Firefox makes
 * the download's own name, empty, as soon as it starts, writes into a ".part" file beside it and moves that
 * over it at the end; WebKit writes a blob's download straight into its own name, and others through a
 * ".wkdownload" file. So the file is taken only once nothing in its folder is still being written and it
 * holds bytes (the page never saves an empty file): with `length`, once it has that many; else once its
 * size and time have held over two looks a moment apart.
 */
export async function completeFile(path, { length, timeout = 10_000 } = {}) {
  let last = null;
  for (const deadline = Date.now() + timeout; ;) {
    const [names, found] = await Promise.all([
      readdir(dirname(path)),
      stat(path).catch((error) => {
        if (error.code === 'ENOENT') return null;
        throw error;
      }),
    ]);
    const writing = names.some((name) => partialDownload.test(name));
    const look = found && !writing && found.size > 0 ? `${found.size} ${found.mtimeMs}` : null;
    if (look && (length === undefined ? look === last : found.size >= length)) return readFile(path);
    last = look;
    if (Date.now() > deadline) {
      throw new Error(`${path} still incomplete after ${timeout} ms: ${found ? `${found.size} bytes` : 'none'}` +
        `${writing ? ', a download still being written beside it' : ''}`);
    }
    await new Promise((wait) => setTimeout(wait, 100));
  }
}

export class GamePage {
  page = null;
  /** Console errors and uncaught exceptions, of every page of the context. */
  troubles = [];
  /** Every URL asked for in the context: pages, popups and the service worker. */
  requests = [];

  constructor(context, { url, downloadsPath }) {
    this.context = context;
    this.url = url;
    this.origin = new URL(url).origin;
    this.downloadsPath = downloadsPath;
    context.on('request', (request) => this.requests.push(request.url()));
  }

  watch(page, name = 'page') {
    page.on('console', (message) => {
      if (message.type() === 'error') this.troubles.push(`${name} console: ${message.text()}`);
    });
    page.on('pageerror', (error) => this.troubles.push(`${name} error: ${error.stack ?? error}`));
  }

  /**
   * Runs `action` and returns the one file it downloads, as {name, content}. Firefox reports a download of
   * a script's blob with no navigation, which Playwright then drops: there the file is read where Firefox
   * saved it, in the session's downloads folder, once it is whole.
   */
  async downloadOf(action) {
    if (engine !== 'firefox') {
      const [download] = await Promise.all([this.page.waitForEvent('download'), action()]);
      return { name: download.suggestedFilename(), content: await readFile(await download.path()) };
    }
    const saved = async () => (await readdir(this.downloadsPath)).filter((name) => !partialDownload.test(name));
    const before = new Set(await saved());
    await action();
    const deadline = Date.now() + 10_000;
    for (;;) {
      const added = (await saved()).filter((name) => !before.has(name));
      if (added.length > 1) throw new Error(`more than one download: ${added.join(', ')}`);
      if (added.length === 1) {
        return { name: added[0], content: await completeFile(join(this.downloadsPath, added[0])) };
      }
      if (Date.now() > deadline) throw new Error('no download within 10 s');
      await new Promise((wait) => setTimeout(wait, 50));
    }
  }

  /** Loads the page and waits until it says that it is playable: its module attached, its run begun. */
  async load() {
    await this.page.goto(this.url);
    await this.untilPlayable();
  }

  async reload() {
    await this.page.reload();
    await this.untilPlayable();
  }

  untilPlayable() {
    return this.page.locator('html[data-game="playable"]').waitFor({ state: 'attached' });
  }

  /** Moves the page's time on, firing every timer that falls due. */
  runFor(ms) { return this.page.clock.runFor(ms); }

  /** Lets the splash go, which stands over the middle of the page for its second. */
  passSplash() { return this.runFor(splashMs); }

  text(id) { return this.page.locator(`#${id}`).textContent(); }
  score() { return this.text('Label8'); }

  async go() {
    await this.page.locator('#Label9').click();
    assert.equal(await this.score(), '0');
  }

  /** The box shown, or null: {title, text}. */
  box() { return this.page.evaluate(shownBox); }

  /** The board as shown (see `boardColours`). */
  cells() { return this.page.evaluate(boardColours); }

  /** The centre of cell i in the page's coordinates, however the board is scaled. */
  cellCentre(i) { return this.page.evaluate(cellCentre, i); }

  /** A real click (or tap) where cell i stands, whatever lies over it: a modal box takes it then. */
  async clickCell(i, { tap = false } = {}) {
    const { x, y } = await this.cellCentre(i);
    if (tap) await this.page.touchscreen.tap(x, y);
    else await this.page.mouse.click(x, y);
  }

  /** A finger's tap on the element, or a click where the driver has no touch screen. */
  press(selector) {
    const element = this.page.locator(selector);
    return touches ? element.tap() : element.click();
  }

  /** A tap on cell i, or a click where the driver has no touch screen. */
  pressCell(i) { return this.clickCell(i, { tap: touches }); }

  /**
   * A new viewport size, once the page has laid itself out for it: its resize event comes with the next
   * frame, after Playwright has already answered.
   */
  async resize(viewport) {
    await this.page.setViewportSize(viewport);
    await this.page.evaluate(() => new Promise((resolve) => {
      if (window.viewportSeenByPage === `${innerWidth}×${innerHeight}`) resolve();
      else addEventListener('resize', resolve, { once: true });
    }));
  }

  /** What a hidden tab or a minimised window tells the page. */
  setVisibility(state) {
    return this.page.evaluate((state) => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => state });
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => state === 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    }, state);
  }

  /** What the page keeps about the player: nothing but the journal of the games the player ended. */
  async storedData() {
    const inPage = await this.page.evaluate(async () => ({
      localStorage: Object.keys(localStorage),
      sessionStorage: Object.keys(sessionStorage),
      indexedDB: (await indexedDB.databases()).map((database) => database.name),
    }));
    return { cookies: await this.context.cookies(), ...inPage };
  }

  /** The URLs asked for outside the site's own origin (a download's blob: URL is the site's own). */
  foreignRequests() {
    return this.requests.filter((url) => new URL(url).origin !== this.origin);
  }

  /**
   * Checks that nothing went wrong behind the test's back and that the page stored nothing but the
   * `stored` keys and the journal of games, then closes the context. `journal` says whether the journal
   * must be there (true) or must not (false); by default either may hold, as any game ended keeps it.
   */
  async finish({ foreign = [], stored = [], journal } = {}) {
    assert.deepEqual(this.troubles, [], 'console errors or page errors');
    assert.deepEqual(this.foreignRequests(), foreign, 'requests that left the machine');
    const data = await this.storedData();
    const kept = data.localStorage.includes(journalKey);
    if (journal !== undefined) assert.equal(kept, journal, 'the journal of games kept');
    data.localStorage = data.localStorage.filter((key) => key !== journalKey);
    assert.deepEqual(data, { cookies: [], localStorage: stored, sessionStorage: [], indexedDB: [] });
    await this.context.close();
  }
}
