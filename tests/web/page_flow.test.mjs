// The page on a desktop screen, as a player goes through it: the splash, the panel, the labels and their
// hover colour, the board's sizes, the saved score, the rules and the farewell.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  boardGameUrl, emptyCell, highlightLabels, hoverColour, levels, openGame, restColour, sizes, splashMs,
  startBrowser, topEdgeColour,
} from './browser.mjs';

const rulesLines = [
  'But du jeu: Tenir le plus longtemps possible en',
  'supprimant les formes en double.',
  '',
  'Action: Pour supprimer un doublon, il suffit de cliquer',
  'un pentamino qui apparait 2 fois sous la même forme',
  'même si sa couleur ou son orientation change.',
  '',
  'Cliquer un pentamino solitaire arrête la partie. La',
  "partie s'arrête également lorsque 2 pentaminos de",
  "même forme ont coexisté au delà d'une durée limite.",
];

describe('the page on a desktop', () => {
  let session;
  before(async () => { session = await startBrowser(); });
  after(async () => { await session?.close(); });

  test('the splash stands for a second over a fresh panel centred in the viewport', async () => {
    const game = await openGame(session);
    const { page } = game;
    assert.ok(await page.locator('#splash').isVisible());
    await game.runFor(splashMs - 100);
    assert.ok(await page.locator('#splash').isVisible());
    await game.runFor(200);
    assert.equal(await page.locator('#splash').count(), 0);

    const panel = await page.locator('#panel').boundingBox();
    assert.ok(Math.abs(panel.x - (1280 - panel.width) / 2) <= 1, `panel at x ${panel.x}`);
    assert.ok(Math.abs(panel.y - (800 - panel.height) / 2) <= 1, `panel at y ${panel.y}`);

    const captions = {
      Label9: 'GO !', Label3: 'Débutant', Label5: 'Règle du jeu', Label6: 'Grande', Label8: '',
      Label7: '0000000', Label1: 'Niveau ', Label11: 'Dimension', Label12: 's  c  o  r  e',
    };
    for (const [id, caption] of Object.entries(captions)) assert.equal(await game.text(id), caption, id);
    assert.deepEqual(await game.cells(), Array(100).fill(emptyCell));
    await game.finish();
  });

  test('the outer frame shows from the same client size as the desktop window\'s', async () => {
    const game = await openGame(session);
    const cases = [[636, 377, false], [637, 377, false], [636, 378, false], [637, 378, true], [1280, 800, true]];
    for (const [width, height, framed] of cases) {
      await game.resize({ width, height });
      const shown = await game.page.locator('#panel').evaluate((panel) => panel.classList.contains('framed'));
      assert.equal(shown, framed, `${width}×${height}`);
    }
    await game.finish();
  });

  test('a game played by keyboard alone, its controls named by their captions', async () => {
    const game = await openGame(session, { seed: [15, 0] });
    const { page } = game;
    await game.passSplash();
    const focused = () => page.evaluate(() => document.activeElement?.id);
    const tabTo = async (id) => {
      for (let presses = 0; presses < 30 && (await focused()) !== id; presses += 1) await page.keyboard.press('Tab');
      assert.equal(await focused(), id);
    };
    const name = (id) => page.locator(`#${id}`).getAttribute('aria-label');

    await tabTo('Label9');
    assert.notEqual(await page.locator('#Label9').evaluate((label) => getComputedStyle(label).outlineStyle), 'none');
    await page.keyboard.press('Enter');
    assert.equal(await game.score(), '0');
    assert.equal(await name('Label8'), 'score 0');
    await tabTo('Label3');
    await page.keyboard.press(' ');
    assert.equal(await name('Label3'), 'Niveau Novice');
    assert.equal(await name('Label6'), 'Dimension Grande');
    await game.runFor(levels[1].interval);

    // The board takes the focus with its cursor on cell 0, whose inside edge turns the hover colour.
    await tabTo('board');
    const cursorPixel = () => page.evaluate(() => {
      const canvas = document.getElementById('board');
      const ratio = canvas.width / 320;
      const [r, g, b] = canvas.getContext('2d').getImageData(Math.round(2 * ratio), Math.round(10 * ratio), 1, 1).data;
      return `rgb(${r}, ${g}, ${b})`;
    });
    assert.equal(await cursorPixel(), hoverColour);
    const cells = await game.cells();
    const target = cells.findIndex((colour) => colour !== emptyCell);
    for (let step = 0; step < target % 10; step += 1) await page.keyboard.press('ArrowRight');
    for (let step = 0; step < Math.floor(target / 10); step += 1) await page.keyboard.press('ArrowDown');
    assert.notEqual(await cursorPixel(), hoverColour, 'the cursor left cell 0');
    // The run's only piece is alone: Enter clicks it as a pointer would, and the end box interrupts.
    await page.keyboard.press('Enter');
    assert.equal((await game.box())?.title, 'Erreur');
    assert.equal(await page.locator('#box').getAttribute('role'), 'alertdialog');
    await page.keyboard.press('Enter');
    assert.equal(await game.box(), null);
    await game.finish();
  });

  test('the contrast mode, turned on in the strip, outlines the pieces and is still on after a reload', async () => {
    const game = await openGame(session);
    const { page } = game;
    await game.passSplash();
    const state = () => page.evaluate(() => ({
      root: document.documentElement.classList.contains('contrast'),
      pressed: document.getElementById('contrast').getAttribute('aria-pressed'),
    }));
    assert.deepEqual(await state(), { root: false, pressed: 'false' });
    await page.locator('#contrast').click();
    assert.deepEqual(await state(), { root: true, pressed: 'true' });
    await game.go();
    await game.runFor(levels[0].interval);
    // A piece's first cell has none of its own above it: its top edge is outlined in black.
    const first = (await game.cells()).findIndex((colour) => colour !== emptyCell);
    assert.equal(await page.evaluate(topEdgeColour, first), '000000');

    await game.reload();
    assert.deepEqual(await state(), { root: true, pressed: 'true' });
    // The rules' own switch, which every screen has, says so too, and turns it off.
    await game.passSplash();
    await page.locator('#Label5').click();
    assert.equal(await page.locator('#rules-contrast').getAttribute('aria-pressed'), 'true');
    await page.locator('#rules-contrast').click();
    assert.deepEqual(await state(), { root: false, pressed: 'false' });
    await game.finish({ stored: ['doublonix.contraste'] });
  });

  test('each size keeps the pieces where they were, in their colours', async () => {
    const game = await openGame(session);
    await game.passSplash();
    await game.go();
    await game.runFor(3 * levels[0].interval);
    const pieces = await game.cells();
    assert.equal(pieces.filter((colour) => colour !== emptyCell).length, 15, 'three pieces of five cells');

    const board = game.page.locator('#board');
    for (const size of [...sizes.slice(1), sizes[0]]) {
      await game.page.locator('#Label6').click();
      assert.equal(await game.text('Label6'), size.caption);
      assert.equal(await board.getAttribute('data-cell-size'), String(size.cell));
      assert.equal(await board.getAttribute('data-origin'), String(size.origin));
      assert.deepEqual(await game.cells(), pieces, size.caption);
    }
    await game.finish();
  });

  test('only the last highlight label the pointer entered is yellow, until it moves over the bare panel', async () => {
    const game = await openGame(session);
    await game.passSplash();
    const { page } = game;
    const centreOf = async (selector) => {
      const box = await page.locator(selector).boundingBox();
      return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    };
    // A point of the panel that nothing stands on.
    const barePanel = await page.evaluate(() => {
      const panel = document.getElementById('panel');
      const box = panel.getBoundingClientRect();
      for (let y = box.top + 2; y < box.bottom; y += 4)
        for (let x = box.left + 2; x < box.right; x += 4) if (document.elementFromPoint(x, y) === panel) return { x, y };
      return null;
    });
    assert.ok(barePanel, 'no bare part of the panel');
    const steps = [
      ['Label9', 'Label9'],
      ['a cell', 'Label9'],
      ['Label3', 'Label3'],
      ['Label1', 'Label3'],
      ['Label12', 'Label3'],
      ['Label5', 'Label5'],
      ['Label7', 'Label5'],
      ['bare panel', null],
      ['Label6', 'Label6'],
      ['Label11', 'Label6'],
      ['a cell', 'Label6'],
      ['Label9', 'Label9'],
      ['bare panel', null],
    ];
    for (const [target, lit] of steps) {
      const point =
        target === 'a cell' ? await game.cellCentre(44) : target === 'bare panel' ? barePanel : await centreOf(`#${target}`);
      await page.mouse.move(point.x, point.y);
      for (const id of highlightLabels) {
        const colour = await page.locator(`#${id}`).evaluate((label) => getComputedStyle(label).color);
        assert.equal(colour, id === lit ? hoverColour : restColour, `${id} after a move over ${target}`);
      }
    }
    await game.finish();
  });

  test('a click on the score saves it as a download and says so in a box', async () => {
    const game = await openGame(session);
    await game.passSplash();
    const { page } = game;
    // Before any game the score is empty, and there is nothing to save.
    await page.locator('#Label8').click();
    assert.equal(await game.box(), null);

    await game.go();
    const download = await game.downloadOf(() => page.locator('#Label8').click());
    assert.deepEqual(download, { name: '0_sc_doublonix.txt', content: Buffer.from('0') });
    assert.deepEqual(await game.box(), {
      title: 'Doublonix',
      text: 'Votre score de 0 a été enregistré dans le fichier 0_sc_doublonix.txt',
    });
    assert.equal(await page.locator('#box-ok').textContent(), 'OK');
    await page.locator('#box-ok').click();
    assert.equal(await game.box(), null);
    await game.finish();
  });

  test('the rules tell the game and its levels while the game goes on', async () => {
    const game = await openGame(session);
    await game.passSplash();
    const { page } = game;
    await game.go();
    await page.locator('#Label5').click();
    const rules = page.locator('#rules');
    assert.ok(await rules.isVisible());
    assert.equal(await page.locator('#rules-heading').textContent(), 'Règle du jeu Doublonix');
    const lines = (await page.locator('#rules-text').textContent()).trimEnd().split('\n');
    assert.deepEqual(lines.map((line) => line.trimEnd()), rulesLines);
    const rows = await page.locator('#rules-table tbody tr').evaluateAll((trs) =>
      trs.map((tr) => [...tr.cells].map((cell) => cell.textContent)));
    assert.deepEqual(rows, levels.map(({ name, interval, gain }) => [name, String(interval), String(gain)]));

    await game.runFor(levels[0].interval);
    assert.equal(await game.score(), '10');
    await page.locator('#rules-close').click();
    assert.ok(!(await rules.isVisible()));
    await game.finish();
  });

  test('the later windows\' script held back: the game plays, and the rules asked for meanwhile open when it comes', async () => {
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    const game = await openGame(session, {
      prepare: (context) => context.route('**/windows.js', async (route) => {
        if (!route.request().serviceWorker()) await held; // the service worker keeping the site passes
        await route.continue();
      }),
    });
    const { page } = game;
    await game.passSplash();
    await game.go();
    await page.locator('#Label5').click();
    await game.runFor(levels[0].interval);
    assert.equal(await game.score(), '10', 'the game goes on while the script is held back');
    assert.ok(!(await page.locator('#rules').isVisible()));
    release();
    await page.locator('#rules').waitFor();
    assert.equal(await page.locator('#rules-heading').textContent(), 'Règle du jeu Doublonix');
    await game.finish();
  });

  test('closing the window shows the farewell, whose link opens the board game site; closing it starts afresh', async () => {
    const game = await openGame(session);
    await game.passSplash();
    const { page, context } = game;
    await context.route(`${new URL(boardGameUrl).origin}/**`, (route) =>
      route.fulfill({ contentType: 'text/html', body: '<title>Velmoria</title>' }));
    await game.go();
    await page.locator('#Label3').click();
    await page.locator('#Label6').click();
    await game.runFor(levels[1].interval);
    assert.notEqual(await game.score(), '0');

    await page.getByRole('button', { name: 'Fermer' }).click();
    assert.ok(await page.locator('#farewell').isVisible());
    assert.ok(!(await page.locator('#panel').isVisible()));
    const link = page.locator('#farewell-link');
    assert.equal(await link.getAttribute('href'), boardGameUrl);
    assert.equal(await link.getAttribute('target'), '_blank');
    assert.equal(await link.getAttribute('title'), 'Cliquez pour visiter le site officiel du jeu de société Velmoria');
    assert.deepEqual(game.foreignRequests(), [], 'nothing asked of the board game site before the click');

    const opened = context.waitForEvent('page');
    await link.click();
    const popup = await opened;
    await popup.waitForLoadState();
    assert.equal(popup.url(), boardGameUrl);
    await popup.close();

    await page.locator('#farewell-close').click();
    assert.ok(!(await page.locator('#farewell').isVisible()));
    await game.passSplash();
    assert.ok(await page.locator('#panel').isVisible());
    assert.equal(await game.text('Label3'), 'Débutant');
    assert.equal(await game.text('Label6'), 'Grande');
    assert.equal(await game.score(), '');
    assert.deepEqual(await game.cells(), Array(100).fill(emptyCell));
    // Nothing of the last game goes on: no tick comes.
    await game.runFor(5 * levels[0].interval);
    assert.equal(await game.score(), '');
    await game.finish({ foreign: [boardGameUrl] });
  });
});
