// A monkey plays the page: random clicks and taps on the board and on every label, boxes opened and
// closed, the rules, the farewell, viewport sizes from a desktop's to a phone's, a hidden page and the
// clock moved on, checking after every action that the page still shows a sound game.
// DOUBLONIX_MONKEY_SEED and DOUBLONIX_MONKEY_ACTIONS choose another run; a seed replays the same run, the
// game's own draws included, as the page's time moves only when the monkey says so.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { levels, openGame, sizes, startBrowser } from './browser.mjs';

const seed = Number(process.env.DOUBLONIX_MONKEY_SEED || 1) >>> 0;
const actionCount = Number(process.env.DOUBLONIX_MONKEY_ACTIONS || 300);

const viewports = [[1280, 800], [1024, 600], [800, 600], [360, 640], [640, 360], [412, 915], [320, 568], [568, 320]];
const labels = ['Label9', 'Label3', 'Label5', 'Label6', 'Label8', 'Label7', 'Label1', 'Label11', 'Label12'];
const levelNames = levels.map((level) => level.name);
const endText =
  /^(2 formes égales ont coexisté plus de \d+ millisecondes\.|Désolé ! cette forme est unique !) Votre tentative s'achêve sur le score honorable de (\d+) points gagnants\.$/;
const savedText = /^Votre score de (\d+) a été enregistré dans le fichier \1_sc_doublonix\.txt$/;

/** mulberry32: small, and the same numbers on every machine. */
function randomStream(state) {
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = Math.imul(state ^ (state >>> 15), state | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 2 ** 32;
  };
  return {
    word: () => Math.floor(next() * 2 ** 32),
    below: (n) => Math.floor(next() * n),
    pick: (items) => items[Math.floor(next() * items.length)],
  };
}

/** What the page shows, read in one go, with where its controls stand. */
function readState() {
  const byId = (id) => document.getElementById(id);
  const centre = (id) => {
    const box = byId(id).getBoundingClientRect();
    return box.width && box.height ? { x: box.left + box.width / 2, y: box.top + box.height / 2 } : null;
  };
  const board = byId('board');
  const root = document.scrollingElement;
  const outOfView = ['board', 'Label9', 'Label3', 'Label5', 'Label6', 'Label7'].filter((id) => {
    const box = byId(id).getBoundingClientRect();
    return box.left < 0 || box.top < 0 || box.right > innerWidth + 0.5 || box.bottom > innerHeight + 0.5;
  });
  return {
    level: byId('Label3').textContent,
    size: byId('Label6').textContent,
    cellSize: Number(board.dataset.cellSize),
    origin: Number(board.dataset.origin),
    board: board.getBoundingClientRect().toJSON(),
    score: byId('Label8').textContent,
    box: byId('box').open ? { title: byId('box-title').textContent, text: byId('box-text').textContent } : null,
    rulesOpen: byId('rules').open,
    farewellOpen: byId('farewell').open,
    hidden: document.visibilityState === 'hidden',
    scroll: { width: root.scrollWidth, height: root.scrollHeight, x: scrollX, y: scrollY },
    viewport: { width: innerWidth, height: innerHeight },
    outOfView,
    targets: Object.fromEntries(
      ['Label9', 'Label3', 'Label5', 'Label6', 'Label8', 'Label7', 'Label1', 'Label11', 'Label12', 'close', 'box-ok',
        'rules-close', 'farewell-close'].map((id) => [id, centre(id)]),
    ),
  };
}

