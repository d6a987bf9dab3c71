// What the page does when something it depends on fails: the module during play, the faces, and the
// journal's module.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { levels, openGame, startBrowser, withoutInstalledFaces } from './browser.mjs';

/**
 * Runs in the page: the module's tick traps from its second call on, as a fault of the module would, and
 * the calls are counted in `window.tickCalls`.
 */
function trapFromSecondTick() {
  window.tickCalls = 0;
  const withTrap = ({ module, instance }) => {
    const exports = { ...instance.exports };
    exports.tick = () => {
      window.tickCalls += 1;
      if (window.tickCalls > 1) throw new WebAssembly.RuntimeError('unreachable');
      return instance.exports.tick();
    };
    return { module, instance: { exports } };
  };
  for (const name of ['instantiateStreaming', 'instantiate']) {
    const original = WebAssembly[name];
    WebAssembly[name] = async (...args) => withTrap(await original.apply(WebAssembly, args));
  }
}

async function assertScoreOnItsZeros(page) {
  const score = await page.locator('#Label8').boundingBox();
  const zeros = await page.locator('#Label7').boundingBox();
  assert.ok(Math.abs(score.x + score.width - (zeros.x + zeros.width)) <= 1, 'the score on its zeros');
}

/**
 * Runs in the page: keeps `window.pageTimers`, the timers and animation frames that the page's own scripts
 * have pending, and how many they have asked for. The page's time is Playwright's fake clock, whose install
 * assigns its own timer functions to the window, before or after this script runs: the window's timer
 * functions become accessors that watch whatever function stands behind them, native or fake. A call is the
 * page's when a script of the page's origin is on its stack; the fake clock's own calls, within one of the
 * page's or from its own machinery, pass straight through.
 */
function watchPageTimers() {
  const timers = { pending: new Set(), asked: 0 };
  window.pageTimers = timers;
  let inside = false;
  const byPage = () => new Error().stack.includes(`${location.origin}/`);
  const watchSet = (set, repeats) => function (callback, ...rest) {
    if (inside || !byPage()) return set.call(this ?? window, callback, ...rest);
    inside = true;
    try {
      const id = set.call(this ?? window, (...args) => {
        if (!repeats) timers.pending.delete(id);
        return callback(...args);
      }, ...rest);
      timers.pending.add(id);
      timers.asked += 1;
      return id;
    } finally {
      inside = false;
    }
  };
  const watchClear = (clear) => function (id) {
    if (!inside) timers.pending.delete(id);
    return clear.call(this ?? window, id);
  };
  const watchers = {
    setTimeout: (set) => watchSet(set, false),
    setInterval: (set) => watchSet(set, true),
    requestAnimationFrame: (set) => watchSet(set, false),
    clearTimeout: watchClear,
    clearInterval: watchClear,
    cancelAnimationFrame: watchClear,
  };
  for (const [name, watch] of Object.entries(watchers)) {
    let watched = watch(window[name]);
    Object.defineProperty(window, name, {
      configurable: true,
      get: () => watched,
      set: (value) => { watched = watch(value); },
    });
  }
}

/** Runs in the page: the page's timers pending, and how many it has asked for so far. */
const pageTimers = () => ({ pending: window.pageTimers.pending.size, asked: window.pageTimers.asked });

describe('the page when something fails', () => {
  let session;
  before(async () => { session = await startBrowser(); });
  after(async () => { await session?.close(); });

  test('a trap of the module during play stops the clock and says so', async () => {
    const game = await openGame(session, {
      prepare: async (context) => {
        await context.addInitScript(watchPageTimers);
        await context.addInitScript(trapFromSecondTick);
      },
    });
    const { page } = game;
    await game.passSplash();
    // Once the splash has gone, the running clock's timer is the page's only one.
    await game.go();
    assert.equal((await page.evaluate(pageTimers)).pending, 1, "after GO: the running clock's timer alone");
    await game.runFor(levels[0].interval);
    assert.equal(await game.score(), '10');
    assert.equal((await page.evaluate(pageTimers)).pending, 1, "after a tick: the running clock's timer alone");
    await game.runFor(levels[0].interval);

    assert.ok(await page.locator('#failure').isVisible());
    assert.equal(await page.locator('#failure').innerText(), "Le jeu s'est arrêté sur une erreur : unreachable");
    assert.equal(await page.evaluate(() => document.documentElement.dataset.game), 'failed');
    const stopped = await page.evaluate(pageTimers);
    assert.equal(stopped.pending, 0, 'a timer is still pending after the failure');
    await game.runFor(5 * levels[0].interval);
    assert.deepEqual(await page.evaluate(pageTimers), stopped, 'a timer was asked for after the failure');
    await game.finish();
  });

  test('a journal\'s module that cannot be had: the game plays, and "Mes parties" says its games cannot be shown', async () => {
    const game = await openGame(session, {
      prepare: (context) => context.route('**/journal.wasm', (route) => route.abort()),
    });
    const { page } = game;
    await game.passSplash();
    await page.locator('#journal-open').click();
    const unavailable = await page.evaluate(() => JSON.parse(document.getElementById('design').textContent).journal.unavailable);
    await page.locator('#journal-notice', { hasText: unavailable }).waitFor();
    await page.keyboard.press('Escape');
    await game.go();
    await game.runFor(levels[0].interval);
    assert.equal(await game.score(), '10');
    game.troubles = game.troubles.filter((trouble) => !/journal\.wasm|Failed to load resource/.test(trouble));
    await game.finish();
  });

  test('play waits for none of the faces, which are measured once they come', async () => {
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    const game = await openGame(session, {
      prepare: async (context) => {
        await withoutInstalledFaces(context);
        await context.route('**/*.woff2', async (route) => {
          await held;
          await route.continue();
        });
      },
    });
    const { page } = game;
    release();
    const design = await page.evaluate(() => JSON.parse(document.getElementById('design').textContent));
    await page.waitForFunction((family) => [...document.fonts]
      .filter((face) => face.family.replaceAll('"', '') === family && face.status === 'loaded').length === 3,
    design.fonts.webFamily);
    await game.passSplash();
    await game.go();
    await game.runFor(levels[0].interval);
    assert.equal(await game.score(), '10');
    await assertScoreOnItsZeros(page);
    await game.finish();
  });

  test('faces that do not come leave the labels in the fallback face, and the game plays', async () => {
    const refused = [];
    const game = await openGame(session, {
      prepare: async (context) => {
        await withoutInstalledFaces(context);
        await context.route('**/*.woff2', (route) => {
          refused.push(route.request().url());
          return route.abort();
        });
      },
    });
    const { page } = game;
    assert.ok(await page.locator('#failure').isHidden());
    await game.passSplash();
    await game.go();
    await game.runFor(levels[0].interval);
    assert.equal(await game.score(), '10');
    await assertScoreOnItsZeros(page);
    assert.equal(new Set(refused).size, 3, 'the faces were not all asked of the site');
    // The faces' failed loads are the browser's own console lines, and no fault of the page.
    game.troubles = game.troubles.filter((trouble) => !/woff2|Failed to load resource/.test(trouble));
    await game.finish();
  });
});
