// The page's module plays the native engine's games exactly: driven through the functions the page
// calls, from the same seed, it reaches the same score, board and end-of-game text after every tick and
// click of the native simulation tool's trace. The trace's clicks are replayed as they stand, so that
// any player that draws nothing from the game's stream can be checked (the idle and the perfect one).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

const site = process.env.DOUBLONIX_SITE ?? new URL('../../build/wasm/site', import.meta.url).pathname;
const nativeSim = process.env.DOUBLONIX_NATIVE_SIM ?? new URL('../../build/tools/sim/doublonix-sim', import.meta.url).pathname;

const bytes = readFileSync(join(site, 'doublonix.wasm'));
const decoder = new TextDecoder();

async function loadModule() {
  const { instance } = await WebAssembly.instantiate(bytes, {});
  const exports = instance.exports;
  exports._initialize();
  const text = (pointer) => {
    const memory = new Uint8Array(exports.memory.buffer);
    return decoder.decode(memory.subarray(pointer, memory.indexOf(0, pointer)));
  };
  const cells = () => Array.from(new Uint32Array(exports.memory.buffer, exports.cells(), 100));
  return { exports, text, cells };
}

function nativeTrace(seed, level, player, games, ticks) {
  const output = execFileSync(nativeSim, ['play', '--seed', String(seed), '--level', String(level), '--player', player,
    '--games', String(games), '--ticks', String(ticks)], { encoding: 'utf8', maxBuffer: 1 << 28 });
  return output.trim().split('\n').map((line) => JSON.parse(line));
}

const cases = [
  { seed: 1, level: 0, player: 'idle' },
  { seed: 7, level: 2, player: 'idle' },
  { seed: 2026, level: 3, player: 'idle' },
  { seed: 5, level: 0, player: 'perfect' },
  { seed: 123, level: 1, player: 'perfect' },
  { seed: 2 ** 40 + 9, level: 3, player: 'perfect' },
];

for (const { seed, level, player } of cases) {
  test(`seed ${seed}, level ${level}, ${player} player`, async () => {
    const trace = nativeTrace(seed, level, player, 3, 400);
    const { exports, text, cells } = await loadModule();
    exports.init(seed % 2 ** 32, Math.floor(seed / 2 ** 32));
    // The page selects the first level at start, as the window's one-shot timer does; then `level` more.
    for (let change = 0; change <= level; ++change) exports.nextLevel();
    assert.equal(exports.levelRow(), level);

    for (const [index, event] of trace.entries()) {
      const where = `event ${index} (${event.event} of game ${event.game})`;
      switch (event.event) {
        case 'start':
          exports.start();
          assert.equal(text(exports.scoreCaption()), '0', where);
          break;
        case 'tick': {
          const ended = exports.tick();
          assert.equal(text(exports.scoreCaption()), String(event.score), where);
          assert.deepEqual(cells(), event.cells, where);
          assert.equal(ended, trace[index + 1]?.event === 'end' ? 1 : 0, where);
          break;
        }
        case 'click': {
          const result = exports.click(event.cell);
          assert.equal(result, event.removed.length > 0 ? 1 : 0, where);
          assert.deepEqual(cells(), event.cells, where);
          break;
        }
        case 'end':
          assert.equal(exports.running(), 0, where);
          assert.equal(text(exports.endMessage()), event.message, where);
          assert.deepEqual(cells(), event.cells, where);
          break;
        default:
          assert.fail(`${where}: an event this test does not know`);
      }
    }
  });
}

test('a click off the board is refused without touching the game', async () => {
  const { exports, text, cells } = await loadModule();
  exports.init(3, 0);
  exports.nextLevel();
  exports.start();
  exports.tick();
  const before = cells();
  for (const cell of [-1, 100, 2 ** 31 - 1]) assert.equal(exports.click(cell), -1, `cell ${cell}`);
  assert.deepEqual(cells(), before);
  assert.equal(text(exports.scoreCaption()), '10');
});

test('the score file and its box follow the score caption', async () => {
  const { exports, text } = await loadModule();
  exports.init(1, 0);
  exports.nextLevel();
  assert.equal(text(exports.scoreFileName()), '', 'no score, no file');
  assert.equal(text(exports.scoreSavedMessage()), '');
  exports.start();
  assert.equal(text(exports.scoreFileName()), '0_sc_doublonix.txt');
  assert.equal(text(exports.scoreSavedMessage()), 'Votre score de 0 a été enregistré dans le fichier 0_sc_doublonix.txt');
  exports.tick();
  assert.equal(text(exports.scoreFileName()), '10_sc_doublonix.txt');
});
