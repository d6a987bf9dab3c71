// "Mes parties": every game the player ends on the page, kept in this browser as the journal's text (the
// format of the desktop's file and of an export), and the panel that shows what the journal's module words
// of it. The page only stores and draws: the journal's rules and texts are the module's and the design's.
// That module comes after play's, once play has started or when it is first needed: everything here waits
// for it, and a game that ends before it has come waits in the page to be added.

const byId = (id) => document.getElementById(id);

/** Where this browser keeps the journal: one entry, the whole text. */
const journalKey = 'doublonix.journal';
/** Where earlier builds kept the best score of a day's challenge, with no game: read, never written. */
const earlierBestKey = (date) => `doublonix.defi.${date}`;

/** The stored text of `key`, '' for none, or null where the browser refuses storage. */
function stored(key) {
  try {
    return localStorage.getItem(key) ?? '';
  } catch {
    return null;
  }
}

/**
 * The journal as this browser keeps it. Where storage is blocked, or refuses a write as full, the games of
 * this visit are still kept in the page, to be shown and exported, and `kept` says that the browser holds
 * them no longer. What the journal's module answers comes in a promise; where that module cannot be had,
 * `unavailable` says so, and the answers are null (the strip's best is then an earlier build's alone).
 */
export class JournalStore {
  #load;
  #module = null; // the promise of the journal's module, once asked for: the module, or null
  #asked; // resolves once the module has been asked for
  #onAsked;
  #waiting = []; // the games that ended before the module came, each [code, seconds since 1970]
  #visit = ''; // the latest text, as this visit made it
  #writeRefused = false;
  #persistAsked = false;
  /** Whether the browser refused to keep its storage when asked. */
  mayBeCleared = false;
  /** Whether the journal's module could not be had. */
  unavailable = false;
  /** Called when what the store would say of itself has changed. */
  onChange = () => {};

  /** `load()` asks for the journal's module, and answers a promise of it. */
  constructor(load) {
    this.#load = load;
    this.#asked = new Promise((asked) => { this.#onAsked = asked; });
  }

  /**
   * Asks for the journal's module, once it has come; a failure is said by `unavailable`, play goes on, and
   * the next need asks again (the games that ended meanwhile wait for it).
   */
  load() {
    if (!this.#module) {
      this.#module = this.#load().then((module) => {
        if (this.unavailable) {
          this.unavailable = false;
          this.onChange();
        }
        return module;
      }, () => {
        this.#module = null;
        // Said once: what redraws on a change asks for the module again, and must not ask for ever.
        if (!this.unavailable) {
          this.unavailable = true;
          this.onChange();
        }
        return null;
      });
      this.#onAsked();
    }
    return this.#module;
  }

  /** The module, once it has come and has taken the games that waited for it; null where it cannot be had. */
  async #ready() {
    const module = await this.load();
    if (module) {
      for (const [code, seconds] of this.#waiting.splice(0)) {
        module.read(this.text());
        const text = module.add(code, seconds);
        if (text) this.#store(text);
      }
    }
    return module;
  }

  /** Whether the browser keeps the games. */
  get kept() { return !this.#writeRefused && stored(journalKey) !== null; }

  /** The journal's text: the browser's, which another tab may have added to, or else this visit's. */
  text() { return this.kept ? stored(journalKey) : this.#visit; }

  /** Adds the game of `code`, the player's own, which has just ended; resolves once it is in. */
  add(code) {
    this.#waiting.push([code, Date.now() / 1000]);
    return this.#ready();
  }

  /** Merges an imported journal's text; resolves to what that came to, in a sentence. */
  async merge(imported) {
    const module = await this.#ready();
    if (!module) return null;
    module.read(this.text());
    const { text, report } = module.merge(imported);
    this.#store(text);
    return report;
  }

  /** What "Mes parties" shows, now, its games linked to the page at `pageUrl`. */
  async views(pageUrl) {
    const module = await this.#ready();
    if (!module) return null;
    module.read(this.text());
    return module.views(pageUrl);
  }

  /**
   * The best score of the challenge of `date`: the journal's, or one an earlier build stored. The strip
   * shows it from the start of a run, but it does not ask for the module: that comes once play has
   * started, and the best with it.
   */
  async best(date) {
    await this.#asked;
    const module = await this.#ready();
    module?.read(this.text());
    const earlier = Number(stored(earlierBestKey(date)));
    return Math.max(module?.best(date) ?? 0, Number.isSafeInteger(earlier) ? earlier : 0);
  }

  #store(text) {
    this.#visit = text;
    const wasKept = this.kept;
    try {
      localStorage.setItem(journalKey, text);
      this.#writeRefused = false;
    } catch {
      this.#writeRefused = true; // full, or blocked: play goes on, and the panel says so
    }
    if (this.kept) this.#askToPersist();
    if (this.kept !== wasKept) this.onChange();
  }

  /** Asks once, when a game is first kept, that the browser not clear the journal to make room. */
  async #askToPersist() {
    if (this.#persistAsked) return;
    this.#persistAsked = true;
    try {
      if (!navigator.storage?.persist || (await navigator.storage.persisted())) return;
      this.mayBeCleared = !(await navigator.storage.persist());
    } catch {
      return; // a browser that cannot say keeps its usual ways
    }
    if (this.mayBeCleared) this.onChange();
  }
}

