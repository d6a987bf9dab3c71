// `make bench-web`: what the page weighs, how soon it first paints and how soon its board shows against a
// page of one canvas, on a desktop and on a slow phone over a poor mobile link, how fast the engine's
// slowest step runs in WebAssembly against the native benchmark, how evenly the page's clock ticks at
// "Chevronné", how long the page's tasks last while it checks and plays the worst codes a record may hold
// on the slow phone, what a tick and a click cost the slow phone's main thread, in headless Chromium (with a
// phone's fonts for the phones, without the bundled faces), and Lighthouse's scores on its mobile and desktop
// presets, with the layout shift.
// Usage: node bench/web_bench.mjs [--only=PART,...] [RUNS] [SITE]   (from the project's folder, after `make web`
// and `make build`). PART is weight, desktop, phone, spawn, rhythm, codes, input or lighthouse; SITE,
// build/web by default, lets an earlier build's site be measured beside this one's.
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from '../web/serve.mjs';

const root = new URL('..', import.meta.url).pathname;
const options = process.argv.slice(2).filter((argument) => argument.startsWith('--'));
const [runsArgument, siteArgument] = process.argv.slice(2).filter((argument) => !argument.startsWith('--'));
const runs = Math.max(7, Number(runsArgument ?? 10));
const site = siteArgument ?? join(root, 'build/web');
const only = options.find((option) => option.startsWith('--only='))?.slice('--only='.length).split(',');
const measured = (part) => !only || only.includes(part);
// The module's goal: what link-time optimisation, wasm-opt and the modules' own heap and copies make of it
// with the spawn step still compiled for speed (57.5 KiB), with room for a few more exports.
const goals = {
  totalCompressed: 300 * 1024, module: 64 * 1024, contentfulPaintRatio: 1.2, boardShownRatio: 1.3, spawnRatio: 2,
  periodError: 1, slowPhoneContentfulPaintRatio: 1.1, slowPhonePlayableRatio: 1.5, longestTaskMs: 50,
  lighthousePerformance: 0.95, layoutShift: 0.01,
};
const tickIntervals = 100;

// A phone on a poor mobile link, as Lighthouse's mobile preset has it: its round trip and throughputs, its
// CPU four times slower than this machine's, its screen.
const slowPhone = {
  network: { offline: false, latency: 150, downloadThroughput: 1600 * 1000 / 8, uploadThroughput: 750 * 1000 / 8 },
  cpuSlowdown: 4,
  context: { viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
};

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

function filesOf(folder) {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? filesOf(join(folder, entry.name)) : [join(folder, entry.name)]);
}

/** Each file as a browser that accepts Brotli gets it: its Brotli copy where the build wrote one. */
function weigh() {
  console.log('The site, as served to a browser that accepts Brotli:');
  let raw = 0;
  let served = 0;
  for (const file of filesOf(site).filter((name) => !/\.(br|gz)$/.test(name)).sort()) {
    const size = statSync(file).size;
    const sent = existsSync(`${file}.br`) ? statSync(`${file}.br`).size : size;
    raw += size;
    served += sent;
    console.log(`  ${relative(site, file).padEnd(24)} ${String(size).padStart(8)} B  ${String(sent).padStart(7)} B`);
  }
  const module = statSync(join(site, 'doublonix.wasm')).size;
  console.log(`  total: ${kib(raw)}, served ${kib(served)} (goal at most ${kib(goals.totalCompressed)})`);
  console.log(`  doublonix.wasm: ${kib(module)} (goal at most ${kib(goals.module)})`);
  return served <= goals.totalCompressed && module <= goals.module;
}

/**
 * The fonts of a phone's browser, which has none of the bundled faces installed, nor a face of their
 * metrics, as a desktop has (Arial, or the faces themselves): fontconfig is told to leave out those of this
 * machine. Answers the browser's environment, and the folder to remove at the end.
 */
function withoutTheBundledFaces() {
  const folder = mkdtempSync(join(tmpdir(), 'doublonix-fonts-'));
  const config = join(folder, 'fonts.conf');
  writeFileSync(config, `<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <selectfont><rejectfont><glob>*/Liberation*</glob><glob>*/NimbusSans*</glob></rejectfont></selectfont>
</fontconfig>
`);
  return { env: { ...process.env, FONTCONFIG_FILE: config }, folder };
}
const phonesFonts = withoutTheBundledFaces();

