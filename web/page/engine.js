// The game's module: the session that decides what every click and tick does, with the rules and the
// design behind it. This wraps its exports into calls that take and give JavaScript values: each input
// answers with the effects the page applies, in order (see session_exports.cpp for their shapes).

/** How writing the score's file went, as the module numbers it. */
export const WriteResult = Object.freeze({ written: 0, cannotCreate: 1, writeFailed: 2 });

const decoder = new TextDecoder();
const encoder = new TextEncoder();

async function instantiate(url) {
  try {
    return await WebAssembly.instantiateStreaming(fetchOk(url), {});
  } catch (error) {
    // A server that labels the module with another type defeats streaming compilation only. The module is
    // asked for again rather than kept as an unread copy, which would hold its request open, and with it
    // a new build of the site from taking over.
    if (!(error instanceof TypeError)) throw error;
    return WebAssembly.instantiate(await (await fetchOk(url)).arrayBuffer(), {});
  }
}

async function fetchOk(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url} : ${response.status} ${response.statusText}`);
  return response;
}

export async function loadEngine(url) {
  const { instance } = await instantiate(url);
  instance.exports._initialize();
  return new Engine(instance.exports);
}

class Engine {
  #exports;

  constructor(exports) {
    this.#exports = exports;
  }

  /** A text handed out by the module lasts only until its next call: it is copied out at once. */
  #text(pointer) {
    const bytes = new Uint8Array(this.#exports.memory.buffer);
    const end = bytes.indexOf(0, pointer);
    return decoder.decode(bytes.subarray(pointer, end));
  }

  #effects(pointer) { return JSON.parse(this.#text(pointer)).effects; }

  /** Hands `text` to the module, for the call that follows to read. */
  #pass(text) {
    const bytes = encoder.encode(text);
    const pointer = this.#exports.inputBuffer(bytes.length);
    new Uint8Array(this.#exports.memory.buffer, pointer, bytes.length).set(bytes);
  }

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
   * The latest game that ended, {link, text, score, watched, date}, with its link to the page at `pageUrl`;
   * or {}.
   */
  lastGame(pageUrl) {
    this.#pass(pageUrl);
    return JSON.parse(this.#text(this.#exports.lastGame()));
  }

  /**
   * The player's journal of games, whose text the page stores: `journalRead(text)` hands the stored text
   * in, for the calls after it. `journalAdd()` adds the latest game that ended, now, and answers with the
   * text to store, or '' when there was nothing new; `journalMerge(text)` merges an imported text, and
   * answers {text, report}; `journalViews(pageUrl)` answers what "Mes parties" shows, now, in the player's
   * time (see journal_view.hpp); `journalBest()` the journal's best of the run's challenge, or 0.
   */
  journalRead(text) {
    this.#pass(text);
    this.#exports.journalRead();
  }
  journalAdd() { return this.#text(this.#exports.journalAdd(Date.now() / 1000)); }
  journalMerge(text) {
    this.#pass(text);
    return JSON.parse(this.#text(this.#exports.journalMerge()));
  }
  journalViews(pageUrl) {
    this.#pass(pageUrl);
    const utcOffsetSeconds = -new Date().getTimezoneOffset() * 60;
    return JSON.parse(this.#text(this.#exports.journalViews(Date.now() / 1000, utcOffsetSeconds)));
  }
  journalBest() { return this.#exports.journalBest(); }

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
