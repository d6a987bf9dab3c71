// The game with no network: after one visit its service worker holds the whole site, and the page loads
// and plays from it alone.
import assert from 'node:assert/strict';
import { readdir, readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { levels, openGame, siteFolder, startBrowser } from './browser.mjs';

/** Every file under `folder`, as paths relative to it with '/' between parts. */
async function filesUnder(folder, prefix = '') {
  const found = [];
  for (const entry of await readdir(join(folder, prefix), { withFileTypes: true })) {
    const path = prefix + entry.name;
    if (entry.isDirectory()) found.push(...(await filesUnder(folder, `${path}/`)));
    else found.push(path);
  }
  return found;
}

/** The files the service worker is built to keep, as its FILES list names them. */
async function workerFiles() {
  const source = await readFile(join(siteFolder, 'sw.js'), 'utf8');
  const list = source.match(/const FILES = \[([^\]]*)\]/);
  assert.ok(list, 'sw.js has no FILES list');
  return [...list[1].matchAll(/'([^']+)'/g)].map((match) => match[1]);
}

describe('the game offline', () => {
  let session;
  const served = [];
  before(async () => {
    session = await startBrowser();
    session.server.on('request', (request) => served.push(request.url));
  });
  after(async () => { await session?.close(); });

  /** A first visit, then the page under its service worker's control. */
  async function visitedGame() {
    const game = await openGame(session);
    const controlled = () => game.page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      return navigator.serviceWorker.controller !== null;
    });
    if (!(await controlled())) await game.reload();
    assert.ok(await controlled(), 'no service worker controls the page');
    return game;
  }

  test('the service worker is built to keep every file of the site', async () => {
    const files = (await filesUnder(siteFolder)).filter((file) => file !== 'sw.js').map((file) => `./${file}`);
    assert.deepEqual((await workerFiles()).sort(), ['./', ...files].sort());
  });

  test('after a first visit its cache holds every file it lists', async () => {
    const game = await visitedGame();
    const cached = await game.page.evaluate(async () => {
      const urls = [];
      for (const name of await caches.keys()) {
        if (!name.startsWith('doublonix-')) continue;
        for (const request of await (await caches.open(name)).keys()) urls.push(request.url);
      }
      return urls;
    });
    const expected = (await workerFiles()).map((file) => new URL(file, session.url).href);
    assert.deepEqual(cached.sort(), expected.sort());
    await game.finish();
  });

  test('after a first visit the game loads and plays with no network', async () => {
    const game = await visitedGame();
    await game.context.setOffline(true);
    const servedBefore = served.length;
    await game.reload();
    await game.passSplash();
    await game.go();
    await game.runFor(levels[0].interval);
    assert.equal(await game.score(), String(levels[0].gain));
    // The browser may look for a new service worker on its own; the page's files must not be asked for.
    const asked = served.slice(servedBefore).filter((url) => url !== '/sw.js');
    assert.deepEqual(asked, [], 'the server was asked for files while offline');
    await game.finish();
  });
});
