// `make bench-web`: what the page weighs, how soon it first paints and how soon its board shows against a
// page of one canvas, how fast the engine's slowest step runs in WebAssembly against the native benchmark,
// and how evenly the page's clock ticks at "Chevronné", in headless Chromium.
// Usage: node bench/web_bench.mjs [RUNS]   (from the project's folder, after `make web` and `make build`)
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { serve } from '../web/serve.mjs';

const root = new URL('..', import.meta.url).pathname;
const site = join(root, 'build/web');
const runs = Number(process.argv[2] ?? 10);
const goals = {
  totalCompressed: 300 * 1024, module: 64 * 1024, contentfulPaintRatio: 1.2, boardShownRatio: 1.3, spawnRatio: 2,
  periodError: 1,
};
const tickIntervals = 100;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

function filesOf(folder) {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? filesOf(join(folder, entry.name)) : [join(folder, entry.name)]);
}

function weigh() {
  console.log('The site, as served (gzip -9 for the compressed size):');
  let raw = 0;
  let compressed = 0;
  for (const file of filesOf(site).sort()) {
    const bytes = readFileSync(file);
    const zipped = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    compressed += zipped;
    console.log(`  ${relative(site, file).padEnd(24)} ${String(bytes.length).padStart(8)} B  ${String(zipped).padStart(7)} B`);
  }
  const module = statSync(join(site, 'doublonix.wasm')).size;
  console.log(`  total: ${kib(raw)}, compressed ${kib(compressed)} (goal at most ${kib(goals.totalCompressed)})`);
  console.log(`  doublonix.wasm: ${kib(module)} (goal at most ${kib(goals.module)})`);
  return compressed <= goals.totalCompressed && module <= goals.module;
}

const launchOptions = {
  executablePath: process.env.DOUBLONIX_CHROMIUM ?? '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--no-first-run', '--disable-sync', '--disable-dev-shm-usage'],
};

/**
 * Milliseconds from navigation to the page's first contentful paint, as the browser times it, and to the
 * board's first showing, as the page marks it, in a fresh context each time (no cache).
 */
async function startTimes(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.goto(url);
  // The paint's entry is queued once the frame is presented, which may come after the mark.
  await page.waitForFunction(() => performance.getEntriesByName('board-shown').length > 0 &&
    performance.getEntriesByName('first-contentful-paint').length > 0);
  const times = await page.evaluate(() => ({
    contentfulPaint: performance.getEntriesByName('first-contentful-paint')[0].startTime,
    boardShown: performance.getEntriesByName('board-shown')[0].startTime,
  }));
  await context.close();
  return times;
}

async function firstPaint(browser, gameUrl, baselineUrl) {
  const game = [];
  const baseline = [];
  await startTimes(browser, gameUrl); // the first start of all pays for warming Chromium up
  for (let run = 0; run < runs; ++run) {
    baseline.push(await startTimes(browser, baselineUrl));
    game.push(await startTimes(browser, gameUrl));
  }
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

const server = await serve(site);
const baselineServer = await serve(join(root, 'bench/web_baseline'));
const browser = await chromium.launch(launchOptions);
try {
  const results = [weigh(), await firstPaint(browser, server.url, baselineServer.url),
    await spawnStep(browser, baselineServer.url), await tickRhythm(browser, server.url)];
  if (results.includes(false)) console.log('At least one figure misses its goal.');
} finally {
  await browser.close();
  server.close();
  baselineServer.close();
}
