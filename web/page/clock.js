// The game's tick timer. Ticks fall on a fixed grid, epoch + n × interval, so that the lateness of one
// setTimeout never shifts the next: a slow tick or a busy page costs no time over a long game.
// A hidden page never ticks: the clock pauses with what is left of the current interval and goes on
// with it when the page shows again, without making up for the ticks it missed.

const pageHidden = () => document.visibilityState === 'hidden';

export class Clock {
  #onTick;
  #interval = 0;
  #epoch = 0;
  #count = 0;
  #timer = null;
  #running = false;
  #remainder = null; // set while paused: ms left of the current interval

  constructor(onTick) {
    this.#onTick = onTick;
    document.addEventListener('visibilitychange', () => (pageHidden() ? this.#pause() : this.#resume()));
  }

  get running() { return this.#running; }

  /** Starts ticking every `interval` ms from now; a running clock keeps its rhythm. */
  start(interval) {
    if (this.#running) return;
    this.#running = true;
    this.#restart(interval);
  }

  /** A new interval, timed from now: the next tick comes one whole new interval later. */
  changeInterval(interval) {
    if (this.#running) this.#restart(interval);
    else this.#interval = interval;
  }

  stop() {
    this.#running = false;
    this.#remainder = null;
    this.#cancel();
  }

  #restart(interval) {
    this.#cancel();
    this.#interval = interval;
    this.#remainder = null;
    this.#continueAfter(interval);
  }

  /** The next tick `delay` ms from now, then every interval after it. */
  #continueAfter(delay) {
    this.#epoch = performance.now() + delay - this.#interval;
    this.#count = 1;
    if (pageHidden()) this.#remainder = delay;
    else this.#schedule();
  }

  #dueTime() { return this.#epoch + this.#count * this.#interval; }

  #schedule() {
    this.#timer = setTimeout(() => this.#fire(), Math.max(0, this.#dueTime() - performance.now()));
  }

  #cancel() {
    clearTimeout(this.#timer);
    this.#timer = null;
  }

  #fire() {
    this.#timer = null;
    if (!this.#running) return;
    if (pageHidden()) {
      this.#pause();
      return;
    }
    const now = performance.now();
    if (now < this.#dueTime()) {
      this.#schedule(); // timers may wake a little early
      return;
    }
    // One tick however late it is: the next slot is the first one still ahead.
    const slotsPassed = Math.floor((now - this.#epoch) / this.#interval);
    this.#count = Math.max(this.#count + 1, slotsPassed + 1);
    this.#onTick();
    // The tick may have stopped or re-timed the clock.
    if (this.#running && this.#timer === null && this.#remainder === null) this.#schedule();
  }

  #pause() {
    if (!this.#running || this.#remainder !== null) return;
    const left = this.#dueTime() - performance.now();
    this.#remainder = Math.min(this.#interval, Math.max(0, left));
    this.#cancel();
  }

  #resume() {
    if (!this.#running || this.#remainder === null) return;
    const delay = this.#remainder;
    this.#remainder = null;
    this.#continueAfter(delay);
  }
}
