// What the page adds below the game window, never over it: the day's challenge and its best score in this
// browser, the sharing of a game that ended, the controls of a game being watched, the way to "Mes
// parties" while no game runs, and what the game's session is busy with while that takes a while. Their texts come from the design and the session; what
// they do to the game goes through the module's session like any other input.

const byId = (id) => document.getElementById(id);

/** Where this browser keeps the player's choice of the contrast mode, once the player has made one. */
const contrastKey = 'doublonix.contraste';

/** Whether the contrast mode is on: as the player last chose here, or else as the system asks. */
export function contrastChosen() {
  try {
    const stored = localStorage.getItem(contrastKey);
    if (stored === 'oui' || stored === 'non') return stored === 'oui';
  } catch {
    // storage refused: the system's wish alone decides
  }
  return matchMedia('(prefers-contrast: more)').matches;
}

function keepContrast(on) {
  try {
    localStorage.setItem(contrastKey, on ? 'oui' : 'non');
  } catch {
    // storage refused: the choice lasts as long as the page
  }
}

/** A phone's share sheet where there is one to offer; a pointer that is a finger says it is a phone. */
const sharesBySheet = () => typeof navigator.share === 'function' && matchMedia('(pointer: coarse)').matches;

/**
 * Shares `game` ({text, link}): by the phone's share sheet, or else by the clipboard. Answers 'shared',
 * 'aborted' when the player closed the sheet, or what to show beside the link, as `texts` word it: that
 * the text was copied, or that the link is there to copy by hand.
 */
export async function shareGame(game, texts) {
  if (sharesBySheet()) {
    try {
      await navigator.share({ text: game.text });
      return 'shared';
    } catch (error) {
      if (error?.name === 'AbortError') return 'aborted';
    }
  }
  try {
    await navigator.clipboard.writeText(game.text);
    return texts.copied;
  } catch {
    return texts.notCopied; // no clipboard here: the link is there to copy by hand
  }
}

export class Extras {
  #texts;
  #game = null; // the latest ended game, as the module describes it
  #challenge = null;
  #watched = null; // the game being watched, as the module describes it
  #relayOut;
  #shown = ''; // which controls showed at the last layout
  #journal = null; // where the player's games are kept, once the game's module has come
  #bestAsked = 0; // how many times the strip's best was asked for

