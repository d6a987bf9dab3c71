// WebKitGTK for the page's tests: Debian's WebKitWebDriver, spoken to in classic WebDriver (JSON over
// HTTP), driving its MiniBrowser on a private Xvfb display with a home folder of its own, so that nothing
// of the machine's (its display, its downloads, its caches) is touched. Only what the tests ask for.
import { spawn } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const miniBrowser = process.env.DOUBLONIX_WEBKIT_BROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
/** WebDriver's name for an element in a command's arguments and its answers. */
const elementKey = 'element-6066-11e4-a52e-4f735466cecf';

/** A TCP port that nothing listens on now. */
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer().once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

/** Starts `command` and resolves once its stream `fd` has written a first chunk, with that chunk. */
function started(command, args, options, fd) {
  const child = spawn(command, args, options);
  return new Promise((resolve, reject) => {
    child.once('error', reject);
    child.once('exit', (code) => reject(new Error(`${command} ended with ${code} before it was ready`)));
    child.stdio[fd].once('data', (chunk) => resolve({ child, said: String(chunk) }));
  });
}

const stopped = (child) => new Promise((resolve) => {
  if (child.exitCode !== null || child.signalCode !== null) resolve();
  else {
    child.once('exit', resolve);
    child.kill();
  }
});

/**
 * Removes a browser's home folder. The browser's own processes may still be writing their caches there for
 * a moment after the driver has gone, so a folder that fills again as it is emptied is tried again.
 */
const removeHome = (home) => rm(home, { recursive: true, force: true, maxRetries: 20, retryDelay: 50 });

/** Xvfb, the driver and one browser session; `close()` ends all three and removes the home folder. */
export async function startWebKit() {
  const home = await mkdtemp(join(tmpdir(), 'doublonix-webkit-'));
  const xvfb = await started('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] }, 3);
  const display = `:${xvfb.said.trim()}`;
  const port = await freePort();
  const env = { ...process.env, DISPLAY: display, HOME: home, XDG_CONFIG_HOME: join(home, 'config'),
    XDG_CACHE_HOME: join(home, 'cache'), XDG_DATA_HOME: join(home, 'data') };
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: 'ignore' });
  const endpoint = `http://127.0.0.1:${port}`;
  let session = null;
  try {
    for (const deadline = Date.now() + 10_000; ;) {
      try {
        session = await WebDriverSession.create(endpoint, {
          'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] },
        });
        break;
      } catch (error) {
        if (error.cause?.code !== 'ECONNREFUSED' || Date.now() > deadline) throw error;
        await new Promise((wait) => setTimeout(wait, 50));
      }
    }
  } catch (error) {
    await Promise.all([stopped(driver), stopped(xvfb.child)]);
    await removeHome(home);
    throw error;
  }
  session.home = home;
  session.close = async () => {
    await session.call('DELETE', '').catch(() => {});
    await Promise.all([stopped(driver), stopped(xvfb.child)]);
    await removeHome(home);
  };
  return session;
}

/** One WebDriver session: commands by their HTTP method and path under the session. */
export class WebDriverSession {
  static async create(endpoint, capabilities) {
    const response = await fetch(`${endpoint}/session`, {
      method: 'POST',
      headers: { 'content-type': 'application/json' },
      body: JSON.stringify({ capabilities: { alwaysMatch: capabilities } }),
    });
    const { value } = await response.json();
    if (!response.ok) throw new Error(`no WebDriver session: ${value.error}: ${value.message}`);
    return new WebDriverSession(`${endpoint}/session/${value.sessionId}`, value.capabilities);
  }

  constructor(base, capabilities) {
    this.base = base;
    this.capabilities = capabilities;
  }

  async call(method, path, body) {
    const response = await fetch(this.base + path, {
      method,
      headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${value.error}: ${value.message}`);
    return value;
  }

  navigate(url) { return this.call('POST', '/url', { url }); }
  refresh() { return this.call('POST', '/refresh', {}); }

  /** Runs `body`, a function's body, in the page with `args`; returns what it returns (promises awaited). */
  run(body, ...args) { return this.call('POST', '/execute/sync', { script: body, args }); }

  /** The first element that matches `selector`, as WebDriver's reference. */
  async element(selector) {
    return { [elementKey]: (await this.call('POST', '/element', { using: 'css selector', value: selector }))[elementKey] };
  }

  /** WebDriver's element click: scrolled into view, then clicked at its centre, as a player's pointer. */
  async click(selector) {
    const element = await this.element(selector);
    await this.call('POST', `/element/${element[elementKey]}/click`, {});
  }

  /** A mouse click at a point of the viewport. */
  clickAt(x, y) {
    return this.call('POST', '/actions', {
      actions: [{
        type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
        actions: [
          { type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
          { type: 'pointerDown', button: 0 },
          { type: 'pointerUp', button: 0 },
        ],
      }],
    });
  }

  /** Resizes the browser's window; the viewport follows, less the window's own bars. */
  setWindowSize(width, height) { return this.call('POST', '/window/rect', { width, height }); }

  /** Retries `body` in the page until it returns something truthy, which it then returns. */
  async until(body, what, { timeout = 10_000, args = [] } = {}) {
    for (const deadline = Date.now() + timeout; ;) {
      const value = await this.run(body, ...args);
      if (value) return value;
      if (Date.now() > deadline) throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
      await new Promise((wait) => setTimeout(wait, 50));
    }
  }
}
