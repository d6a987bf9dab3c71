// The page's first frame, which the build writes from the design: what a player sees before the scripts
// have come, and without them at all, and that the scripts bring those same elements to life.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  emptyCell, engine, openGame, phone, phoneLandscape, siteUrl, startBrowser, withoutInstalledFaces,
} from './browser.mjs';

const viewport = { width: 1280, height: 800 };
const windowColour = 'c7b5dd';
const panelColour = '9674c0';
const boardFrameColour = 'e8e8e8';

/** The window design that the build wrote into the page, read as the page's data. */
function designOf(page) {
  return page.locator('#design').evaluate((data) => JSON.parse(data.textContent));
}

/**
 * The colours, 'rrggbb', at `points` ([x, y] in the viewport) of a screenshot, read in a page of its own:
 * the page under test may not run scripts.
 */
async function coloursAt(browser, png, points) {
  const reader = await browser.newPage();
  const colours = await reader.evaluate(async ({ base64, points }) => {
    const bytes = Uint8Array.from(atob(base64), (character) => character.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }), { colorSpaceConversion: 'none' });
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const drawing = canvas.getContext('2d');
    drawing.drawImage(bitmap, 0, 0);
    return points.map(([x, y]) => [...drawing.getImageData(x, y, 1, 1).data.slice(0, 3)]
      .map((channel) => channel.toString(16).padStart(2, '0')).join(''));
  }, { base64: png.toString('base64'), points });
  await reader.close();
  return colours;
}

/**
 * Runs in the page, before its scripts: at the end of parsing, before any module runs, notes which
 * elements the panel holds and whether it takes clicks.
 */
function noteFirstFrame() {
  document.addEventListener('readystatechange', () => {
    if (document.readyState !== 'interactive') return;
    const panel = document.getElementById('panel');
    window.firstFrame = { elements: new Set(panel.querySelectorAll('*')), inert: panel.inert };
  });
}

/**
 * Runs in the page, before its scripts: notes every layout shift the browser reports, with the ids of the
 * elements that moved.
 */
function noteLayoutShifts() {
  window.layoutShifts = [];
  new PerformanceObserver((list) => {
    for (const shift of list.getEntries()) {
      const moved = shift.sources.map((source) => source.node?.id ?? '?');
      window.layoutShifts.push({ value: shift.value, moved });
    }
  }).observe({ type: 'layout-shift', buffered: true });
}

/**
 * Runs in the page, before its scripts: `window.askedBeforePlay()`, the files of the site, among those that
 * have come, that the page asked for before it was playable, by their paths in the site. The icons and the
 * manifest that the head names are left out: the browser asks for those of its own accord, when it likes.
 */
function noteAskedBeforePlay() {
  let playableAt = Infinity;
  new MutationObserver(() => {
    if (document.documentElement.dataset.game === 'playable') playableAt = Math.min(playableAt, performance.now());
  }).observe(document, { attributes: true, attributeFilter: ['data-game'], subtree: true });
  window.askedBeforePlay = () => {
    const browsers = new Set([...document.querySelectorAll('link[rel~="icon"], link[rel="apple-touch-icon"], ' +
      'link[rel="manifest"]')].map((link) => link.href));
    return performance.getEntriesByType('resource')
      .filter((entry) => entry.startTime < playableAt && !browsers.has(entry.name))
      .map((entry) => new URL(entry.name).pathname.slice(new URL('.', location.href).pathname.length));
  };
}

/** Resolves in the page once two more frames have been made and their reports have had a task to come. */
function framesMade() {
  return new Promise((made) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(made))));
}

// Playwright's driver of Firefox runs a page's scripts whatever the context says.
const scriptsTurnOff = engine === 'chromium';