describe('a monkey on the page', () => {
  let session;
  before(async () => { session = await startBrowser(); });
  after(async () => { await session?.close(); });

  test(`${actionCount} random actions, seed ${seed}`, async () => {
    const random = randomStream(seed);
    const game = await openGame(session, { hasTouch: true, seed: [random.word(), random.word()] });
    const { page } = game;
    let state = await page.evaluate(readState);

    const press = async (point) => {
      if (!point) return;
      if (random.below(2)) await page.touchscreen.tap(point.x, point.y);
      else await page.mouse.click(point.x, point.y);
    };
    const cellPoint = (cell) => {
      const scale = state.board.width / 320;
      const at = (index) => state.origin + state.cellSize * index + state.cellSize / 2;
      return { x: state.board.x + at(cell % 10) * scale, y: state.board.y + at(Math.floor(cell / 10)) * scale };
    };
    // [weight, name, action]; an action returns what it did, for the log.
    const actions = [
      [6, 'cell', async () => { const cell = random.below(100); await press(cellPoint(cell)); return cell; }],
      [6, 'label', async () => { const label = random.pick(labels); await press(state.targets[label]); return label; }],
      [6, 'time', async () => { const ms = 1 + random.below(2500); await game.runFor(ms); return ms; }],
      [3, 'box', async () => {
        if (random.below(3)) await press(state.targets['box-ok']);
        else await page.keyboard.press('Escape');
      }],
      [1, 'rules-close', () => press(state.targets['rules-close'])],
      [1, 'resize', async () => {
        const [width, height] = random.pick(viewports);
        await game.resize({ width, height });
        return `${width}×${height}`;
      }],
      [1, 'move', async () => {
        const x = random.below(state.viewport.width);
        const y = random.below(state.viewport.height);
        await page.mouse.move(x, y);
        return `${x},${y}`;
      }],
      [1, 'visibility', async () => {
        const to = state.hidden ? 'visible' : 'hidden';
        await game.setVisibility(to);
        return to;
      }],
      [0.15, 'close', () => press(state.targets.close)],
      [1, 'farewell-close', () => press(state.targets['farewell-close'])],
    ];
    const totalWeight = actions.reduce((sum, [weight]) => sum + weight, 0);
    const chooseAction = () => {
      let draw = random.below(1000) / 1000 * totalWeight;
      for (const action of actions) if ((draw -= action[0]) < 0) return action;
      return actions.at(-1);
    };

    const log = [];
    let finished = false; // a game ended by its box, whose clock must not tick again
    try {
      for (let step = 0; step < actionCount; step += 1) {
        const [, name, act] = chooseAction();
        const did = await act();
        log.push(did === undefined ? name : `${name} ${did}`);
        const before = state;
        state = await page.evaluate(readState);

        assert.deepEqual(game.troubles, []);
        assert.ok(levelNames.includes(state.level), `level "${state.level}"`);
        const size = sizes.find((entry) => entry.caption === state.size);
        assert.ok(size, `size "${state.size}"`);
        assert.deepEqual([state.cellSize, state.origin], [size.cell, size.origin], `cells of ${size.caption}`);
        const { scroll, viewport } = state;
        assert.ok(scroll.width <= viewport.width && scroll.height <= viewport.height && scroll.x === 0 && scroll.y === 0,
          `the page scrolls: ${JSON.stringify({ scroll, viewport })}`);
        assert.deepEqual(state.outOfView, [], `out of the ${viewport.width}×${viewport.height} viewport`);

        if (finished || (before.hidden && state.hidden)) {
          const grew = Number(state.score || 0) > Number(before.score || 0);
          assert.ok(!grew, `a tick ${finished ? 'after the end' : 'while hidden'}: ${before.score} → ${state.score}`);
        }
        if (state.box?.title === 'Erreur') {
          const [, , score] = state.box.text.match(endText) ?? [];
          assert.equal(score, state.score, `end box: ${state.box.text}`);
          finished = true;
        } else if (state.box) {
          assert.equal(state.box.title, 'Doublonix');
          assert.match(state.box.text, savedText);
        }
        // A new game, or a new run after the farewell, is the only way out of an ended one.
        if (state.score === '0' || state.score === '') finished = false;
      }
      await game.finish();
    } catch (error) {
      error.message = `monkey seed ${seed} (DOUBLONIX_MONKEY_SEED=${seed} replays it), after ${log.length} actions,` +
        ` the last: ${log.slice(-8).join(' | ')}\n${error.message}`;
      throw error;
    }
  });
});
