// Le défi du jour, sharing a game and watching it again, as players do it: a challenge played to its end,
// shared, and its link opened in a fresh browser, which plays it back to the same end box and board.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { emptyCell, endText, engine, levels, openGame, phone, simReplay, splashMs, startBrowser } from './browser.mjs';

const day = '2026-12-18';
/**
 * That day's challenge played at "Débutant" with no click, as every engine's page records it and as the
 * native session does: doublonix-sim replays this code, natively and in its Windows build alike.
 */
const idleGame = '0gHFogFGzwf1wQA';
/** The same game as the first codes wrote it, which links already shared still hold. */
const idleGameFirstCode = '0QHFogFGz5rvKTE';

/**
 * A challenge of 2026-01-10 at "Chevronné" whose board jams, then stands 50,000 ticks, until a click on a
 * lone piece ends it on 2,000,000 points: checking it, and playing it to its end, each take tens of
 * thousands of steps. Its idle ticks are the long run of '_'.
 */
const jammedGame = `0gfvnwGAiXrOs8muynrJks1qZHTJcqjMfsmhZctnyqDLg4mHsLj${'_'.repeat(1210)}9Ojr4enwg`;

/**
 * Runs in the page before its scripts: notes each status the strip shows, however briefly, with the
 * watched game's controls shown beside it.
 */
function noteStatuses() {
  window.statuses = [];
  let last = '';
  new MutationObserver(() => {
    const status = document.getElementById('work-status');
    const text = status && !status.hidden ? status.textContent : '';
    if (text === last) return;
    last = text;
    const controls = ['replay-faster', 'replay-end'].filter((id) => !document.getElementById(id).hidden);
    window.statuses.push({ text, controls });
  }).observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
}

/**
 * Runs in the page before its scripts: notes the long tasks that Chromium reports, and when the page first
 * says it is playable. The page has no sound here: a headless browser takes some 50 ms to start its audio
 * output at the first click, which is the browser's work, not the game's.
 */
