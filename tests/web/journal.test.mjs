// "Mes parties": the games a player ends kept in this browser and listed, with their bests, after a reload;
// carried to a fresh browser by an export and an import, to the same views; and where storage refuses
// them, play going on and the page saying that they are not kept.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { journalKey, levels, openGame, startBrowser } from './browser.mjs';

const day = '2026-12-18';
/** That day's challenge at "Débutant" with no click: seven ticks, then its end by age. */
const idleGame = '0gHFogFGzwf1wQA';
const idleScore = 7 * levels[0].gain;
/** A day whose best an earlier build of the page kept under a key of its own, with no game. */
const earlierDay = '2026-12-17';
const earlierBest = 530;

/** Moves the page's clock on, a tick at a time, until a box shows; closes it. */
async function toEndBox(game, interval) {
  for (let ticks = 0; ticks < 200; ticks += 1) {
    await game.runFor(interval);
    if (await game.box()) {
      await game.page.locator('#box-ok').click();
      return;
    }
  }
  throw new Error('no box after 200 ticks');
}

/**
 * Two games, idle to their ends: the challenge of `day` at "Débutant", then a free game at "Novice"; answers
 * the free game's score.
 */
async function playTwo(game) {
  await game.page.evaluate((day) => { location.hash = `#defi=${day}`; }, day);
  await game.passSplash();
  await game.go();
  await toEndBox(game, levels[0].interval);
  await game.page.evaluate(() => { location.hash = ''; });
  await game.passSplash();
  await game.page.locator('#Label3').click();
  await game.go();
  await toEndBox(game, levels[1].interval);
  return Number(await game.score());
}

/** What the open panel shows, as text: the summary's lines, then each section's title and rows. */
function panelText(game) {
  return game.page.evaluate(() => ({
    summary: [...document.querySelectorAll('#journal-summary li')].map((line) => line.textContent),
    sections: [...document.querySelectorAll('#journal-sections section')].map((section) => ({
      title: section.querySelector('h3').textContent,
      rows: [...section.querySelectorAll('li > span')].map((row) => row.textContent),
    })),
    chartLines: document.querySelectorAll('#journal-chart polyline').length,
    notice: document.getElementById('journal-notice').textContent,
  }));
}

async function openPanel(game) {
  await game.page.locator('#journal-open').click();
  await game.page.locator('#journal[open]').waitFor();
  return panelText(game);
}

