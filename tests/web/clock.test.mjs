// The game's time on the page, under Playwright's clock, which moves only when a test says so: ticks and
// their gains at each level, the two ends of a game, and a hidden page that waits.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { emptyCell, endText, levels, openGame, startBrowser } from './browser.mjs';

describe('the game clock', () => {
  let session;
  before(async () => { session = await startBrowser(); });
  after(async () => { await session?.close(); });

  /** A game just started at Débutant, the splash gone. */
  async function startedGame(options) {
    const game = await openGame(session, options);
    await game.passSplash();
    await game.go();
    return game;
  }

  test('each tick adds the level\'s gain and one piece of five cells', async () => {
    const game = await startedGame();
    const { interval, gain } = levels[0];
    await game.runFor(interval - 1);
    assert.equal(await game.score(), '0');
    for (let ticks = 1; ticks <= 3; ticks += 1) {
      await game.runFor(1);
      assert.equal(await game.score(), String(ticks * gain));
      const coloured = (await game.cells()).filter((colour) => colour !== emptyCell);
      assert.equal(coloured.length, 5 * ticks);
      await game.runFor(interval - 1);
      assert.equal(await game.score(), String(ticks * gain), 'no tick before the interval is over');
    }
    await game.finish();
  });

  test('each level ticks at its own interval, timed afresh from its choice, with its own gain', async () => {
    const game = await startedGame();
    let score = 0;
    // Round the levels and back to the first: the choice wraps.
    for (const { name, interval, gain } of [...levels.slice(1), levels[0]]) {
      await game.runFor(interval / 2);
      score = Number(await game.score());
      await game.page.locator('#Label3').click();
      assert.equal(await game.text('Label3'), name);
      await game.runFor(interval - 1);
      assert.equal(await game.score(), String(score), `${name}: no tick before ${interval} ms`);
      await game.runFor(1);
      assert.equal(await game.score(), String(score + gain), `${name}: one tick at ${interval} ms`);
    }
    await game.finish();
  });

  test('two equal shapes left too long end the game: the clock stops and the box is modal', async () => {
    // A run whose game ends by age within a few ticks.
    const game = await startedGame({ seed: [1, 0] });
    const { page } = game;
    const { interval, gain } = levels[0];
    let ticks = 0;
    while (!(await game.box()) && ticks < 40) {
      await game.runFor(interval);
      ticks += 1;
    }
    const score = ticks * gain;
    assert.equal(await game.score(), String(score));
    assert.deepEqual(await game.box(), {
      title: 'Erreur',
      text: endText(`2 formes égales ont coexisté plus de ${interval} millisecondes.`, score),
    });

    const board = await game.cells();
    const piece = board.findIndex((colour) => colour !== emptyCell);
    await game.runFor(5 * interval);
    await game.clickCell(piece);
    assert.equal(await game.score(), String(score), 'no tick under the box');
    assert.deepEqual(await game.cells(), board, 'the board takes no click under the box');

    await page.locator('#box-ok').click();
    assert.equal(await game.box(), null);
    await game.runFor(5 * interval);
    assert.equal(await game.score(), String(score), 'no tick after the end');
    await game.go();
    await game.runFor(interval);
    assert.equal(await game.score(), String(gain), 'a new game ticks again');
    await game.finish();
  });

  test('a click on a shape with no double ends the game', async () => {
    const game = await startedGame();
    await game.runFor(levels[0].interval);
    const lone = (await game.cells()).findIndex((colour) => colour !== emptyCell);
    await game.clickCell(lone);
    assert.deepEqual(await game.box(), { title: 'Erreur', text: endText('Désolé ! cette forme est unique !', 10) });
    await game.runFor(5 * levels[0].interval);
    assert.equal(await game.score(), '10');
    await game.finish();
  });

  test('a hidden page does not tick, then goes on with what was left of the interval', async () => {
    const game = await startedGame();
    const { interval, gain } = levels[0];
    const shownBefore = 500;
    await game.runFor(shownBefore);
    await game.setVisibility('hidden');
    await game.runFor(20 * interval);
    assert.equal(await game.score(), '0', 'no tick while hidden');

    await game.setVisibility('visible');
    await game.runFor(interval - shownBefore - 1);
    assert.equal(await game.score(), '0', 'the rest of the interval first');
    await game.runFor(1);
    assert.equal(await game.score(), String(gain), 'one tick, not the missed ones');
    await game.runFor(interval - 1);
    assert.equal(await game.score(), String(gain));
    await game.runFor(1);
    assert.equal(await game.score(), String(2 * gain));
    await game.finish();
  });
});
