// The page's module plays the native engine's games exactly: driven through the session's inputs that the
// page calls, from the same seed, it reaches the same score, board and end-of-game text after every tick
// and click of the native simulation tool's trace, and answers an end with the clock's stop, the beep and
// the box in the desktop's order. The trace's clicks are replayed as they stand, so that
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
  const effects = (pointer) => JSON.parse(text(pointer)).effects;
  const cells = () => Array.from(new Uint32Array(exports.memory.buffer, exports.cells(), 100));
  return { exports, effects, cells };
}

function nativeTrace(seed, level, player, games, ticks) {
  const output = execFileSync(nativeSim, ['play', '--seed', String(seed), '--level', String(level), '--player', player,
    '--games', String(games), '--ticks', String(ticks)], { encoding: 'utf8', maxBuffer: 1 << 28 });
  return output.trim().split('\n').map((line) => JSON.parse(line));
}

const levelNames = ['Débutant', 'Novice', 'Confirmé', 'Chevronné'];

const cases = [
  { seed: 1, level: 0, player: 'idle' },
  { seed: 7, level: 2, player: 'idle' },
  { seed: 2026, level: 3, player: 'idle' },
  { seed: 5, level: 0, player: 'perfect' },
  { seed: 123, level: 1, player: 'perfect' },
  { seed: 2 ** 40 + 9, level: 3, player: 'perfect' },
];

/** The effects of one kind, in order. */
const ofKind = (effects, kind) => effects.filter((effect) => effect.effect === kind);

for (const { seed, level, player } of cases) {
  test(`seed ${seed}, level ${level}, ${player} player`, async () => {
    const trace = nativeTrace(seed, level, player, 3, 400);
    const { exports, effects, cells } = await loadModule();
    exports.init(seed % 2 ** 32, Math.floor(seed / 2 ** 32));
    // The page's first turn selects the first level, as the window's one-shot timer does; then `level` more.
    let shown = effects(exports.firstTurn());
    for (let change = 0; change < level; ++change) shown = effects(exports.clickLevel());
    assert.equal(ofKind(shown, 'text')[0].text, levelNames[level]);

    let last = [];
    for (const [index, event] of trace.entries()) {
      const where = `event ${index} (${event.event} of game ${event.game})`;
      switch (event.event) {
        case 'start':
          last = effects(exports.go());
          assert.deepEqual(ofKind(last, 'text'), [{ effect: 'text', label: 'score', text: '0' }], where);
          break;
        case 'tick': {
          last = effects(exports.tick());
          assert.deepEqual(ofKind(last, 'text'), [{ effect: 'text', label: 'score', text: String(event.score) }], where);
          assert.deepEqual(cells(), event.cells, where);
          assert.equal(ofKind(last, 'box').length, trace[index + 1]?.event === 'end' ? 1 : 0, where);
          break;
        }
        case 'click': {
          last = effects(exports.clickCell(event.cell));
          assert.equal(ofKind(last, 'repaint').length, event.removed.length > 0 ? 1 : 0, where);
          assert.deepEqual(cells(), event.cells, where);
          break;
        }
        case 'end': {
          // The step that ended the game: the clock stops, a tick's end beeps, then the box.
          const ending = last.filter((effect) => !['text', 'repaint'].includes(effect.effect)).map((e) => e.effect);
          assert.deepEqual(ending, event.reason === 'age' ? ['clock', 'beep', 'box'] : ['clock', 'box'], where);
          assert.equal(ofKind(last, 'clock')[0].action, 'stop', where);
          assert.equal(ofKind(last, 'box')[0].text, event.message, where);
          assert.deepEqual(cells(), event.cells, where);
          break;
        }
        default:
          assert.fail(`${where}: an event this test does not know`);
      }
    }
  });
}

test('the module needs nothing from the page: it imports nothing', () => {
  assert.deepEqual(WebAssembly.Module.imports(new WebAssembly.Module(bytes)), []);
});

test('a click off the board is no click, and touches nothing', async () => {
  const { exports, effects, cells } = await loadModule();
  exports.init(3, 0);
  exports.firstTurn();
  exports.go();
  exports.tick();
  const before = cells();
  for (const cell of [-1, 100, 2 ** 31 - 1]) assert.deepEqual(effects(exports.clickCell(cell)), [], `cell ${cell}`);
  for (const [x, y] of [[-1, 5], [321, 5], [5, 2 ** 31 - 1]]) assert.deepEqual(effects(exports.clickBoard(x, y)), []);
  assert.deepEqual(cells(), before);
});

test('the score is saved to a file named after it, and the box says so', async () => {
  const { exports, effects } = await loadModule();
  exports.init(1, 0);
  exports.firstTurn();
  assert.deepEqual(effects(exports.clickScore()), [], 'no score, no file');
  exports.go();
  exports.tick();
  assert.deepEqual(effects(exports.clickScore()), [{ effect: 'write', name: '10_sc_doublonix.txt', content: '10' }]);
  assert.deepEqual(effects(exports.scoreFileWritten(0)), [{
    effect: 'box', kind: 'information', title: 'Doublonix',
    text: 'Votre score de 10 a été enregistré dans le fichier 10_sc_doublonix.txt',
  }]);
  exports.clickScore();
  assert.deepEqual(effects(exports.scoreFileWritten(7)), [], 'an answer the module does not know');
});