const launchOptions = {
  executablePath: process.env.DOUBLONIX_CHROMIUM ?? '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--no-first-run', '--disable-sync', '--disable-dev-shm-usage'],
};

/**
 * Put into every timed page before its own scripts: marks `playable` as the page says it, and offers
 * `benchEntries(names)`, which resolves once the page has an entry (a paint or a mark) of each name, to their
 * start times.
 */
function timedPageHooks() {
  new MutationObserver(() => {
    if (document.documentElement.dataset.game === 'playable' && !performance.getEntriesByName('playable').length) {
      performance.mark('playable');
    }
  }).observe(document, { attributes: true, attributeFilter: ['data-game'], subtree: true });
  const waiting = new Set();
  const settle = () => {
    for (const wait of waiting) {
      const entries = wait.names.map((name) => performance.getEntriesByName(name)[0]);
      if (entries.includes(undefined)) continue;
      waiting.delete(wait);
      wait.resolve(entries.map((entry) => entry.startTime));
    }
  };
  new PerformanceObserver(settle).observe({ entryTypes: ['mark', 'paint'] });
  window.benchEntries = (names) => new Promise((resolve) => {
    waiting.add({ names, resolve });
    settle();
  });
}

/**
 * Opens `url` in a fresh context (no cache, no service worker) and answers the start times of the entries
 * `names` once the page has them all. `prepare(devtools)` sets the page up before it is opened, and may
 * answer a function whose answer, taken at that moment, is added to the times. The wait is the protocol's,
 * not Playwright's: Playwright would put its own script into the page, and poll it at every frame, on the
 * page's main thread while the start is being timed.
 */
