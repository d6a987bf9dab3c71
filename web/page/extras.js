// What the page adds below the game window, never over it: the day's challenge and its best score in this
// browser, the sharing of a game that ended, and the controls of a game being watched. Their texts come
// from the design; what they do to the game goes through the module's session like any other input.

const byId = (id) => document.getElementById(id);

/** Where this browser keeps its best score of a day's challenge: one entry a day, nothing else. */
const bestScoreKey = (date) => `doublonix.defi.${date}`;

function readBest(date) {
  try {
    const stored = Number(localStorage.getItem(bestScoreKey(date)));
    return Number.isSafeInteger(stored) && stored > 0 ? stored : null;
  } catch {
    return null; // storage refused, as private browsing may: the best score is simply not kept
  }
}

function keepBest(date, score) {
  try {
    if (score > (readBest(date) ?? 0)) localStorage.setItem(bestScoreKey(date), String(score));
  } catch {
    // as above
  }
}

/** A phone's share sheet where there is one to offer; a pointer that is a finger says it is a phone. */
const sharesBySheet = () => typeof navigator.share === 'function' && matchMedia('(pointer: coarse)').matches;

export class Extras {
  #texts;
  #game = null; // the latest ended game, as the module describes it
  #challenge = null;
  #relayOut;
  #shown = ''; // which controls showed at the last layout

  /**
   * `actions` holds what the controls ask of the game: `faster()` and `toEnd()` while a game is watched;
   * `relayOut()` lays the page out again once the controls shown have changed.
   */
  constructor(texts, actions, relayOut) {
    this.#texts = texts;
    this.#relayOut = relayOut;
    byId('challenge-link').textContent = texts.challengeLink;
    byId('challenge-link').title = texts.challengeLinkHint;
    byId('replay-caption').textContent = texts.watching;
    byId('replay-end').textContent = texts.toEnd;
    byId('share').textContent = texts.share;
    byId('share-link').setAttribute('aria-label', texts.linkName);
    byId('replay-faster').addEventListener('click', actions.faster);
    byId('replay-end').addEventListener('click', actions.toEnd);
    byId('share').addEventListener('click', () => this.#share());
    byId('share-link').addEventListener('focus', (event) => event.target.select());
  }

  /**
   * Whether the strip needs its height taken from the window's stage, the window leaving `room` pixels
   * below it: only where it does not fit there and holds a control the player needs. With no such control,
   * the way to the day's challenge is left out where it does not fit.
   */
  needsRoom(room) {
    const strip = byId('extras');
    const height = parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--extras-height'));
    const fits = room >= height;
    const needed = [...strip.children].some((control) => !control.hidden && control.id !== 'challenge-link');
    document.documentElement.classList.toggle('extras-none', !fits && !needed);
    return !fits && needed;
  }

  /** A new run: `challenge` is the module's {date, caption}, empty for free games. */
  newRun(challenge) {
    this.#challenge = challenge.date ? challenge : null;
    this.#game = null;
    byId('challenge-link').hidden = Boolean(this.#challenge);
    byId('challenge-caption').textContent = this.#challenge ? this.#challenge.caption : '';
    byId('challenge-info').hidden = !this.#challenge;
    this.#showBest();
    this.#hideShare();
    this.#relayOutIfChanged();
  }

  /**
   * The state of play after an input: whether a game is watched, the speed "Plus vite" gives next, and
   * whether the game runs.
   */
  update({ watching, nextSpeed, running }) {
    byId('replay-caption').hidden = !watching;
    for (const id of ['replay-faster', 'replay-end']) byId(id).hidden = !watching || !running;
    byId('replay-faster').textContent = `${this.#texts.faster}×${nextSpeed}`;
    if (running) this.#hideShare();
    this.#relayOutIfChanged();
  }

  /**
   * A game ended and its box is closed: `game` is the module's {link, text, score, date}, `watched` says
   * whether it was a record played back rather than the player's own game.
   */
  ended(game, { watched }) {
    if (!game.link) return;
    this.#game = game;
    if (game.date && !watched) {
      keepBest(game.date, game.score);
      this.#showBest();
    }
    byId('share').hidden = false;
    this.#relayOutIfChanged();
  }

  /** Lays the page out again when the controls shown are others than at the last layout. */
  #relayOutIfChanged() {
    const shown = [...byId('extras').querySelectorAll('[id]')].filter((control) => !control.hidden)
      .map((control) => control.id).join(' ');
    if (shown === this.#shown) return;
    this.#shown = shown;
    this.#relayOut();
  }

  #showBest() {
    const best = this.#challenge && readBest(this.#challenge.date);
    byId('challenge-best').hidden = !best;
    byId('challenge-best').textContent = best ? ` · ${this.#texts.best}${best}` : '';
  }

  #hideShare() {
    byId('share').hidden = true;
    byId('share-result').hidden = true;
  }

  async #share() {
    const game = this.#game;
    if (!game) return;
    if (sharesBySheet()) {
      try {
        await navigator.share({ text: game.text });
        return;
      } catch (error) {
        if (error?.name === 'AbortError') return; // the player closed the sheet
      }
    }
    let copied = false;
    try {
      await navigator.clipboard.writeText(game.text);
      copied = true;
    } catch {
      // no clipboard here: the link below is there to copy by hand
    }
    byId('share-status').textContent = copied ? this.#texts.copied : this.#texts.notCopied;
    byId('share-link').value = game.link;
    byId('share').hidden = true;
    byId('share-result').hidden = false;
    this.#relayOutIfChanged();
  }
}