describe('the first frame', { skip: !scriptsTurnOff && 'the browser\'s driver cannot turn scripts off' }, () => {
  let session;
  let scriptless; // a page with scripts off, as loaded
  let troubles;
  before(async () => {
    session = await startBrowser();
    const context = await session.browser.newContext({ viewport, javaScriptEnabled: false });
    scriptless = await context.newPage();
    troubles = [];
    scriptless.on('console', (message) => message.type() === 'error' && troubles.push(message.text()));
    await scriptless.goto(session.url);
  });
  after(async () => { await session?.close(); });

  test('without scripts, the panel shows as the design draws it and says why nothing plays', async () => {
    const page = scriptless;
    const design = await designOf(page);
    const [panelWidth, panelHeight] = design.panel.size;
    const panel = await page.locator('#panel').boundingBox();
    assert.deepEqual(panel, {
      x: Math.floor((viewport.width - panelWidth) / 2), y: Math.floor((viewport.height - panelHeight) / 2),
      width: panelWidth, height: panelHeight,
    });

    const zerosName = design.labels.find((label) => label.role === 'zeros').name;
    const zeros = await page.locator(`#${zerosName}`).boundingBox();
    for (const label of design.labels) {
      const element = page.locator(`#${label.name}`);
      assert.equal(await element.textContent(), label.text, label.name);
      const box = await element.boundingBox();
      // The score, empty, already stands on its zeros' right edge, to the whole pixel, where play stands it.
      const place = label.role === 'score'
        ? [zeros.x + Math.round(zeros.width) - label.rect[2] - panel.x, label.rect[1]]
        : label.rect.slice(0, 2);
      assert.deepEqual([box.x - panel.x, box.y - panel.y], place, `${label.name} at its place`);
      if (!label.autoSize) assert.deepEqual([box.width, box.height], label.rect.slice(2), `${label.name}'s size`);
    }
    const frame = await page.locator(`#${design.board.frame.name}`).boundingBox();
    assert.deepEqual([frame.x - panel.x, frame.y - panel.y, frame.width, frame.height], design.board.frame.rect);
    const board = await page.locator('#board').boundingBox();
    assert.deepEqual([board.width, board.height], [design.board.side, design.board.side]);
    // The title picture stands in the markup, drawn with the page: its ground shows inside its box.
    const title = await page.locator('#title svg').boundingBox();
    const titleGround = (await page.locator('#title svg rect').getAttribute('fill')).slice(1).toLowerCase();

    const cell = design.board.sizes[0].cell;
    const cellCentres = Array.from({ length: 100 }, (_, i) => [
      Math.floor(board.x + cell * (i % 10) + cell / 2), Math.floor(board.y + cell * Math.floor(i / 10) + cell / 2),
    ]);
    const [outside, insidePanel, insideFrame, insideTitle, ...cells] = await coloursAt(session.browser,
      await page.screenshot(), [
        [panel.x - 20, panel.y - 20], [panel.x + 3, panel.y + panel.height - 3], [frame.x + 3, frame.y + 3],
        [title.x + 3, title.y + 3], ...cellCentres,
      ]);
    assert.deepEqual({ outside, insidePanel, insideFrame, insideTitle }, {
      outside: windowColour, insidePanel: panelColour, insideFrame: boardFrameColour, insideTitle: titleGround,
    });
    assert.deepEqual(cells, Array(100).fill(emptyCell));

    const needsScript = page.locator('#needs-script');
    assert.ok(await needsScript.isVisible(), 'the line that says why nothing plays');
    assert.equal(await needsScript.textContent(), 'Doublonix a besoin de JavaScript pour jouer.');
    assert.deepEqual(troubles, [], 'console errors');
  });

  test('without scripts, the head names the game to a search engine and to a shared link\'s preview', async () => {
    // A preview is made from the page's markup alone, away from the page: its picture and address must be
    // absolute, on the game's own site.
    const tags = await scriptless.evaluate(() => Object.fromEntries([...document.head.querySelectorAll('meta')]
      .filter((meta) => meta.name || meta.getAttribute('property'))
      .map((meta) => [meta.name || meta.getAttribute('property'), meta.content])));
    const picture = tags['og:image'];
    assert.ok(picture.startsWith(siteUrl) && new URL(picture).href === picture, `${picture}: an address on ${siteUrl}`);
    assert.ok(tags.description.length > 0, 'a description');
    assert.deepEqual({
      'og:title': tags['og:title'], 'og:description': tags['og:description'], 'og:url': tags['og:url'],
      'twitter:card': tags['twitter:card'], 'twitter:title': tags['twitter:title'],
      'twitter:description': tags['twitter:description'], 'twitter:image': tags['twitter:image'],
    }, {
      'og:title': 'Doublonix', 'og:description': tags.description, 'og:url': siteUrl,
      'twitter:card': 'summary_large_image', 'twitter:title': 'Doublonix', 'twitter:description': tags.description,
      'twitter:image': picture,
    });
  });

  // The scripts lay the panel out for the screen once the module has come: the style sheet has laid the
  // first frame out just so, and nothing moves.
  const screens = { desktop: { viewport }, phone, 'phone turned': phoneLandscape };
  for (const [name, screen] of Object.entries(screens)) {
    test(`on a ${name}'s screen, nothing moves from the first frame to play`, async () => {
      const game = await openGame(session, {
        ...screen, fakeClock: false, prepare: (context) => context.addInitScript(noteLayoutShifts),
      });
      await game.page.evaluate(framesMade);
      assert.deepEqual(await game.page.evaluate(() => window.layoutShifts), [], `${name}`);
      await game.finish();
    });
  }

  // What play waits for is the page and the game's module: all else, the faces (on a system that has not
  // installed them), the journal's module, the later windows and their pictures, comes once the game is
  // playable.
  for (const [name, screen] of Object.entries({ desktop: { viewport }, phone })) {
    test(`on a ${name}'s screen, the page asks for nothing but the game's module until it is playable`, async () => {
      const game = await openGame(session, {
        ...screen,
        fakeClock: false,
        prepare: async (context) => {
          await withoutInstalledFaces(context);
          await context.addInitScript(noteAskedBeforePlay);
        },
      });
      const { page } = game;
      // The last of what the page asks for once it is playable.
      await page.waitForFunction(() => {
        const photo = document.getElementById('farewell-photo');
        return photo.complete && photo.naturalWidth > 0;
      });
      await page.evaluate(() => document.fonts.ready);
      assert.deepEqual(await page.evaluate(() => window.askedBeforePlay()), ['doublonix.wasm'], name);
      await game.finish();
    });
  }

  test('the scripts bring the first frame\'s own elements to life, and paint the board as it stood', async () => {
    const game = await openGame(session, { prepare: (context) => context.addInitScript(noteFirstFrame) });
    const { page } = game;
    await game.passSplash();

    const panel = await page.evaluate(() => {
      const ids = [...document.querySelectorAll('[id]')].map((element) => element.id);
      const elements = [...document.getElementById('panel').querySelectorAll('*')];
      return {
        inertAtFirst: window.firstFrame.inert,
        inert: document.getElementById('panel').inert,
        repeatedIds: ids.filter((id, index) => ids.indexOf(id) !== index),
        made: elements.filter((element) => !window.firstFrame.elements.has(element)).map((element) => element.outerHTML),
        scores: document.querySelectorAll('#Label8').length,
      };
    });
    assert.deepEqual(panel, { inertAtFirst: true, inert: false, repeatedIds: [], made: [], scores: 1 });
    assert.equal(await page.locator('#Label9').getAttribute('role'), 'button');

    // The bare board in its frame, pixel for pixel as the page's markup and style sheet showed it.
    const frame = (await designOf(page)).board.frame.name;
    const live = await page.locator(`#${frame}`).screenshot();
    assert.ok(live.equals(await scriptless.locator(`#${frame}`).screenshot()), 'the bare board as it first stood');
    await game.finish();
  });
});