async function timedStart(browser, url, contextOptions, names, prepare = async () => () => ({})) {
  const context = await browser.newContext({ ...contextOptions, serviceWorkers: 'block' });
  await context.addInitScript(timedPageHooks);
  const page = await context.newPage();
  const devtools = await context.newCDPSession(page);
  const takeMore = await prepare(devtools);
  await page.goto(url);
  let timer;
  const expression = `benchEntries(${JSON.stringify(names)})`;
  const { result, exceptionDetails } = await Promise.race([
    devtools.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true }),
    new Promise((_, fail) => {
      timer = setTimeout(() => fail(new Error(`${url}: no ${names.join(', ')} within a minute`)), 60_000);
    }),
  ]).finally(() => clearTimeout(timer));
  const more = takeMore();
  if (exceptionDetails) throw new Error(`${url}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
  await context.close();
  return { ...Object.fromEntries(names.map((name, index) => [name, result.value[index]])), ...more };
}

/**
 * Milliseconds from navigation to the page's first contentful paint, as the browser times it, and to the
 * board's first showing, as the page marks it.
 */
async function startTimes(browser, url) {
  const times = await timedStart(browser, url, { viewport: { width: 1280, height: 800 } },
    ['first-contentful-paint', 'board-shown']);
  return { contentfulPaint: times['first-contentful-paint'], boardShown: times['board-shown'] };
}

/**
 * `runs` timings of the game's page and of the one canvas's, taken in turn, so that whatever else the
 * machine does falls on both alike: {game, baseline}. The first start of all, which pays for warming
 * Chromium up, is left out.
 */
async function alternating(timeGame, timeBaseline) {
  const game = [];
  const baseline = [];
  await timeGame();
  for (let run = 0; run < runs; ++run) {
    baseline.push(await timeBaseline());
    game.push(await timeGame());
  }
  return { game, baseline };
}

async function firstPaint(browser, gameUrl, baselineUrl) {
  const { game, baseline } = await alternating(() => startTimes(browser, gameUrl),
    () => startTimes(browser, baselineUrl));
  const compare = (measure, title, goal) => {
    const gameMedian = median(game.map((times) => times[measure]));
    const baselineMedian = median(baseline.map((times) => times[measure]));
    const ratio = gameMedian / baselineMedian;
    console.log(`${title}, medians of ${runs} alternating runs: the game ${gameMedian.toFixed(1)} ms, ` +
      `one canvas ${baselineMedian.toFixed(1)} ms: ratio ${ratio.toFixed(2)} (goal at most ${goal})`);
    return ratio <= goal;
  };
  const contentful = compare('contentfulPaint', 'First contentful paint', goals.contentfulPaintRatio);
  const board = compare('boardShown', 'The board shown by the scripts (board-shown)', goals.boardShownRatio);
  return contentful && board;
}

/**
 * On the slow phone: milliseconds from navigation to the first contentful paint, as the browser times it,
 * and to the moment the page says it is playable (none for a page that never does), with the bytes that
 * the network moved until then, headers included.
 */
async function slowPhoneTimes(browser, url, { playable }) {
  const times = await timedStart(browser, url, slowPhone.context,
    ['first-contentful-paint', ...(playable ? ['playable'] : [])], async (devtools) => {
      let bytes = 0;
      devtools.on('Network.loadingFinished', ({ encodedDataLength }) => { bytes += encodedDataLength; });
      await devtools.send('Network.enable');
      await devtools.send('Network.emulateNetworkConditions', slowPhone.network);
      await devtools.send('Emulation.setCPUThrottlingRate', { rate: slowPhone.cpuSlowdown });
      return () => ({ bytes });
    });
  return { contentfulPaint: times['first-contentful-paint'], playable: times.playable, bytes: times.bytes };
}

async function slowPhoneStart(browser, gameUrl, baselineUrl) {
  const { game, baseline } = await alternating(() => slowPhoneTimes(browser, gameUrl, { playable: true }),
    () => slowPhoneTimes(browser, baselineUrl, { playable: false }));
  const { latency, downloadThroughput, uploadThroughput } = slowPhone.network;
  console.log(`On a slow phone (${latency} ms round trip, ${downloadThroughput * 8 / 1000} kbit/s down, ` +
    `${uploadThroughput * 8 / 1000} kbit/s up, CPU ${slowPhone.cpuSlowdown}× slower, 360 × 640 at 3×), ` +
    `medians of ${runs} alternating runs:`);
  const paint = median(game.map((times) => times.contentfulPaint));
  const baselinePaint = median(baseline.map((times) => times.contentfulPaint));
  const playable = median(game.map((times) => times.playable));
  const paintRatio = paint / baselinePaint;
  const playableRatio = playable / baselinePaint;
  console.log(`  first contentful paint: the game ${paint.toFixed(0)} ms, one canvas ${baselinePaint.toFixed(0)} ms: ` +
    `ratio ${paintRatio.toFixed(2)} (goal at most ${goals.slowPhoneContentfulPaintRatio})`);
  console.log(`  the game playable: ${playable.toFixed(0)} ms, ${playableRatio.toFixed(2)} times the one ` +
    `canvas's paint (goal at most ${goals.slowPhonePlayableRatio})`);
  console.log(`  bytes moved until then: the game ${median(game.map((times) => times.bytes))} B, ` +
    `one canvas ${median(baseline.map((times) => times.bytes))} B`);
  return paintRatio <= goals.slowPhoneContentfulPaintRatio && playableRatio <= goals.slowPhonePlayableRatio;
}

async function spawnStep(browser, baselineUrl) {
  const page = await browser.newPage();
  await page.goto(baselineUrl);
  const module = readFileSync(join(root, 'build/wasm/bench/doublonix-spawn-bench.wasm')).toString('base64');
  const microseconds = await page.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (character) => character.charCodeAt(0));
    const { instance } = await WebAssembly.instantiate(bytes, {});
    const { _initialize, prepare, spawnNothingFits } = instance.exports;
    _initialize();
    if (prepare() !== 1) throw new Error('the board did not pack as the native benchmark packs it');
    // One step a call: the engine tiers a function up to its optimising compiler between calls, never
    // within one, so a single long call would be timed in the baseline compiler's code.
    const steps = 200;
    const run = () => {
      let placed = 0;
      for (let step = 0; step < steps; ++step) placed += spawnNothingFits(1);
      if (placed !== 0) throw new Error('a piece was placed');
    };
    // A second of steps first, for the optimising compiler's work, done in the background, to be in use.
    for (const warmUpEnd = performance.now() + 1000; performance.now() < warmUpEnd;) run();
    const samples = [];
    for (let repetition = 0; repetition < 11; ++repetition) {
      const start = performance.now();
      run();
      samples.push(((performance.now() - start) * 1000) / steps);
    }
    return samples.sort((a, b) => a - b)[5];
  }, module);
  await page.close();

  const report = JSON.parse(execFileSync(join(root, 'build/bench/doublonix-bench'), ['--benchmark_filter=BM_SpawnNothingFits$',
    '--benchmark_repetitions=10', '--benchmark_format=json'], { encoding: 'utf8' }));
  const native = report.benchmarks.find((entry) => entry.aggregate_name === 'median').real_time / 1000;
  const ratio = microseconds / native;
  console.log(`Spawn step where nothing fits, medians: WebAssembly in Chromium ${microseconds.toFixed(1)} µs, ` +
    `native ${native.toFixed(1)} µs: ratio ${ratio.toFixed(2)} (goal at most ${goals.spawnRatio})`);
  return ratio <= goals.spawnRatio;
}

