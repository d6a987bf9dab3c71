// The game with no network: after one visit its service worker holds the whole site, and the page loads
// and plays from it alone; a new build takes over whole, at a load, and a half-uploaded one never.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { appendFile, cp, mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { serve } from '../../web/serve.mjs';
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

/** The files the service worker is built to keep, as its FILES list names them with their digests. */
const sealedEntry = /\['([^']+)', '([0-9a-f]{64})'\]/g;
async function workerFiles(folder = siteFolder) {
  const source = await readFile(join(folder, 'sw.js'), 'utf8');
  return [...source.matchAll(sealedEntry)].map((match) => match[1]);
}

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

/**
 * Seals the site in `folder` again as build `version`, its `file` named with `digest` (by default that of
 * its bytes as they stand), as the build's seal would.
 */
async function reseal(folder, version, file, digest) {
  const worker = join(folder, 'sw.js');
  const source = await readFile(worker, 'utf8');
  const sealed = source
    .replace(/const VERSION = '[^']*'/, `const VERSION = '${version}'`)
    .replace(new RegExp(`\\['\\./${file}', '[0-9a-f]{64}'\\]`), `['./${file}', '${digest ?? sha256(await readFile(join(folder, file)))}']`);
  assert.notEqual(sealed, source);
  await writeFile(worker, sealed);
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

  test('the service worker is built to keep every file of the site, each by its digest', async () => {
    const files = (await filesUnder(siteFolder)).filter((file) => file !== 'sw.js').map((file) => `./${file}`);
    assert.deepEqual((await workerFiles()).sort(), ['./', ...files].sort());
    const source = await readFile(join(siteFolder, 'sw.js'), 'utf8');
    for (const [, file, digest] of source.matchAll(sealedEntry)) {
      const bytes = await readFile(join(siteFolder, file === './' ? 'index.html' : file));
      assert.equal(digest, sha256(bytes), file);
    }
  });

  test('a new build served under an open page takes over whole at its next load; a half-uploaded one never', async () => {
    const folder = await mkdtemp(join(tmpdir(), 'doublonix-site-'));
    await cp(siteFolder, folder, { recursive: true });
    const server = await serve(folder);
    try {
      const game = await openGame({ browser: session.browser, url: server.url }, { fakeClock: false });
      const { page } = game;
      const controlled = () => page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        return navigator.serviceWorker.controller !== null;
      });
      if (!(await controlled())) await game.reload();
      assert.ok(await controlled());
      const boardScript = () => page.evaluate(() => fetch('./board.js').then((response) => response.text()));
      const buildsKept = () => page.evaluate(async () => {
        const names = await caches.keys();
        return names.filter((name) => name.startsWith('doublonix-'));
      });
      const checkForUpdate = () => page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update().catch(() => {});
        while (registration.installing) await new Promise((settled) => setTimeout(settled, 50));
        return registration.waiting !== null;
      });
      const firstBuild = await buildsKept();
      // The page holds every file it shows from its start, the farewell's photo too: one left open when a
      // new build takes over asks nothing of it.
      await page.waitForFunction(() => {
        const photo = document.getElementById('farewell-photo');
        return photo.complete && photo.naturalWidth > 0;
      });
      await page.locator('#Label9').click();

      // Build B is served while a game runs: it waits, and the page goes on with build A's files.
      await appendFile(join(folder, 'board.js'), '\n// build B\n');
      await reseal(folder, 'b0000000000000b', 'board.js');
      assert.ok(await checkForUpdate(), 'build B waits');
      assert.ok(!(await boardScript()).includes('build B'), 'a file of build B reached the open page');
      // The game goes on: its clock still ticks, however long the check took.
      const score = await game.score();
      await page.waitForFunction((shown) => document.getElementById('Label8').textContent !== shown, score,
        { timeout: 5000 });

      // At the page's next load it is build B's, whole, and build A's cache is gone.
      await game.reload();
      assert.ok((await boardScript()).includes('build B'));
      assert.ok(await page.evaluate(() => document.querySelector('script[src="main.js"]') !== null), 'a whole page');
      assert.deepEqual(await buildsKept(), ['doublonix-b0000000000000b']);
      assert.notDeepEqual(firstBuild, await buildsKept());

      // Build C's seal comes before its files: its worker finds a file that is not C's, and keeps nothing.
      await reseal(folder, 'c0000000000000c', 'board.js', sha256('build C'));
      assert.ok(!(await checkForUpdate()), 'a half-uploaded build waits to take over');
      assert.deepEqual(await buildsKept(), ['doublonix-b0000000000000b']);
      await game.finish();
    } finally {
      await new Promise((closed) => server.close(closed));
      await rm(folder, { recursive: true, force: true });
    }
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
