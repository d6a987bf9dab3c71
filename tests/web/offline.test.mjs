// The game with no network: after one visit its service worker holds the whole site, and the page loads
// and plays from it alone; a new build takes over whole, at a load, and a half-uploaded one never. Two
// builds under two folders of one origin keep each their own files, and hosts that redirect index.html to
// its folder, or serve no index.html, serve a site that installs all the same.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { cp, mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { brotliCompressSync, gzipSync } from 'node:zlib';
import { serve, siteHandler } from '../../web/serve.mjs';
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

/** Every file of the site, but its compressed copies, which are the same files to a browser. */
async function siteFiles(folder) {
  return (await filesUnder(folder)).filter((file) => !/\.(br|gz)$/.test(file));
}

/** The files the service worker is built to keep, as its FILES list names them with their digests. */
const sealedEntry = /\['([^']+)', '([0-9a-f]{64})'\]/g;
async function workerFiles(folder = siteFolder) {
  const source = await readFile(join(folder, 'sw.js'), 'utf8');
  return [...source.matchAll(sealedEntry)].map((match) => match[1]);
}

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

/** Writes the site's `file` anew, with its compressed copies, as a build would. */
async function rewrite(folder, file, content) {
  const bytes = Buffer.from(content);
  await writeFile(join(folder, file), bytes);
  await writeFile(join(folder, `${file}.br`), brotliCompressSync(bytes));
  await writeFile(join(folder, `${file}.gz`), gzipSync(bytes));
}

/** Adds `text` to the end of the site's `file`. */
async function append(folder, file, text) {
  await rewrite(folder, file, Buffer.concat([await readFile(join(folder, file)), Buffer.from(text)]));
}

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
  await rewrite(folder, 'sw.js', sealed);
}

/**
 * Brings the game's page under the control of its own folder's service worker: the first visit installs
 * it, and the page's next load is under it. A worker that cannot install is never ready: it is given ten
 * seconds.
 */