/**
 * The page's tick rhythm at its fastest level over `tickIntervals` intervals: games are started one after
 * another, as nobody clicks the repeats, and each tick is timed when the score shows it.
 */
async function tickRhythm(browser, url) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  await page.goto(url);
  const { levels } = await page.evaluate(() => JSON.parse(document.getElementById('design').textContent));
  const fastest = levels.at(-1);
  await page.waitForFunction((first) => document.getElementById('Label3').textContent === first, levels[0].name);
  for (let change = 1; change < levels.length; ++change) await page.click('#Label3');
  if ((await page.textContent('#Label3')) !== fastest.name) throw new Error('the level label did not reach the fastest level');
  await page.evaluate(() => {
    window.benchTicks = [];
    const score = document.getElementById('Label8');
    new MutationObserver(() => window.benchTicks.push([performance.now(), score.textContent]))
      .observe(score, { childList: true, characterData: true, subtree: true });
  });
  const periods = [];
  let latest = 0;
  while (periods.length < tickIntervals) {
    await page.evaluate(() => { window.benchTicks = []; });
    await page.click('#Label9');
    await page.waitForSelector('#box[open]', { timeout: 120_000 });
    const ticks = (await page.evaluate(() => window.benchTicks)).filter(([, caption]) => caption !== '0');
    for (let tick = 1; tick < ticks.length; ++tick) periods.push(ticks[tick][0] - ticks[tick - 1][0]);
    // How late the game's last tick came on the grid that its first tick set.
    if (ticks.length > 1) {
      const period = (ticks.at(-1)[0] - ticks[0][0]) / (ticks.length - 1);
      latest = Math.max(latest, ...ticks.map(([time], n) => Math.abs(time - (ticks[0][0] + n * period))));
    }
    await page.click('#box-ok');
  }
  await page.close();
  const mean = periods.reduce((sum, period) => sum + period, 0) / periods.length;
  console.log(`Tick rhythm at "${fastest.name}" over ${periods.length} intervals: mean period ${mean.toFixed(2)} ms, ` +
    `shortest ${Math.min(...periods).toFixed(1)} ms, longest ${Math.max(...periods).toFixed(1)} ms, ` +
    `furthest off its game's grid ${latest.toFixed(1)} ms (goal: mean within ${goals.periodError} ms of ${fastest.interval})`);
  return Math.abs(mean - fastest.interval) <= goals.periodError;
}

/**
 * The worst codes that a record may hold (build/bench/doublonix-worst-codes), each opened as a link on the
 * slow phone's CPU, checked, then played to its end with "Aller à la fin": the longest task the page ran from
 * the moment it was playable to the end box, as Chromium's long task observer reports them, and how long the
 * check and the rest took. Two tasks that are none of the session's work are kept out, as the page's tests
 * keep them out: the start of the browser's audio output at the first click (the page has no sound here),
 * and the parsing of the farewell's photo, which the page asks for once it is playable (it comes as a small
 * picture); on this phone each takes about 50 ms.
 */
