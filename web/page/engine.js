// The game's module: every rule, text and number of play lives there; this wraps its numeric exports
// into calls that take and give JavaScript values.

/** What click() answers, as the module numbers it. */
export const ClickResult = Object.freeze({ offBoard: -1, noPiece: 0, removed: 1, loneShape: 2 });

const decoder = new TextDecoder();

async function instantiate(url) {
  const response = await fetchOk(url);
  try {
    return await WebAssembly.instantiateStreaming(response.clone(), {});
  } catch (error) {
    // A server that labels the module with another type defeats streaming compilation only.
    if (!(error instanceof TypeError)) throw error;
    return WebAssembly.instantiate(await response.arrayBuffer(), {});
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

  /** A new run, seeded as the desktop seeds each run, but from 64 unpredictable bits. */
  init() {
    const [low, high] = crypto.getRandomValues(new Uint32Array(2));
    this.#exports.init(low, high);
  }

  nextLevel() { return this.#exports.nextLevel(); }
  tickInterval() { return this.#exports.tickInterval(); }
  start() { this.#exports.start(); }
  /** True when this tick ended the game. */
  tick() { return this.#exports.tick() === 1; }
  click(cell) { return this.#exports.click(cell); }
  running() { return this.#exports.running() === 1; }
  nextSize(index) { return this.#exports.nextSize(index); }
  scoreCaption() { return this.#text(this.#exports.scoreCaption()); }
  endMessage() { return this.#text(this.#exports.endMessage()); }
  scoreFileName() { return this.#text(this.#exports.scoreFileName()); }
  scoreSavedMessage() { return this.#text(this.#exports.scoreSavedMessage()); }

  /** The board's colours, $00BBGGRR each, copied so that a later call cannot move them. */
  cells() {
    return new Uint32Array(this.#exports.memory.buffer, this.#exports.cells(), this.#exports.cellCount()).slice();
  }
}