describe('Mes parties', () => {
  let session;
  before(async () => { session = await startBrowser(); });
  after(async () => { await session?.close(); });

  test('two games, a reload: the panel lists both, with each level\'s best and the day\'s', async () => {
    const game = await openGame(session, {
      // Only in the site's page: Firefox's first blank page refuses storage.
      prepare: (context) => context.addInitScript(([key, score]) => {
        if (location.protocol === 'http:' && !localStorage.getItem(key)) localStorage.setItem(key, score);
      }, [`doublonix.defi.${earlierDay}`, String(earlierBest)]),
    });
    const freeScore = await playTwo(game);
    await game.reload();
    await game.passSplash();
    const shown = await openPanel(game);
    assert.equal(shown.summary[0], 'Parties jouées : 2');
    assert.equal(shown.notice, '');
    assert.deepEqual(shown.sections.map((section) => section.title), [
      'Meilleures parties au niveau Débutant', 'Meilleures parties au niveau Novice',
      'Meilleur score de chaque défi du jour', 'Dernières parties',
    ]);
    assert.match(shown.sections[0].rows[0], new RegExp(`^${idleScore} points, le .* \\(Défi du 18/12/2026\\)$`));
    assert.match(shown.sections[1].rows[0], new RegExp(`^${freeScore} points, le `));
    assert.deepEqual(shown.sections[2].rows, [`Défi du 18/12/2026 : ${idleScore} points`]);
    assert.equal(shown.sections[3].rows.length, 2);
    assert.match(shown.sections[3].rows[0], new RegExp(`${freeScore} points au niveau Novice$`));
    assert.equal(shown.chartLines, 2);

    // Escape closes the panel; the strip's best of a day is the journal's, or what an earlier build kept.
    await game.page.keyboard.press('Escape');
    assert.equal(await game.page.locator('#journal').evaluate((dialog) => dialog.open), false);
    for (const [date, best] of [[day, idleScore], [earlierDay, earlierBest]]) {
      await game.page.evaluate((date) => { location.hash = `#defi=${date}`; }, date);
      await game.page.locator('#challenge-caption', { hasText: date.split('-').reverse().join('/') }).waitFor();
      assert.equal(await game.text('challenge-best'), ` · meilleur score : ${best}`, date);
    }

    // "Revoir", by keyboard: the game of the challenge plays again from its code.
    await openPanel(game);
    const watch = game.page.getByRole('button', { name: /^Revoir : Défi du 18\/12\/2026 :/ });
    await watch.focus();
    await game.page.keyboard.press('Enter');
    await game.passSplash();
    await game.page.locator('#replay-caption').waitFor();
    assert.equal(new URL(game.page.url()).hash, `#revoir=${idleGame}`);
    await game.finish({ stored: [`doublonix.defi.${earlierDay}`], journal: true });
  });

  test('exported, then imported into a fresh browser: the same views; imported again, nothing added', async () => {
    const player = await openGame(session);
    await playTwo(player);
    const shown = await openPanel(player);
    const file = await player.downloadOf(() => player.page.locator('#journal-export').click());
    assert.equal(file.name, 'doublonix-journal.txt');
    const lines = file.content.toString().split('\n').filter(Boolean);
    assert.equal(lines[0], 'doublonix-journal 1');
    assert.equal(lines.length, 3);
    assert.ok(lines.some((line) => /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ /.test(line) && line.endsWith(` ${idleGame}`)));
    await player.finish({ journal: true });

    const other = await openGame(session);
    await other.passSplash();
    const empty = await openPanel(other);
    assert.deepEqual(empty.summary, ["Aucune partie terminée pour l'instant : jouez, et chacune s'inscrira ici."]);
    assert.ok(await other.page.locator('#journal-export').isDisabled());
    const reports = [
      'Importé : 2 parties ajoutées, aucune partie déjà présente, aucune ligne refusée.',
      'Importé : aucune partie ajoutée, 2 parties déjà présentes, aucune ligne refusée.',
    ];
    for (const report of reports) {
      await other.page.locator('#journal-file').setInputFiles({
        name: file.name, mimeType: 'text/plain', buffer: file.content,
      });
      await other.page.locator('#journal-status').filter({ hasText: report }).waitFor();
      assert.deepEqual(await panelText(other), shown);
    }
    // A file far larger than any journal is not read, and changes nothing.
    await other.page.locator('#journal-file').setInputFiles({
      name: 'grand.txt', mimeType: 'text/plain', buffer: Buffer.alloc(1024 * 1024 + 1, 'x'),
    });
    await other.page.locator('#journal-status').filter({ hasText: 'Trop grand' }).waitFor();
    assert.deepEqual(await panelText(other), shown);
    await other.finish({ journal: true });
  });

  test('the journal\'s module, asked for once play has started, comes late: the strip shows the day\'s best with its controls, none seen before', async () => {
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    const game = await openGame(session, {
      url: `${session.url}#defi=${day}`,
      prepare: async (context) => {
        await context.addInitScript(([key, text]) => {
          if (location.protocol === 'http:' && !localStorage.getItem(key)) localStorage.setItem(key, text);
          // What the page says of its start whenever it asks for the journal's module.
          window.journalAskedWhile = [];
          const fetchOf = window.fetch;
          window.fetch = function (resource, ...rest) {
            if (String(resource).endsWith('journal.wasm')) {
              window.journalAskedWhile.push(document.documentElement.dataset.game ?? 'starting');
            }
            return fetchOf.call(this, resource, ...rest);
          };
        }, [journalKey, `doublonix-journal 1\n${day}T09:00:00Z ${idleGame}\n`]);
        await context.route('**/journal.wasm', async (route) => {
          if (!route.request().serviceWorker()) await held;
          await route.continue();
        });
      },
    });
    await game.page.waitForFunction(() => window.journalAskedWhile.length > 0);
    assert.deepEqual(await game.page.evaluate(() => window.journalAskedWhile), ['playable'],
      'the journal\'s module was asked for before play could start');
    await game.passSplash();
    for (const id of ['challenge-caption', 'journal-open']) {
      assert.equal(await game.page.locator(`#${id}`).isVisible(), false, `${id} seen before the day's best`);
    }
    release();
    await game.page.locator('#challenge-best').waitFor();
    assert.equal(await game.text('challenge-best'), ` · meilleur score : ${idleScore}`);
    for (const id of ['challenge-caption', 'journal-open']) assert.ok(await game.page.locator(`#${id}`).isVisible(), id);
    await game.finish({ journal: true });
  });

  test('storage that refuses writes: play goes on, and the panel says the games are not kept', async () => {
    const refusals = {
      full: () => {
        Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
      },
      blocked: () => {
        for (const name of ['getItem', 'setItem']) {
          Storage.prototype[name] = () => { throw new DOMException('blocked', 'SecurityError'); };
        }
      },
    };
    for (const [why, refuse] of Object.entries(refusals)) {
      const game = await openGame(session, {
        url: `${session.url}#defi=${day}`,
        prepare: (context) => context.addInitScript(refuse),
      });
      await game.passSplash();
      await game.go();
      await toEndBox(game, levels[0].interval);
      const shown = await openPanel(game);
      assert.match(shown.notice, /^Ce navigateur ne garde pas vos parties/, why);
      // This visit's game is still there to see, and to export.
      assert.equal(shown.summary[0], 'Parties jouées : 1', why);
      await game.page.keyboard.press('Escape');
      await game.go();
      await game.runFor(levels[0].interval);
      assert.equal(await game.score(), String(levels[0].gain), why);
      await game.finish({ journal: false });
    }
  });
});
