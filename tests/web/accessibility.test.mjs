// The page under an automatic accessibility check (axe-core), in each of its windows. The one finding it
// accepts is the design's own: texts in the colours of the desktop window (purple, grey and silver on
// violet, yellow and aqua on the farewell's violet), which fall short of the contrast the check asks for.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { after, before, describe, test } from 'node:test';
import { emptyCell, openGame, splashMs, startBrowser } from './browser.mjs';

const axeSource = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

/**
 * The texts drawn in the design's own colours, which the contrast check is allowed to find: the links at
 * rest and in the hover colour, the captions and the zeros.
 */
const designColours = new Set([
  '#Label9', '#Label5', '#Label6', '#Label1', '#Label3', '#Label7', '#Label11',
  '#farewell-free', '#farewell-invitation-text', '#farewell-link', '#farewell-credit',
]);

/**
 * axe-core's findings on the page as it stands, but the design's own colours (all of them, `allowed`, in
 * the contrast mode), as lines.
 */
async function findings(page, allowed = designColours) {
  const results = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
  const lines = [];
  for (const violation of results.violations) {
    for (const node of violation.nodes) {
      const target = node.target.join(' ');
      if (violation.id === 'color-contrast' && allowed.has(target)) continue;
      lines.push(`${violation.id} at ${target}: ${violation.help}`);
    }
  }
  return lines;
}

describe('the page under an accessibility check', () => {
  let session;
  before(async () => { session = await startBrowser(); });
  after(async () => { await session?.close(); });

  test('the panel, the end box, the shared link, Mes parties, the rules, the farewell and a game watched have no finding but the design\'s colours', async () => {
    // The check waits on the page's own timers, which a paused clock would hold. It comes as an init
    // script, which the page's policy does not govern, as it would a script added to the page.
    const game = await openGame(session, {
      fakeClock: false,
      prepare: (context) => context.addInitScript({ path: axeSource }),
    });
    const { page } = game;
    await page.locator('#splash').waitFor({ state: 'detached', timeout: splashMs + 5000 });
    assert.deepEqual(await findings(page), [], 'the panel');

    await page.locator('#Label9').click();
    await page.waitForFunction(() => document.getElementById('Label8').textContent === '10');
    await game.clickCell((await game.cells()).findIndex((colour) => colour !== emptyCell));
    await page.locator('#box').waitFor();
    assert.deepEqual(await findings(page), [], 'the end box');
    await page.locator('#box-ok').click();

    await page.locator('#share').click();
    await page.locator('#share-result').waitFor();
    assert.deepEqual(await findings(page), [], 'the shared link');
    const link = await page.locator('#share-link').inputValue();

    await page.locator('#journal-open').click();
    await page.locator('#journal[open]').waitFor();
    assert.deepEqual(await findings(page), [], 'Mes parties');
    await page.keyboard.press('Escape');

    await page.locator('#Label5').click();
    assert.deepEqual(await findings(page), [], 'the rules');
    await page.locator('#rules-close').click();

    await page.locator('#close').click();
    assert.deepEqual(await findings(page), [], 'the farewell');
    await game.finish();

    const viewer = await openGame(session, {
      url: link,
      fakeClock: false,
      prepare: (context) => context.addInitScript({ path: axeSource }),
    });
    await viewer.page.locator('#splash').waitFor({ state: 'detached', timeout: splashMs + 5000 });
    assert.deepEqual(await findings(viewer.page), [], 'a game watched');
    await viewer.finish();
  });

  test('in the contrast mode the panel\'s texts read, a game running and a link under the pointer', async () => {
    const game = await openGame(session, {
      fakeClock: false,
      prepare: (context) => context.addInitScript({ path: axeSource }),
    });
    const { page } = game;
    await page.locator('#splash').waitFor({ state: 'detached', timeout: splashMs + 5000 });
    await page.locator('#contrast').click();
    await page.locator('#Label9').click();
    await page.waitForFunction(() => document.getElementById('Label8').textContent === '10');
    await page.locator('#Label3').hover();
    assert.deepEqual(await findings(page, new Set()), [], 'the panel');
    await game.finish({ stored: ['doublonix.contraste'] });
  });
});
