// What the page does when something it depends on fails: the module during play, and the faces.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { after, before, describe, test } from 'node:test';
import { levels, openGame, startBrowser } from './browser.mjs';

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

describe('the page when something fails', () => {
  let session;
  before(async () => { session = await startBrowser(); });
  after(async () => { await session?.close(); });

  test('a trap of the module during play stops the clock and says so', async () => {
    const game = await openGame(session, { prepare: (context) => context.addInitScript(trapFromSecondTick) });
    const { page } = game;
    await game.passSplash();
    await game.go();
    await game.runFor(levels[0].interval);
    assert.equal(await game.score(), '10');
    await game.runFor(levels[0].interval);

    assert.ok(await page.locator('#failure').isVisible());
    assert.equal(await page.locator('#failure').innerText(), "Le jeu s'est arrêté sur une erreur : unreachable");
    assert.equal(await page.evaluate(() => document.documentElement.dataset.game), 'failed');
    await game.runFor(5 * levels[0].interval);
    assert.equal(await page.evaluate(() => window.tickCalls), 2, 'no tick after the failure');
    await game.finish();
  });

  test('faces that do not come leave the labels in the fallback face, and the game plays', async () => {
    // A system without the faces installed, whose copies from the site do not come.
    const refused = [];
    const game = await openGame(session, {
      prepare: async (context) => {
        await context.route((url) => url.pathname === '/', async (route) => {
          const page = await (await route.fetch()).text();
          const sheet = /<style>([^]*)<\/style>/.exec(page)[1];
          const bare = sheet.replace(/local\([^)]*\),\s*/g, '');
          const digest = (text) => createHash('sha256').update(text).digest('base64');
          await route.fulfill({
            contentType: 'text/html',
            body: page.replace(sheet, bare).replace(digest(sheet), digest(bare)),
          });
        });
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
    const score = await page.locator('#Label8').boundingBox();
    const zeros = await page.locator('#Label7').boundingBox();
    assert.ok(Math.abs(score.x + score.width - (zeros.x + zeros.width)) <= 1, 'the score on its zeros');
    assert.ok(refused.length > 0, 'no face was asked of the site');
    // The faces' failed loads are the browser's own console lines, and no fault of the page.
    game.troubles = game.troubles.filter((trouble) => !/woff2|Failed to load resource/.test(trouble));
    await game.finish();
  });
});
