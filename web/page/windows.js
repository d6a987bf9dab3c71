// The windows that play does not need before its first input: the rules, the farewell and the panel of
// "Mes parties". The build bundles them on their own, and the page asks for them once it is playable or when
// one of them is first wanted, so that the bytes before play are play's alone.

export { RulesWindow, FarewellWindow } from './dialogs.js';
export { JournalPanel } from './journal.js';
