// Runs a WASI program under Node.js, as a native program runs: its arguments, its standard streams and
// its exit status. The web build's tests and the tools it runs at build time start this way.
// Usage: node --no-warnings run-wasi.mjs PROGRAM.wasm [ARGUMENT...]
import { readFile } from 'node:fs/promises';
import { basename } from 'node:path';
import { WASI } from 'node:wasi';

const [program, ...args] = process.argv.slice(2);
const wasi = new WASI({ version: 'preview1', args: [basename(program, '.wasm'), ...args], env: {}, returnOnExit: true });
const module = await WebAssembly.compile(await readFile(program));
// The imports by their module's name, as Node.js 18 (Debian 12's) takes them: it has no getImportObject().
const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: wasi.wasiImport });
process.exitCode = wasi.start(instance);
