// The page's two modules. The game's: the session that decides what every click and tick does, with the
// rules and the design behind it; each input answers with the effects the page applies, in order (see
// session_exports.cpp for their shapes). The journal's ("Mes parties", journal_exports.cpp): the player's
// journal of games, its views and its merges, asked for once play has started, so that the bytes that
// come before the first input are play's alone. This wraps their exports into calls that take and give
// JavaScript values.

/** How writing the score's file went, as the module numbers it. */
export const WriteResult = Object.freeze({ written: 0, cannotCreate: 1, writeFailed: 2 });

const decoder = new TextDecoder();
const encoder = new TextEncoder();

async function instantiate(url, imports) {
  try {
    return await WebAssembly.instantiateStreaming(fetchOk(url), imports);
  } catch (error) {
    // A server that labels the module with another type defeats streaming compilation only. The module is
    // asked for again rather than kept as an unread copy, which would hold its request open, and with it
    // a new build of the site from taking over.
    if (!(error instanceof TypeError)) throw error;
    return WebAssembly.instantiate(await (await fetchOk(url)).arrayBuffer(), imports);
  }
}

async function fetchOk(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url} : ${response.status} ${response.statusText}`);
  return response;
}

/** A module's exports, started, with its way of passing texts both ways. */
async function load(url, imports = {}) {
  const { instance } = await instantiate(url, imports);
  instance.exports._initialize();
  return new Texts(instance.exports);
}

export async function loadEngine(url) { return new Engine(await load(url)); }
/** The journal's module shows each moment in the player's time as it was then, which the browser knows. */
const journalImports = {
  page: { utcOffsetAt: (seconds) => -new Date(seconds * 1000).getTimezoneOffset() * 60 },
};
export async function loadJournal(url) { return new JournalModule(await load(url, journalImports)); }

/** How both modules take and give texts: UTF-8 in their memory. */
class Texts {
  constructor(exports) {
    this.exports = exports;
  }

  /** A text handed out by the module lasts only until its next call: it is copied out at once. */
  out(pointer) {
    const bytes = new Uint8Array(this.exports.memory.buffer);
    const end = bytes.indexOf(0, pointer);
    return decoder.decode(bytes.subarray(pointer, end));
  }

  /** Hands `text` to the module, for the call that follows to read. */
  pass(text) {
    const bytes = encoder.encode(text);
    const pointer = this.exports.inputBuffer(bytes.length);
    new Uint8Array(this.exports.memory.buffer, pointer, bytes.length).set(bytes);
  }
}

class Engine {
  #exports;
  #texts;

  constructor(texts) {
    this.#texts = texts;
    this.#exports = texts.exports;
  }

  #text(pointer) { return this.#texts.out(pointer); }
  #effects(pointer) { return JSON.parse(this.#text(pointer)).effects; }
  #pass(text) { this.#texts.pass(text); }

  /** A new run of free games, seeded as the desktop seeds each run, but from 64 unpredictable bits. */
  init() {
    const [low, high] = crypto.getRandomValues(new Uint32Array(2));
    this.#exports.init(low, high);
  }

  /** A new run of today's challenge, the day being UTC's. */
  initChallengeToday() { this.#exports.initChallengeToday(Math.floor(Date.now() / 1000)); }

  /**
   * A new run of the challenge of `date` ("YYYY-MM-DD"); of free games when that is no date of a challenge,
   * or of one that has not begun anywhere yet, with the effects that say so. The module is told the time,
   * as it reads no clock of its own.
   */
  initChallengeOn(date) {
    const [low, high] = crypto.getRandomValues(new Uint32Array(2));
    this.#pass(date);
    return this.#effects(this.#exports.initChallengeOn(low, high, Date.now() / 1000));
  }

  firstTurn() { return this.#effects(this.#exports.firstTurn()); }
  go() { return this.#effects(this.#exports.go()); }
  tick() { return this.#effects(this.#exports.tick()); }
  clickCell(cell) { return this.#effects(this.#exports.clickCell(cell)); }
  clickLevel() { return this.#effects(this.#exports.clickLevel()); }
  clickSize() { return this.#effects(this.#exports.clickSize()); }
  clickRules() { return this.#effects(this.#exports.clickRules()); }
  clickScore() { return this.#effects(this.#exports.clickScore()); }
  scoreFileWritten(result) { return this.#effects(this.#exports.scoreFileWritten(result)); }
  closeWindow() { return this.#effects(this.#exports.closeWindow()); }
  closeFarewell() { return this.#effects(this.#exports.closeFarewell()); }

  /** Watches the game of `code`, or of a whole link to it; a code that holds none answers with a box. */
  watch(code) {
    this.#pass(code);
    return this.#effects(this.#exports.watch());
  }
  replayInput() { return this.#effects(this.#exports.replayInput()); }
  replayToEnd() { return this.#effects(this.#exports.replayToEnd()); }
  /**
   * Up to `steps` more steps of the work that a "busy" effect began: taken a slice at a time, so that the
   * page answers its player between slices.
   */
  continueWork(steps) { return this.#effects(this.#exports.continueWork(steps)); }
  watchFaster() { return this.#effects(this.#exports.watchFaster()); }

  /** The run's challenge, {date, caption}, or {} for free games. */
  challenge() { return JSON.parse(this.#text(this.#exports.challenge())); }
  /**
   * The latest game that ended, {code, link, text, score, watched, date}, with its link to the page at
   * `pageUrl`; or {}.
   */
  lastGame(pageUrl) {
    this.#pass(pageUrl);
    return JSON.parse(this.#text(this.#exports.lastGame()));
  }

  /** The cell under a point of the board panel at the current size, or -1. */
  cellAt(x, y) { return this.#exports.cellAt(x, y); }
  /** Where the score stands on its zeros, for a caption `width` wide. */
  scoreLeft(zerosLeft, zerosWidth, width) { return this.#exports.scoreLeft(zerosLeft, zerosWidth, width); }

  /** The contrast mode's lines: each cell's sides (top 1, right 2, bottom 4, left 8), copied. */
  outlines() {
    return new Uint8Array(this.#exports.memory.buffer, this.#exports.outlines(), this.#exports.cellCount()).slice();
  }

  /**
   * A key on the board, by its number (BoardKey: left 0, right 1, up 2, down 3, Enter or Space 4): the cell
   * it clicks, or -1. The cursor's moves and bounds are the module's, as on the desktop.
   */
  cursorKey(key, repeat) { return this.#exports.cursorKey(key, repeat ? 1 : 0); }
  /** The keyboard's cell. */
  cursorCell() { return this.#exports.cursorCell(); }

  /** The board's colours, $00BBGGRR each, copied so that a later call cannot move them. */
  cells() {
    return new Uint32Array(this.#exports.memory.buffer, this.#exports.cells(), this.#exports.cellCount()).slice();
  }
}

/**
 * The player's journal of games, whose text the page stores: `read(text)` hands the stored text in, for the
 * calls after it. `add(code, seconds)` adds the game of `code`, ended at `seconds` since 1970, and answers
 * with the text to store, or '' when there was nothing new; `merge(text)` merges an imported text, and
 * answers {text, report}; `views(pageUrl)` answers what "Mes parties" shows, now, in the player's time (see
 * journal_view.hpp); `best(date)` the journal's best of the challenge of `date` ("YYYY-MM-DD"), or 0.
 */
class JournalModule {
  #exports;
  #texts;

  constructor(texts) {
    this.#texts = texts;
    this.#exports = texts.exports;
  }

  read(text) {
    this.#texts.pass(text);
    this.#exports.journalRead();
  }
  add(code, seconds) {
    this.#texts.pass(code);
    return this.#texts.out(this.#exports.journalAdd(seconds));
  }
  merge(text) {
    this.#texts.pass(text);
    return JSON.parse(this.#texts.out(this.#exports.journalMerge()));
  }
  views(pageUrl) {
    this.#texts.pass(pageUrl);
    return JSON.parse(this.#texts.out(this.#exports.journalViews(Date.now() / 1000)));
  }
  best(date) {
    this.#texts.pass(date);
    return this.#exports.journalBest();
  }
}