async function worstCodes(browser, url) {
  const lines = execFileSync(join(root, 'build/bench/doublonix-worst-codes'), { encoding: 'utf8' }).trim().split('\n');
  console.log(`The worst codes, checked and played to their end on the slow phone's CPU (${slowPhone.cpuSlowdown}× slower):`);
  let within = true;
  for (const line of lines) {
    const [name, code] = line.split(' ');
    const context = await browser.newContext({ ...slowPhone.context, serviceWorkers: 'block' });
    await context.addInitScript(timedPageHooks);
    await context.route('**/farewell-photo.svg', (route) => route.fulfill({
      contentType: 'image/svg+xml', body: '<svg xmlns="http://www.w3.org/2000/svg" width="4" height="3"/>',
    }));
    await context.addInitScript(() => {
      window.AudioContext = undefined;
      window.benchLongTasks = [];
      new PerformanceObserver((list) => {
        for (const { startTime, duration } of list.getEntries()) window.benchLongTasks.push({ startTime, duration });
      }).observe({ type: 'longtask', buffered: true });
    });
    const page = await context.newPage();
    const devtools = await context.newCDPSession(page);
    await devtools.send('Emulation.setCPUThrottlingRate', { rate: slowPhone.cpuSlowdown });
    await page.goto(`${url}#revoir=${code}`);
    const now = () => page.evaluate(() => performance.now());
    const [playable] = await page.evaluate(() => benchEntries(['playable']));
    await page.locator('#replay-end').waitFor({ timeout: 120_000 });
    const checked = await now();
    await page.click('#replay-end');
    await page.waitForSelector('#box[open]', { timeout: 120_000 });
    const ended = await now();
    const tasks = (await page.evaluate(() => window.benchLongTasks)).filter((task) => task.startTime >= playable);
    await context.close();
    const longest = Math.max(0, ...tasks.map((task) => task.duration));
    within = within && longest < goals.longestTaskMs;
    console.log(`  ${name} (${code.length} characters): checked ${(checked - playable).toFixed(0)} ms after the ` +
      `page was playable, played to its end in ${(ended - checked).toFixed(0)} ms; longest task ` +
      `${longest.toFixed(0)} ms (goal under ${goals.longestTaskMs})`);
  }
  return within;
}

/**
 * What a tick and a click on a free cell cost the slow phone's main thread, as Chromium counts its tasks'
 * time (the protocol's TaskDuration), medians of `runs` rounds of ten of each. The page's clock is
 * Playwright's, moved on an interval at a time, so that each move is one tick; what moving it and clicking
 * cost with no game to play (before "GO !", and over the bare panel) is taken off.
 */
