// `make bench-web`: what the page weighs, how soon its board shows against a page of one canvas, and how
// fast the engine's slowest step runs in WebAssembly against the native benchmark, in headless Chromium.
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
const goals = { totalCompressed: 300 * 1024, module: 64 * 1024, firstPaintRatio: 1.3, spawnRatio: 2 };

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

/** Milliseconds from navigation to the board's first showing, in a fresh context each time (no cache). */
async function boardShown(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('board-shown').length > 0);
  const time = await page.evaluate(() => performance.getEntriesByName('board-shown')[0].startTime);
  await context.close();
  return time;
}

async function firstPaint(browser, gameUrl, baselineUrl) {
  const game = [];
  const baseline = [];
  await boardShown(browser, gameUrl); // the first start of all pays for warming Chromium up
  for (let run = 0; run < runs; ++run) {
    baseline.push(await boardShown(browser, baselineUrl));
    game.push(await boardShown(browser, gameUrl));
  }
  const ratio = median(game) / median(baseline);
  console.log(`First paint of the board, medians of ${runs} alternating runs: the game ${median(game).toFixed(1)} ms, ` +
    `one canvas ${median(baseline).toFixed(1)} ms: ratio ${ratio.toFixed(2)} (goal at most ${goals.firstPaintRatio})`);
  return ratio <= goals.firstPaintRatio;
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
    for (let warmUp = 0; warmUp < 5; ++warmUp) run();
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

const server = await serve(site);
const baselineServer = await serve(join(root, 'bench/web_baseline'));
const browser = await chromium.launch(launchOptions);
try {
  const results = [weigh(), await firstPaint(browser, server.url, baselineServer.url), await spawnStep(browser, baselineServer.url)];
  if (results.includes(false)) console.log('At least one figure misses its goal.');
} finally {
  await browser.close();
  server.close();
  baselineServer.close();
}