  /**
   * `actions` holds what the controls ask of the game: `faster()` and `toEnd()` while a game is watched,
   * `contrast(on)` at the contrast mode's switch; `relayOut()` lays the page out again once the controls
   * shown have changed.
   */
  constructor(texts, actions, relayOut) {
    this.#texts = texts;
    this.#relayOut = relayOut;
    byId('challenge-link').textContent = texts.challengeLink;
    byId('challenge-link').title = texts.challengeLinkHint;
    byId('replay-end').textContent = texts.toEnd;
    byId('share').textContent = texts.share;
    byId('share-link').setAttribute('aria-label', texts.linkName);
    byId('replay-faster').addEventListener('click', actions.faster);
    byId('replay-end').addEventListener('click', actions.toEnd);
    byId('share').addEventListener('click', () => this.#share());
    byId('share-link').addEventListener('focus', (event) => event.target.select());
    // The strip's switch, where the strip has room for it, and the rules' on every screen.
    for (const contrast of document.querySelectorAll('.contrast-switch')) {
      contrast.textContent = texts.contrast;
      contrast.title = texts.contrastHint;
      contrast.addEventListener('click', () => {
        const on = contrast.getAttribute('aria-pressed') !== 'true';
        keepContrast(on);
        actions.contrast(on);
      });
    }
    // Shown once it has its caption: standing at the strip's end, out of the flow, it moves nothing.
    byId('contrast').hidden = false;
  }

  /** The contrast mode's switches show whether it is on. */
  showContrast(on) {
    for (const contrast of document.querySelectorAll('.contrast-switch')) {
      contrast.setAttribute('aria-pressed', String(on));
    }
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
    const optional = ['challenge-link', 'contrast', 'journal-open'];
    const needed = [...strip.children].some((control) => !control.hidden && !optional.includes(control.id));
    document.documentElement.classList.toggle('extras-none', !fits && !needed);
    return !fits && needed;
  }

  /** Where the player's games are kept from now on (journal.js's JournalStore). */
  keepGamesIn(journal) {
    this.#journal = journal;
  }

  /** A new run: `challenge` is the module's {date, caption}, empty for free games. */
  newRun(challenge) {
    this.#challenge = challenge.date ? challenge : null;
    this.#game = null;
    // While a game runs, it would run out unseen behind the panel.
    byId('journal-open').hidden = false;
    // A new run's session watches nothing until it says so.
    this.showControls({ watching: false, caption: '', challenge: '', offered: false, nextSpeed: 2 });
    this.#hideShare();
    this.showWork('');
  }

  /**
   * What the controls of a watched game show, as the session says whenever that changes: `controls` is
   * its {watching, caption, challenge, offered, nextSpeed}. The strip names the game watched, and for a
   * challenge its day, which may be another than the run's own; once watching ends, the run's own
   * challenge is back. "Plus vite" and "Aller à la fin" stand while the session offers them.
   */
  showControls({ watching, caption, challenge, offered, nextSpeed }) {
    this.#watched = watching ? { caption, challenge } : null;
    byId('replay-caption').textContent = caption;
    byId('replay-caption').hidden = !watching;
    for (const id of ['replay-faster', 'replay-end']) byId(id).hidden = !offered;
    byId('replay-faster').textContent = `${this.#texts.faster}×${nextSpeed}`;
    this.#showChallenge();
  }

  /** A game runs: the one that ended is no longer there to share. */
  gameRuns() {
    this.#hideShare();
    byId('journal-open').hidden = true;
    this.#relayOutIfChanged();
  }

  /** What the session is busy with, while that lasts long enough to say; '' once it is over. */
  showWork(status) {
    byId('work-status').textContent = status;
    byId('work-status').hidden = !status;
    this.#relayOutIfChanged();
  }

  /**
   * A game ended, its box about to show: `game` is the module's {code, link, text, score, watched, date}, where
   * `watched` says whether it was a record played back rather than the player's own game. The player's
   * game is kept at once, as the player may well close the page rather than the box.
   */
  ended(game) {
    this.#game = game.link ? game : null;
    byId('journal-open').hidden = false;
    if (this.#game && !game.watched) this.#journal?.add(game.code);
    this.#showBest();
    this.#relayOutIfChanged();
  }

  /** The journal has changed otherwise than by a game of this page's: the strip's best may be another. */
  journalChanged() {
    this.#showBest();
    this.#relayOutIfChanged();
  }

  /** The box of the game that ended is closed: the game can be shared now. */
  offerSharing() {
    if (!this.#game) return;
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

  /** The challenge the strip names: the watched game's, if it is one, else the run's own, if any. */
  #showChallenge() {
    const caption = this.#watched ? this.#watched.challenge : this.#challenge?.caption;
    byId('challenge-link').hidden = Boolean(caption);
    byId('challenge-caption').textContent = caption ?? '';
    byId('challenge-info').hidden = !caption;
    this.#showBest();
    this.#relayOutIfChanged();
  }

  /**
   * The player's own best of the run's challenge; a game watched is another's, shown without it. The best
   * is the journal's, whose module may not have come yet: until it has, the strip's controls stand in their
   * places unseen, so that the best, once it shows, moves none of them. Only the latest asking shows.
   */
  async #showBest() {
    const asked = ++this.#bestAsked;
    const date = !this.#watched && this.#challenge?.date;
    const root = document.documentElement.classList;
    let best = 0;
    if (date && this.#journal) {
      root.add('extras-waiting');
      best = await this.#journal.best(date);
      if (asked !== this.#bestAsked) return;
    }
    root.remove('extras-waiting');
    byId('challenge-best').hidden = !best;
    byId('challenge-best').textContent = best ? ` · ${this.#texts.best}${best}` : '';
    this.#relayOutIfChanged();
  }

  #hideShare() {
    byId('share').hidden = true;
    byId('share-result').hidden = true;
  }

  async #share() {
    const game = this.#game;
    if (!game) return;
    const status = await shareGame(game, this.#texts);
    if (status === 'shared' || status === 'aborted') return;
    byId('share-status').textContent = status;
    byId('share-link').value = game.link;
    byId('share').hidden = true;
    byId('share-result').hidden = false;
    this.#relayOutIfChanged();
  }
}
