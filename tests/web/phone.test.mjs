// The page on a phone: all of it in view without scrolling, held either way, a board big enough for a
// finger, and taps that play. Where the driver has no touch screen (Firefox), the same checks run on a
// phone-sized viewport with the mouse, and the double tap is left out.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { emptyCell, levels, openGame, phone, phoneLandscape, startBrowser, touches } from './browser.mjs';

/**
 * Runs in the page: an AudioContext that sounds nothing and notes, for each resume(), whether the browser
 * counted the moment as the player's own (only then may sound start), and how many tones were started.
 */
function standInAudio() {
  window.audioNotes = { resumedInGesture: [], tones: 0 };
  window.AudioContext = class {
    state = 'suspended';
    currentTime = 0;
    destination = {};
    resume() {
      window.audioNotes.resumedInGesture.push(navigator.userActivation.isActive);
      this.state = 'running';
      return Promise.resolve();
    }
    createOscillator() {
      return { frequency: {}, connect: (node) => node, start: () => { window.audioNotes.tones += 1; }, stop() {} };
    }
    createGain() {
      return { gain: { setValueAtTime() {}, linearRampToValueAtTime() {} }, connect: (node) => node };
    }
  };
}

const panelParts = ['Label9', 'Label3', 'Label5', 'Label6', 'Label7', 'Label8', 'board', 'close'];

/**
 * Checks that nothing scrolls and that each of `ids` lies whole inside the viewport; upright, that the
 * board takes the width, with cells big enough for a finger.
 */
async function assertFits(page, ids, when) {
  const { width, height } = page.viewportSize();
  const extent = await page.evaluate(() => {
    const root = document.scrollingElement;
    return { width: root.scrollWidth, height: root.scrollHeight, x: scrollX, y: scrollY };
  });
  const scrolls = extent.width > width || extent.height > height || extent.x !== 0 || extent.y !== 0;
  assert.ok(!scrolls, `${when}: scrolls, ${JSON.stringify(extent)}`);
  for (const id of ids) {
    const box = await page.locator(`#${id}`).boundingBox();
    assert.ok(box, `${when}: #${id} not shown`);
    const inside = box.x >= 0 && box.y >= 0 && box.x + box.width <= width + 0.5 && box.y + box.height <= height + 0.5;
    assert.ok(inside, `${when}: #${id} at ${JSON.stringify(box)} outside ${width}×${height}`);
  }
  // Ten 32-pixel cells at Grande: 28 CSS pixels each at least.
  const board = await page.locator('#board').boundingBox();
  assert.ok(width > height || board.width >= 280, `${when}: the board is ${board.width} px wide`);
}

describe('the page on a phone', () => {
  let session;
  before(async () => { session = await startBrowser(); });
  after(async () => { await session?.close(); });

  for (const [held, device, turned] of [['upright', phone, phoneLandscape], ['sideways', phoneLandscape, phone]]) {
    test(`held ${held}, then turned, the panel and every window fit without scrolling`, async () => {
      const game = await openGame(session, device);
      const { page } = game;
      await game.passSplash();
      await game.press('#Label9');
      await assertFits(page, panelParts, held);

      await game.resize(turned.viewport);
      await assertFits(page, panelParts, `${held} then turned`);

      await game.press('#Label5');
      await assertFits(page, ['rules'], 'the rules');
      await game.press('#rules-close');
      await game.runFor(levels[0].interval);
      await game.pressCell((await game.cells()).findIndex((colour) => colour !== emptyCell));
      await assertFits(page, ['box'], 'the end box');
      await game.press('#box-ok');
      await game.press('#close');
      await assertFits(page, ['farewell'], 'the farewell');
      await game.finish();
    });
  }

  test('taps play: the labels act, and a tapped cell is the one under the finger', async () => {
    // A run whose first piece stands in the lower right, where a hit test that missed the board's scale
    // would land from the empty cells around it.
    const game = await openGame(session, { ...phone, seed: [13, 0] });
    await game.passSplash();
    await game.press('#Label9');
    assert.equal(await game.score(), '0');
    await game.press('#Label3');
    assert.equal(await game.text('Label3'), 'Novice');
    await game.runFor(levels[1].interval);
    assert.equal(await game.score(), String(levels[1].gain));

    const cells = await game.cells();
    const piece = [...cells.keys()].filter((cell) => cells[cell] !== emptyCell);
    assert.ok(piece.every((cell) => cell >= 50 && cell % 10 >= 5), `the seed's first piece is at ${piece}`);
    for (const [cell, colour] of cells.entries()) if (colour === emptyCell) await game.pressCell(cell);
    assert.equal(await game.box(), null, 'a tap on an empty cell hit the piece');
    // The only piece is a lone shape: a tap on it ends the game.
    await game.pressCell(piece[0]);
    assert.equal((await game.box())?.title, 'Erreur');
    await game.finish();
  });

  test("a first tap wakes the sound within the tap, and the tap's own beeps sound", async () => {
    const game = await openGame(session, { ...phone, prepare: (context) => context.addInitScript(standInAudio) });
    const { page } = game;
    await game.passSplash();
    assert.deepEqual(await page.evaluate(() => window.audioNotes), { resumedInGesture: [], tones: 0 });
    await game.press('#Label6');
    const notes = await page.evaluate(() => window.audioNotes);
    assert.ok(notes.resumedInGesture.length > 0 && notes.resumedInGesture[0], JSON.stringify(notes));
    assert.equal(notes.tones, 2, "the size's two beeps");
    await game.finish();
  });

  test('a double tap neither zooms nor selects text', { skip: !touches && 'the driver has no touch screen' }, async () => {
    const game = await openGame(session, phone);
    const { page } = game;
    await game.passSplash();
    for (const id of ['Label12', 'Label1', 'Label11', 'Label7', 'board']) {
      const box = await page.locator(`#${id}`).boundingBox();
      const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
      await page.touchscreen.tap(x, y);
      await page.touchscreen.tap(x, y);
      await page.mouse.dblclick(x, y);
      // Headless Chromium zooms on no synthetic gesture, so here the scale guards the page's viewport
      // settings only; the selection is the part that a missing user-select would fail.
      assert.equal(await page.evaluate(() => visualViewport.scale), 1, `zoomed by #${id}`);
      assert.equal(await page.evaluate(() => getSelection().toString()), '', `text selected on #${id}`);
    }
    await game.finish();
  });
});
