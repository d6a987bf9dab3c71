// The game's beeps, made on the spot: the desktop rings the system bell, a page has only Web Audio.
// Browsers keep audio off until the player does something, so the context waits for the first gesture that
// lets it sound: a key, a mouse button's press, or the end of a tap (a touch's press does not count), which
// comes before the tap's click, so that the tap's own beeps sound.

const pitchHz = 800;
const beepSeconds = 0.12;
const rampSeconds = 0.01; // soft edges, no click at either end
const gapSeconds = 0.06;  // between beeps in a row, so two beeps are heard as two
const loudness = 0.2;

export class Beeper {
  #context = null;

  constructor() {
    const wake = () => this.#wake();
    for (const type of ['keydown', 'pointerdown', 'pointerup', 'touchend', 'click']) {
      window.addEventListener(type, wake, { capture: true });
    }
  }

  #wake() {
    if (!window.AudioContext) return;
    this.#context ??= new AudioContext();
    if (this.#context.state === 'suspended') this.#context.resume().catch(() => {});
  }

  /** `count` beeps, one after the other; silent until the player's first gesture. */
  beep(count = 1) {
    const context = this.#context;
    if (!context) return;
    let start = context.currentTime;
    for (let i = 0; i < count; i += 1) {
      this.#tone(context, start);
      start += beepSeconds + gapSeconds;
    }
  }

  #tone(context, start) {
    const oscillator = context.createOscillator();
    oscillator.type = 'sine';
    oscillator.frequency.value = pitchHz;
    const envelope = context.createGain();
    const end = start + beepSeconds;
    envelope.gain.setValueAtTime(0, start);
    envelope.gain.linearRampToValueAtTime(loudness, start + rampSeconds);
    envelope.gain.setValueAtTime(loudness, end - rampSeconds);
    envelope.gain.linearRampToValueAtTime(0, end);
    oscillator.connect(envelope).connect(context.destination);
    oscillator.start(start);
    oscillator.stop(end);
  }
}