function noteLongTasks() {
  window.AudioContext = undefined;
  window.longTasks = [];
  new PerformanceObserver((list) => {
    window.longTasks.push(...list.getEntries().map((task) => task.toJSON()));
  }).observe({ type: 'longtask', buffered: true });
  new MutationObserver(() => {
    if (window.playableAt === undefined && document.documentElement.dataset.game === 'playable') {
      window.playableAt = performance.now();
    }
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-game'] });
}

/** Moves the page's clock on, a tick at a time, until a box shows; answers with it. */
async function untilBox(game, interval) {
  for (let ticks = 0; ticks < 60; ticks += 1) {
    await game.runFor(interval);
    const box = await game.box();
    if (box) return box;
  }
  throw new Error('no box after 60 ticks');
}

const shown = (game, id) => game.page.locator(`#${id}`).isVisible();

/** Waits for the box that a game's work, done a slice at a time, opens at its end; answers with it. */
async function untilWorkEnds(game) {
  await game.page.locator('#box[open]').waitFor();
  return game.box();
}

describe('the day\'s challenge, shared and watched again', () => {
  let session;
  before(async () => { session = await startBrowser(); });
  after(async () => { await session?.close(); });

  /** The challenge of `day` played with no click to its end by age; the box closed, its link shared. */
  async function playAndShare() {
    const game = await openGame(session, { url: `${session.url}#defi=${day}` });
    if (engine === 'chromium') await game.context.grantPermissions(['clipboard-read', 'clipboard-write']);
    await game.passSplash();
    assert.equal(await game.text('challenge-caption'), 'Défi du 18/12/2026');
    assert.ok(!(await shown(game, 'challenge-link')));
    assert.ok(!(await shown(game, 'share')));
    await game.go();
    const end = await untilBox(game, levels[0].interval);
    const board = await game.cells();
    const score = await game.score();
    await game.page.locator('#box-ok').click();
    await game.page.locator('#challenge-best').waitFor();
    assert.equal(await game.text('challenge-best'), ` · meilleur score : ${score}`);

    await game.page.locator('#share').click();
    await game.page.locator('#share-result').waitFor();
    const link = await game.page.locator('#share-link').inputValue();
    assert.equal(link, `${session.url}#revoir=${idleGame}`);
    assert.deepEqual(await simReplay(link), {
      mode: 'challenge', date: day, level: 'Débutant', levelAtEnd: 'Débutant', ticks: 7, end: 'age',
      score: Number(score),
    });
    const status = await game.text('share-status');
    if (engine === 'chromium') {
      assert.equal(status, 'Copié ! Collez le texte pour partager la partie :');
      const copied = await game.page.evaluate(() => navigator.clipboard.readText());
      assert.equal(copied,
        `Doublonix, défi du 18/12/2026 : ${score} points au niveau Débutant.\nRevoyez la partie : ${link}`);
    } else {
      assert.ok(['Copié ! Collez le texte pour partager la partie :', 'Copiez ce lien pour partager la partie :']
        .includes(status), status);
    }
    // The same pieces at every "GO !".
    await game.go();
    assert.ok(!(await shown(game, 'share')));
    assert.deepEqual(await untilBox(game, levels[0].interval), end);
    assert.deepEqual(await game.cells(), board);
    await game.finish({ journal: true });
    return { link, end, board, score };
  }

  test('a challenge shared, then watched from its link in a fresh browser to the same end', async () => {
    const played = await playAndShare();
    const viewer = await openGame(session, { url: played.link });
    await viewer.passSplash();
    // The game is checked before it plays, a slice at a time; then the strip names it, and its day.
    await viewer.page.locator('#replay-caption').waitFor();
    assert.equal(await viewer.text('replay-caption'), 'Revoir la partie, au niveau Débutant');
    assert.equal(await viewer.text('challenge-caption'), 'Défi du 18/12/2026');
    assert.ok(!(await shown(viewer, 'challenge-link')));
    assert.ok(await shown(viewer, 'replay-faster'));
    // Play is the record's alone: a click on the board or the level changes nothing.
    await viewer.runFor(levels[0].interval);
    const before = await viewer.cells();
    const piece = before.findIndex((colour) => colour !== emptyCell);
    await viewer.clickCell(piece);
    await viewer.page.locator('#Label3').click();
    assert.deepEqual(await viewer.cells(), before);
    assert.equal(await viewer.text('Label3'), 'Débutant');

    assert.deepEqual(await untilBox(viewer, levels[0].interval), played.end);
    assert.deepEqual(await viewer.cells(), played.board);
    assert.equal(await viewer.score(), played.score);
    assert.ok(!(await shown(viewer, 'replay-faster')));
    await viewer.page.locator('#box-ok').click();
    await viewer.page.locator('#share').waitFor();

    // "GO !" leaves the record for a free game.
    await viewer.go();
    assert.ok(!(await shown(viewer, 'replay-caption')));
    assert.ok(!(await shown(viewer, 'challenge-info')));
    assert.ok(await shown(viewer, 'challenge-link'));
    // Watching stores nothing: a best score is the player's own.
    await viewer.finish({ journal: false });
  });

  test('faster, then straight to the end by keyboard: the same end box, from this code and the first', async () => {
    const played = await playAndShare();
    for (const link of [played.link, `${session.url}#revoir=${idleGameFirstCode}`]) {
      const viewer = await openGame(session, { url: link });
      await viewer.passSplash();
      const faster = viewer.page.locator('#replay-faster');
      await faster.waitFor();
      assert.equal(await faster.textContent(), 'Plus vite ×2', link);
      await faster.click();
      assert.equal(await faster.textContent(), 'Plus vite ×4', link);
      await viewer.runFor(levels[0].interval / 2);
      assert.equal(await viewer.score(), String(levels[0].gain), link);
      // By keyboard alone, as every control beside the window.
      const focused = () => viewer.page.evaluate(() => document.activeElement?.id);
      for (let presses = 0; presses < 30 && (await focused()) !== 'replay-end'; presses += 1) {
        await viewer.page.keyboard.press('Tab');
      }
      assert.equal(await focused(), 'replay-end', link);
      await viewer.page.keyboard.press('Enter');
      assert.deepEqual(await untilWorkEnds(viewer), played.end, link);
      assert.deepEqual(await viewer.cells(), played.board, link);
      assert.equal(await viewer.score(), played.score, link);
      await viewer.finish();
    }
  });

  test('the day\'s best is kept as the end box shows: a reload under the box still shows it', async () => {
    const game = await openGame(session, { url: `${session.url}#defi=${day}` });
    await game.passSplash();
    await game.go();
    const end = await untilBox(game, levels[0].interval);
    const score = await game.score();
    assert.deepEqual(end, {
      title: 'Erreur',
      text: endText(`2 formes égales ont coexisté plus de ${levels[0].interval} millisecondes.`, score),
    });
    await game.reload();
    await game.page.locator('#challenge-best').waitFor();
    assert.equal(await game.text('challenge-best'), ` · meilleur score : ${score}`);
    await game.finish({ journal: true });
  });

  test('a link that holds no game, or no date yet begun, says why in French and leaves free play', async () => {
    // Two days after today's in UTC: a day that has begun nowhere on Earth, the page's clock being today's.
    const notBegun = new Date(Date.now() + 2 * 86_400_000).toISOString().slice(0, 10);
    const [year, month, date] = notBegun.split('-');
    const cases = [
      ['#revoir=bonjour', "Ce code n'est pas un code de partie de Doublonix."],
      ['#revoir=0QXFogH6AcvIzBoU04', 'Ce code de partie est incomplet ou altéré : recopiez le lien en entier.'],
      ['#defi=2026-02-30',
        '« 2026-02-30 » n\'est pas la date d\'un défi : écrivez-la AAAA-MM-JJ, du 1970-01-01 au 9999-12-31.'],
      [`#defi=${notBegun}`, `Le défi du ${date}/${month}/${year} n'a pas encore commencé : revenez ce jour-là.`],
    ];
    for (const [anchor, message] of cases) {
      const game = await openGame(session, { url: `${session.url}${anchor}` });
      assert.deepEqual(await game.box(), { title: 'Doublonix', text: message }, anchor);
      await game.page.locator('#box-ok').click();
      await game.runFor(splashMs);
      assert.ok(await shown(game, 'challenge-link'));
      await game.go();
      await game.finish();
    }
  });

  test('on a phone the controls stand below the window, never over it, and nothing scrolls', async () => {
    const played = await playAndShare();
    // A tall phone leaves room below the window; a 360 × 640 one is filled by it, and the strip then takes
    // its height from the window's room.
    for (const [width, height] of [[390, 844], [360, 640]]) {
      const game = await openGame(session, { ...phone, viewport: { width, height }, url: played.link });
      await game.passSplash();
      const scaler = await game.page.locator('#scaler').boundingBox();
      for (const id of ['replay-caption', 'replay-faster', 'replay-end']) {
        const box = await game.page.locator(`#${id}`).boundingBox();
        assert.ok(box.y >= scaler.y + scaler.height, `${width}×${height}: #${id} under the window`);
        assert.ok(box.x >= 0 && box.x + box.width <= width && box.y + box.height <= height,
          `${width}×${height}: #${id} on the screen`);
      }
      assert.ok((await game.page.locator('#board').boundingBox()).width >= 280, 'the board stays big enough');
      assert.equal(await game.page.evaluate(() => document.scrollingElement.scrollHeight), height);
      await game.page.locator('#replay-end').click();
      assert.ok(await untilWorkEnds(game));
      await game.finish();
    }
    // With nothing to show but the way to the day's challenge, a full screen leaves the strip out.
    const free = await openGame(session, phone);
    await free.passSplash();
    assert.ok(!(await shown(free, 'extras')));
    await free.finish();
  });

  test('a long check, then a long play to the end, each says what it does while it lasts', async () => {
    const link = `${session.url}#revoir=${jammedGame}`;
    assert.deepEqual(await simReplay(link), {
      mode: 'challenge', date: '2026-01-10', level: 'Chevronné', levelAtEnd: 'Chevronné', ticks: 50_000,
      end: 'unique', score: 2_000_000,
    });
    // The page's clock stands still here, so that each slice of the work ends on its count of calls: the
    // work takes many slices, on any machine.
    const game =
      await openGame(session, { url: link, prepare: (context) => context.addInitScript(noteStatuses) });
    await game.passSplash();
    await game.page.locator('#replay-caption').waitFor();
    assert.equal(await game.text('replay-caption'), 'Revoir la partie, au niveau Chevronné');
    assert.equal(await game.text('challenge-caption'), 'Défi du 10/01/2026');
    assert.ok(!(await shown(game, 'challenge-link')));
    await game.page.locator('#replay-end').click();
    assert.deepEqual(await untilWorkEnds(game),
      { title: 'Erreur', text: endText('Désolé ! cette forme est unique !', 2_000_000) });
    assert.equal(await game.score(), '2000000');
    // The watched game's controls wait for the end of the work.
    assert.deepEqual(await game.page.evaluate(() => statuses), [
      { text: 'Vérification de la partie…', controls: [] },
      { text: '', controls: ['replay-faster', 'replay-end'] },
      { text: "Lecture jusqu'à la fin…", controls: [] },
      { text: '', controls: [] },
    ]);
    await game.finish();
  });

  test('a jammed game checked and played to its end a slice at a time: no task of 50 ms or more', {
    skip: engine !== 'chromium' && 'only Chromium reports long tasks',
  }, async () => {
    // Real time: a slice lasts as long as the page's clock says, which the fake one stops. The farewell's
    // photo, which the page asks for once it is playable, comes as a small picture: the browser's parsing
    // of the real one takes a task of its own, which a slow machine stretches past 50 ms.
    const game = await openGame(session, {
      fakeClock: false,
      url: `${session.url}#revoir=${jammedGame}`,
      prepare: async (context) => {
        await context.addInitScript(noteLongTasks);
        await context.route('**/farewell-photo.svg', (route) => route.fulfill({
          contentType: 'image/svg+xml',
          body: '<svg xmlns="http://www.w3.org/2000/svg" width="4" height="3"/>',
        }));
      },
    });
    await game.page.locator('#splash').waitFor({ state: 'detached' });
    await game.page.locator('#replay-end').click();
    assert.deepEqual(await untilWorkEnds(game),
      { title: 'Erreur', text: endText('Désolé ! cette forme est unique !', 2_000_000) });
    assert.equal(await game.score(), '2000000');

    // Counted from the moment the page says it is playable: the start before it (the navigation, the
    // module's compilation, the first layout) is no work of the session's, and a slow machine stretches it
    // past 50 ms however the work is cut. The check may begin before that moment, but its slices are cut
    // as those of the play to the end, which all come after it.
    const { longTasks, playableAt } = await game.page.evaluate(() => ({ longTasks, playableAt }));
    assert.deepEqual(longTasks.filter((task) => task.startTime >= playableAt), []);
    // The observer does see a task that long.
    await game.page.evaluate(() => setTimeout(() => {
      for (const end = performance.now() + 60; performance.now() < end;);
    }));
    await game.page.waitForFunction((since) => longTasks.some((task) => task.startTime >= since), playableAt);
    await game.finish();
  });
});
