// The windows that play does not need before its first input: the rules, the farewell and the panel of
// "Mes parties". The build bundles them on their own, and the page asks for them once it is playable or when
// one of them is first wanted, so that the bytes before play are play's alone. Their style sheet comes with
// them, and so does their design (`design`: the rules' and the farewell's): this module is ready once both
// have, so that no window shows undrawn.

const designRead = fetch('windows.json').then((response) => {
  if (!response.ok) throw new Error(`${response.url}: ${response.status}`);
  return response.json();
});
const sheet = document.createElement('link');
sheet.rel = 'stylesheet';
sheet.href = 'windows.css';
await new Promise((loaded, failed) => {
  sheet.onload = loaded;
  sheet.onerror = () => failed(new Error(`${sheet.href} could not be had`));
  document.head.append(sheet);
});
export const design = await designRead;

export { RulesWindow, FarewellWindow } from './dialogs.js';
export { JournalPanel } from './journal.js';