const svgNamespace = 'http://www.w3.org/2000/svg';
const chartWidth = 320;
const chartHeight = 120;
const chartMargin = 6;

function svgElement(name, attributes) {
  const element = document.createElementNS(svgNamespace, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
  return element;
}

function element(name, text = '') {
  const made = document.createElement(name);
  made.textContent = text;
  return made;
}

/**
 * The chart of the scores by the moment their games ended, a line per level, drawn from the view's
 * `chart` ([{name, colour, points: [across, up, …]}]): where each game stands, worked out by the views, in
 * thousandths of the chart's width and height.
 */
function drawChart(svg, lines) {
  svg.replaceChildren();
  const x = (across) => chartMargin + (across / 1000) * (chartWidth - 2 * chartMargin);
  const y = (up) => chartHeight - chartMargin - (up / 1000) * (chartHeight - 2 * chartMargin);
  svg.append(svgElement('path', {
    d: `M${chartMargin} ${chartMargin}V${chartHeight - chartMargin}H${chartWidth - chartMargin}`,
    class: 'chart-axes',
  }));
  for (const line of lines) {
    const at = [];
    for (let i = 0; i < line.points.length; i += 2) {
      at.push(`${x(line.points[i]).toFixed(1)},${y(line.points[i + 1]).toFixed(1)}`);
    }
    svg.append(svgElement('polyline', { points: at.join(' '), stroke: line.colour, class: 'chart-line' }));
    for (const point of at) {
      const [cx, cy] = point.split(',');
      svg.append(svgElement('circle', { cx, cy, r: 2.5, fill: line.colour }));
    }
  }
}

/**
 * The panel of "Mes parties", a window of its own over the page, opened from the strip below the game
 * window: the views, the chart, each game to watch again or share, and the journal exported or imported.
 * Its texts are the design's and the module's.
 */
export class JournalPanel {
  #texts;
  #store;
  #actions;
  #refresher = null;
  #opening = false;

  /**
   * `actions`: `watch(code)` watches a game (the panel closes first), `share(game)` shares {text, link}
   * and answers how that went ('shared', 'aborted', or the status to show), `download(text, fileName)`,
   * and `changed()` once an import has changed the journal.
   */
  /** `texts`: the design's `journal` texts, with the window's `close` caption and the share link's `linkName`. */
  constructor(texts, store, actions) {
    this.#texts = texts;
    this.#store = store;
    this.#actions = actions;
    this.dialog = byId('journal');
    byId('journal-title').textContent = texts.caption;
    byId('journal-close').setAttribute('aria-label', texts.close);
    byId('journal-share-link').setAttribute('aria-label', texts.linkName);
    byId('journal-chart').setAttribute('aria-label', texts.chart);
    byId('journal-chart-title').textContent = texts.chart;
    byId('journal-legend').setAttribute('aria-label', texts.legend);
    byId('journal-export').textContent = texts.export;
    byId('journal-import').textContent = texts.import;
    byId('journal-close').addEventListener('click', () => this.close());
    this.dialog.addEventListener('close', () => this.#stopRefreshing());
    byId('journal-export').addEventListener('click', () => this.#export());
    byId('journal-import').addEventListener('click', () => byId('journal-file').click());
    byId('journal-file').addEventListener('change', (event) => this.#import(event.target));
    byId('journal-share-link').addEventListener('focus', (event) => event.target.select());
    store.onChange = () => this.refresh();
  }

  get isOpen() { return this.dialog.open; }

  /** Opens the panel once its views are drawn: the journal's module may have to come first. */
  async open() {
    if (this.isOpen || this.#opening) return;
    this.#opening = true;
    byId('journal-status').textContent = '';
    byId('journal-share-result').hidden = true;
    try {
      await this.refresh();
    } finally {
      this.#opening = false;
    }
    this.dialog.showModal();
    // The countdown to the next challenge, and the moments, stay true while the panel is open.
    // Only the summary moves: the games' rows, and the keyboard's focus on one, stay.
    this.#refresher = setInterval(() => this.refresh({ summaryOnly: true }), 60_000);
  }

  close() { this.dialog.close(); }

  #stopRefreshing() {
    clearInterval(this.#refresher);
    this.#refresher = null;
  }

  /**
   * Draws the views again, as they stand now. Without the journal's module there are none: the panel says
   * that its games cannot be shown, and they can still be exported as the browser keeps them.
   */
  async refresh({ summaryOnly = false } = {}) {
    const view = (await this.#store.views(location.href)) ?? { summary: [], chart: [], sections: [] };
    const notices = [];
    if (this.#store.unavailable) notices.push(this.#texts.unavailable);
    if (!this.#store.kept) notices.push(this.#texts.notKept);
    else if (this.#store.mayBeCleared) notices.push(this.#texts.mayBeCleared);
    byId('journal-notice').replaceChildren(...notices.map((notice) => element('p', notice)));
    byId('journal-summary').replaceChildren(...view.summary.map((line) => element('li', line)));
    if (summaryOnly) return;

    byId('journal-chart-part').hidden = view.chart.length === 0;
    drawChart(byId('journal-chart'), view.chart);
    byId('journal-legend').replaceChildren(...view.chart.map((line) => {
      const item = element('li');
      const swatch = element('span');
      swatch.className = 'swatch';
      swatch.style.background = line.colour;
      item.append(swatch, line.name);
      return item;
    }));

    // An empty journal has nothing to export; one that cannot be read, nothing to import into.
    byId('journal-export').disabled = this.#store.unavailable ? !this.#store.text() : view.sections.length === 0;
    byId('journal-import').disabled = this.#store.unavailable;
    byId('journal-sections').replaceChildren(...view.sections.map((section) => {
      const part = element('section');
      const list = element('ol');
      list.append(...section.rows.map((row) => this.#row(row)));
      part.append(element('h3', section.title), list);
      return part;
    }));
  }

  #row(row) {
    const item = element('li');
    const watch = element('button', this.#texts.watch);
    const share = element('button', this.#texts.share);
    for (const button of [watch, share]) {
      button.type = 'button';
      button.setAttribute('aria-label', `${button.textContent} : ${row.text}`);
    }
    watch.addEventListener('click', () => {
      this.close();
      this.#actions.watch(row.code);
    });
    share.addEventListener('click', () => this.#share(row));
    item.append(element('span', row.text), watch, share);
    return item;
  }

  async #share(row) {
    const status = await this.#actions.share({ text: row.share, link: row.link });
    if (status === 'shared' || status === 'aborted') return;
    byId('journal-share-status').textContent = status;
    byId('journal-share-link').value = row.link;
    byId('journal-share-result').hidden = false;
  }

  #export() { this.#actions.download(this.#store.text(), this.#texts.fileName); }

  async #import(input) {
    const [file] = input.files;
    input.value = ''; // the same file may be chosen again
    if (!file) return;
    if (file.size > this.#texts.maxImportBytes) {
      byId('journal-status').textContent = `${this.#texts.tooBig}${file.name}.`;
      return;
    }
    let text;
    try {
      text = await file.text();
    } catch {
      byId('journal-status').textContent = this.#texts.unreadable;
      return;
    }
    byId('journal-status').textContent = (await this.#store.merge(text)) ?? this.#texts.unavailable;
    await this.refresh();
    this.#actions.changed();
  }
}
