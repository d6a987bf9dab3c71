// The web page's pictures, for tools/screenshots: the challenge of 2026-12-18 played as the game window's
// picture shows it watched (at "Confirmé", at "Chevronné" after three ticks), six ticks in, on a desktop's
// screen and on a phone's, in Debian's Chromium. The page's clock is Playwright's, set at a fixed moment
// and moved on only by this script, so that every take shows the same frame.
// Usage: node tools/page-screenshots.mjs SITE FOLDER   (writes FOLDER/page-desktop.png and page-phone.png)
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from '../web/serve.mjs';

if (process.argv.length !== 4) {
  console.error('usage: node tools/page-screenshots.mjs SITE FOLDER');
  process.exit(2);
}
const [site, folder] = process.argv.slice(2);

const day = '2026-12-18';
// The day after the challenge's: a day's challenge may be played only once it has begun somewhere.
const moment = Date.parse('2026-12-19T12:00:00Z');
const splashMs = 1000;
const confirmedMs = 800;
const seasonedMs = 600;
const expected = { score: '210', level: 'Chevronné' };

const screens = {
  'page-desktop.png': { viewport: { width: 1280, height: 800 } },
  'page-phone.png': { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
};

const server = await serve(site);
const browser = await chromium.launch({
  executablePath: process.env.DOUBLONIX_CHROMIUM ?? '/usr/bin/chromium',
  // Without the last four Chromium calls Google's hosts, which a closed network refuses.
  args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--disable-background-networking',
    '--disable-component-update', '--no-first-run', '--disable-sync'],
});
try {
  for (const [name, screen] of Object.entries(screens)) {
    await writeFile(join(folder, name), await take(screen));
  }
} finally {
  await browser.close();
  await new Promise((closed) => server.close(closed));
}

/** The page on `screen`, played by mouse or by finger as that screen is, six ticks into the challenge. */
async function take(screen) {
  const context = await browser.newContext(screen);
  const page = await context.newPage();
  const troubles = [];
  page.on('pageerror', (error) => troubles.push(String(error)));
  page.on('console', (message) => message.type() === 'error' && troubles.push(message.text()));
  await page.clock.install({ time: moment });
  await page.clock.pauseAt(moment + splashMs);
  await page.goto(`${server.url}#defi=${day}`);
  await page.locator('html[data-game="playable"]').waitFor({ state: 'attached' });
  // The strip names the challenge once the journal's module, which comes after play's, has said its best.
  await page.locator('#challenge-caption').waitFor();
  await page.clock.runFor(splashMs);

  const press = (id) => (screen.hasTouch ? page.locator(`#${id}`).tap() : page.locator(`#${id}`).click());
  // "Débutant" to "Confirmé", "GO !", three ticks, then "Chevronné" half a tick later, as the record has it;
  // the picture is taken half a tick after the sixth, well before the seventh ends the game.
  await press('Label3');
  await press('Label3');
  await press('Label9');
  await page.clock.runFor(3 * confirmedMs + confirmedMs / 2);
  await press('Label3');
  await page.clock.runFor(3 * seasonedMs + seasonedMs / 2);
  if (!screen.hasTouch) {
    // A player's pointer leaves the label it clicked, over a bare part of the window, which turns the label
    // back from the hover colour.
    const window = await page.locator('#scaler').boundingBox();
    await page.mouse.move(window.x + 5, window.y + window.height - 5);
  }

  const shown = { score: await page.locator('#Label8').textContent(), level: await page.locator('#Label3').textContent() };
  const box = await page.locator('#box').evaluate((dialog) => dialog.open);
  if (shown.score !== expected.score || shown.level !== expected.level || box || troubles.length) {
    throw new Error(`the page is not six ticks into the challenge: ${JSON.stringify({ shown, box, troubles })}`);
  }
  const picture = await page.screenshot({ animations: 'disabled', caret: 'hide' });
  await context.close();
  return picture;
}