async function underItsWorker(game) {
  const folder = new URL('./', game.page.url()).href;
  const scope = () => game.page.evaluate(async () => {
    await Promise.race([navigator.serviceWorker.ready, new Promise((late) => setTimeout(late, 10_000))]);
    const registration = await navigator.serviceWorker.getRegistration();
    return navigator.serviceWorker.controller && registration.scope;
  });
  if ((await scope()) !== folder) await game.reload();
  assert.equal(await scope(), folder, `no service worker of ${folder} controls the page`);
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
    await underItsWorker(game);
    return game;
  }

  test('the service worker is built to keep every file of the site, each by its digest', async () => {
    // The page is kept by its folder's address, which every host serves, and not by its file's name.
    const files = (await siteFiles(siteFolder)).filter((file) => !['sw.js', 'index.html'].includes(file))
      .map((file) => `./${file}`);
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
      await underItsWorker(game);
      const script = () => page.evaluate(() => fetch('./windows.js').then((response) => response.text()));
      const buildsKept = () => page.evaluate(() => caches.keys());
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
      await append(folder, 'windows.js', '\n// build B\n');
      await reseal(folder, 'b0000000000000b', 'windows.js');
      assert.ok(await checkForUpdate(), 'build B waits');
      assert.ok(!(await script()).includes('build B'), 'a file of build B reached the open page');
      // The game goes on: its clock still ticks, however long the check took.
      const score = await game.score();
      await page.waitForFunction((shown) => document.getElementById('Label8').textContent !== shown, score,
        { timeout: 5000 });

      // At the page's next load it is build B's, whole, and build A's cache is gone.
      await game.reload();
      assert.ok((await script()).includes('build B'));
      const playScript = () => document.querySelector('script[type="module"]:not([src])') !== null;
      assert.ok(await page.evaluate(playScript), 'a whole page');
      assert.deepEqual(await buildsKept(), [`doublonix ${server.url} b0000000000000b`]);
      assert.notDeepEqual(firstBuild, await buildsKept());

      // Build C's seal comes before its files: its worker finds a file that is not C's, and keeps nothing.
      await reseal(folder, 'c0000000000000c', 'windows.js', sha256('build C'));
      assert.ok(!(await checkForUpdate()), 'a half-uploaded build waits to take over');
      assert.deepEqual(await buildsKept(), [`doublonix ${server.url} b0000000000000b`]);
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
        if (!name.startsWith('doublonix ')) continue;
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

/**
 * Serves `root` as a static host would, but for the requests that `quirk(path, response)` answers itself
 * (it returns true then).
 */
async function host(root, quirk = () => false) {
  const files = siteHandler(root);
  const server = createServer((request, response) => {
    if (!quirk(new URL(request.url, 'http://host').pathname, response)) files(request, response);
  });
  await new Promise((listening) => server.listen(0, '127.0.0.1', listening));
  server.url = `http://127.0.0.1:${server.address().port}/`;
  return server;
}

describe('the game offline on other hosts', () => {
  let session;
  let root;
  before(async () => {
    session = await startBrowser();
    root = await mkdtemp(join(tmpdir(), 'doublonix-hosts-'));
  });
  after(async () => {
    await session?.close();
    await rm(root, { recursive: true, force: true });
  });

  /** The page at `url` in the game's tab, playable, and under the control of its folder's service worker. */
  async function visit(game, url) {
    await game.page.goto(url);
    await game.untilPlayable();
    await underItsWorker(game);
  }

  /** The page at `url`, loaded with no network, plays: its first tick comes after "GO !". */
  async function playsOffline(game, url) {
    await game.page.goto(url);
    await game.untilPlayable();
    await game.page.locator('#Label9').click();
    await game.page.waitForFunction((gain) => document.getElementById('Label8').textContent === gain,
      String(levels[0].gain), { timeout: 5000 });
    return game.page.evaluate(() => fetch('./windows.js').then((response) => response.text()));
  }

  test('two builds under two folders of one origin each keep their own, and play offline', async () => {
    const release = join(root, 'doublonix');
    const beta = join(release, 'beta');
    await cp(siteFolder, release, { recursive: true });
    await cp(siteFolder, beta, { recursive: true });
    await append(beta, 'windows.js', '\n// beta\n');
    await reseal(beta, 'beta00000000000b', 'windows.js');
    const server = await host(root);
    try {
      const releaseUrl = `${server.url}doublonix/`;
      const betaUrl = `${server.url}doublonix/beta/`;
      const game = await openGame(session, { fakeClock: false, url: betaUrl });
      await visit(game, betaUrl);
      // Caches that builds kept before caches were named after their scope: the release folder's, which it
      // takes back when it installs, and another folder's, which it leaves alone.
      const legacy = (name, folder) => game.page.evaluate(async ([name, page]) => {
        await (await caches.open(name)).put(page, new Response('legacy'));
      }, [name, `${server.url}${folder}index.html`]);
      await legacy('doublonix-0123456789abcdef', 'doublonix/');
      await legacy('doublonix-fedcba9876543210', 'autre/');
      await visit(game, releaseUrl);
      const kept = (await game.page.evaluate(() => caches.keys())).sort();
      assert.deepEqual(kept.map((name) => name.split(' ').slice(0, 2).join(' ')),
        ['doublonix ' + releaseUrl, 'doublonix ' + betaUrl, 'doublonix-fedcba9876543210'].sort());

      await game.context.setOffline(true);
      assert.ok((await playsOffline(game, betaUrl)).includes('// beta'));
      assert.ok(!(await playsOffline(game, releaseUrl)).includes('// beta'));
      assert.ok((await playsOffline(game, betaUrl)).includes('// beta'));
      await game.finish();
    } finally {
      await new Promise((closed) => server.close(closed));
    }
  });

  const quirks = [
    {
      host: 'redirects index.html to its folder',
      quirk: (path, response) => {
        if (!path.endsWith('/index.html')) return false;
        response.writeHead(301, { Location: path.slice(0, -'index.html'.length) }).end();
        return true;
      },
    },
    {
      host: 'serves a folder\'s page only at the folder\'s address',
      quirk: (path, response) => {
        if (!path.endsWith('/index.html')) return false;
        response.writeHead(404).end();
        return true;
      },
    },
  ];
  for (const [index, { host: kind, quirk }] of quirks.entries()) {
    test(`a host that ${kind}: the site installs under a folder, and its page plays offline by either address`, async () => {
      const folder = join(root, `jeux-${index}`, 'doublonix');
      await cp(siteFolder, folder, { recursive: true });
      const server = await host(root, quirk);
      try {
        const url = `${server.url}${relative(root, folder)}/`;
        const game = await openGame(session, { fakeClock: false, url });
        await visit(game, url);
        // Online, a link to the page's file leads to the page, whatever the host makes of it.
        await game.page.goto(`${url}index.html`);
        await game.untilPlayable();
        await game.context.setOffline(true);
        await playsOffline(game, url);
        await playsOffline(game, `${url}index.html`);
        await game.finish();
      } finally {
        await new Promise((closed) => server.close(closed));
      }
    });
  }
});