async function inputCosts(browser, url) {
  const context = await browser.newContext({ ...slowPhone.context, serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.clock.install();
  const devtools = await context.newCDPSession(page);
  await devtools.send('Performance.enable');
  await devtools.send('Emulation.setCPUThrottlingRate', { rate: slowPhone.cpuSlowdown });
  await page.goto(url);
  await page.clock.runFor(2000); // the splash
  await page.locator('html[data-game="playable"]').waitFor({ state: 'attached' });
  const { levels, board } = await page.evaluate(() => JSON.parse(document.getElementById('design').textContent));
  const interval = levels.at(-1).interval;
  for (let change = 1; change < levels.length; ++change) await page.click('#Label3');
  const taskMs = async () =>
    (await devtools.send('Performance.getMetrics')).metrics.find((metric) => metric.name === 'TaskDuration').value * 1000;
  const timed = async (times, action) => {
    const before = await taskMs();
    for (let repetition = 0; repetition < times; ++repetition) await action();
    return ((await taskMs()) - before) / times;
  };
  const canvas = await page.locator('#board').boundingBox();
  const middleOf = (cell) => {
    const { cell: edge, origin } = board.sizes[0];
    const unit = canvas.width / board.side;
    return [canvas.x + (origin + edge * (cell % board.columns) + edge / 2) * unit,
      canvas.y + (origin + edge * Math.floor(cell / board.columns) + edge / 2) * unit];
  };
  const panel = await page.locator('#panel').boundingBox();
  const ticks = [];
  const clicks = [];
  // With no game yet: the clock's moves fire no tick.
  const idleTick = await timed(10 * runs, () => page.clock.runFor(interval));
  const idleClick = await timed(10 * runs, () => page.mouse.click(panel.x + 2, panel.y + panel.height - 2));
  for (let round = 0; round < runs; ++round) {
    // Five ticks a game, so that none ends by age while it is timed; the clicks on a bare board.
    let tick = 0;
    for (let game = 0; game < 2; ++game) {
      await page.click('#Label9');
      tick += await timed(5, () => page.clock.runFor(interval)) / 2;
    }
    await page.click('#Label9');
    ticks.push(tick - idleTick);
    clicks.push(await timed(10, () => page.mouse.click(...middleOf(55))) - idleClick);
  }
  await context.close();
  console.log(`On the slow phone's CPU (${slowPhone.cpuSlowdown}× slower), medians of ${runs} rounds of ten: ` +
    `a tick at "${levels.at(-1).name}" ${median(ticks).toFixed(2)} ms of the main thread, ` +
    `a click on a free cell ${median(clicks).toFixed(2)} ms`);
  return true;
}

/**
 * A Chromium of its own for Lighthouse, which drives it over the DevTools protocol's port, with a phone's
 * fonts or a desktop's: the port the browser chose, read from what it prints, and `close()`.
 */
async function debuggableChromium({ phone }) {
  const profile = mkdtempSync(join(tmpdir(), 'doublonix-lighthouse-'));
  const chromium = spawn(launchOptions.executablePath, [...launchOptions.args, '--headless=new',
    '--remote-debugging-port=0', `--user-data-dir=${profile}`, 'about:blank'],
  { stdio: ['ignore', 'ignore', 'pipe'], env: phone ? phonesFonts.env : process.env });
  const port = await new Promise((listening, failed) => {
    let printed = '';
    chromium.stderr.on('data', (data) => {
      printed += data;
      const address = /DevTools listening on ws:\/\/[^:]+:(\d+)\//.exec(printed);
      if (address) listening(Number(address[1]));
    });
    chromium.on('exit', (code) => failed(new Error(`Chromium ended (${code}) before it listened: ` +
      printed)));
  });
  return {
    port,
    async close() {
      const ended = new Promise((done) => chromium.once('exit', done));
      chromium.kill();
      await ended;
      // The browser's helpers may still be writing into its profile as it ends.
      rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    },
  };
}

/**
 * Lighthouse as it comes (package-lock.json pins it), against the site served compressed: its mobile preset
 * (a phone of 412 × 823 on a simulated slow link and CPU), the same at 360 × 640 and 3×, and its desktop
 * preset; each category's score, and the cumulative layout shift.
 */
async function lighthouseScores(url) {
  const { default: lighthouse } = await import('lighthouse');
  const { default: desktop } = await import('lighthouse/core/config/desktop-config.js');
  const smallPhone = {
    extends: 'lighthouse:default',
    settings: {
      screenEmulation: { mobile: true, width: 360, height: 640, deviceScaleFactor: 3, disabled: false },
    },
  };
  const presets = { mobile: undefined, 'mobile at 360 × 640': smallPhone, desktop };
  console.log('Lighthouse, on its presets:');
  let within = true;
  for (const [name, config] of Object.entries(presets)) {
    const chromium = await debuggableChromium({ phone: config !== desktop });
    try {
      const flags = { port: chromium.port, output: 'json', logLevel: 'error' };
      const { lhr } = await lighthouse(url, flags, config);
      const scores = Object.values(lhr.categories).map((category) => `${category.title} ${category.score}`);
      const performance = lhr.categories.performance.score;
      const shift = lhr.audits['cumulative-layout-shift'].numericValue;
      within = within && performance >= goals.lighthousePerformance && shift <= goals.layoutShift;
      console.log(`  ${name}: ${scores.join(', ')}; cumulative layout shift ${shift.toFixed(3)} (goals: ` +
        `performance at least ${goals.lighthousePerformance}, layout shift at most ${goals.layoutShift})`);
    } finally {
      await chromium.close();
    }
  }
  return within;
}

const server = await serve(site);
const baselineServer = await serve(join(root, 'bench/web_baseline'));
const browser = await chromium.launch(launchOptions);
const phonesBrowser = await chromium.launch({ ...launchOptions, env: phonesFonts.env });
try {
  const parts = {
    weight: () => weigh(),
    desktop: () => firstPaint(browser, server.url, baselineServer.url),
    phone: () => slowPhoneStart(phonesBrowser, server.url, baselineServer.url),
    spawn: () => spawnStep(browser, baselineServer.url),
    rhythm: () => tickRhythm(browser, server.url),
    codes: () => worstCodes(phonesBrowser, server.url),
    input: () => inputCosts(phonesBrowser, server.url),
    lighthouse: () => lighthouseScores(server.url),
  };
  const results = [];
  for (const [part, measure] of Object.entries(parts)) if (measured(part)) results.push(await measure());
  if (results.includes(false)) console.log('At least one figure misses its goal.');
} finally {
  await browser.close();
  await phonesBrowser.close();
  server.close();
  baselineServer.close();
  rmSync(phonesFonts.folder, { recursive: true, force: true });
}
