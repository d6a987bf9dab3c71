// The static server of `make run-web`, the tests and the bench answers as a well-kept host would: each file
// with its type and length, nothing outside its folder, a refusal rather than a crash for whatever a client
// sends, whole files or a cut connection, never a short body passed off as whole, when a file changes
// while it is sent, and a file's compressed copy to a browser that accepts it. It runs as `make run-web` runs it, in a process of its own, so that a crash shows as
// one. Malformed paths go over a raw socket, since fetch would mend them before sending.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { once } from 'node:events';
import { mkdirSync, mkdtempSync, rmSync, truncateSync, unlinkSync, writeFileSync } from 'node:fs';
import { get } from 'node:http';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';

const top = mkdtempSync(join(tmpdir(), 'doublonix-serve-'));
const site = join(top, 'site');
// Far more than the loopback connection and both ends' buffers hold, so that the file is changed while most
// of it is still unread; sparse, so that it takes no room.
const bigSize = 64 << 20;
const files = {
  'index.html': '<!doctype html><title>Doublonix</title>',
  'main.js': 'export const answer = 42;\n',
  'doublonix.wasm': Buffer.from([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00]),
  'notes.xyz': 'no type of its own',
  'sub/index.html': '<!doctype html><title>sub</title>',
  'sub/style.css': 'body { margin: 0 }\n',
  // Copies beside a file, as the build writes them: both, or only one.
  'game.js': 'export const game = "Doublonix";\n'.repeat(20),
  'photo.svg': '<svg xmlns="http://www.w3.org/2000/svg"/>\n'.repeat(20),
};
files['game.js.br'] = brotliCompressSync(files['game.js']);
files['game.js.gz'] = gzipSync(files['game.js']);
files['photo.svg.gz'] = gzipSync(files['photo.svg']);
let server; // the server's process
let errors = ''; // what it wrote to standard error
let base; // its address
let port;

before(async () => {
  mkdirSync(join(site, 'sub'), { recursive: true });
  mkdirSync(join(site, 'empty'));
  for (const [name, content] of Object.entries(files)) writeFileSync(join(site, name), content);
  writeFileSync(join(top, 'secret.txt'), 'outside the site');
  execFileSync('mkfifo', [join(site, 'pipe.js')]);
  server = spawn(process.execPath, [fileURLToPath(new URL('../../web/serve.mjs', import.meta.url)), site],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  server.stderr.setEncoding('utf8').on('data', (text) => { errors += text; });
  for await (const line of createInterface({ input: server.stdout })) {
    base = line.match(/http:\/\/\S+/)?.[0];
    break;
  }
  assert.ok(base, `the server printed no address: ${errors}`);
  port = Number(new URL(base).port);
});

after(async () => {
  if (server?.exitCode === null) {
    server.kill();
    await once(server, 'exit');
  }
  rmSync(top, { recursive: true, force: true });
});

/** Whether the server still runs, and answers. */
async function stillServes() {
  assert.equal(server.exitCode, null, `the server ended: ${errors}`);
  assert.equal((await fetch(new URL('main.js', base))).status, 200);
}

/** Sends `text` as it is and reads until the server closes: the status, the headers and the body's bytes. */
function raw(text) {
  return new Promise((resolve, reject) => {
    const socket = connect(port, '127.0.0.1');
    const chunks = [];
    socket.on('data', (chunk) => chunks.push(chunk));
    socket.on('error', reject);
    socket.on('close', () => resolve(parse(Buffer.concat(chunks))));
    socket.write(text);
  });
}

function parse(bytes) {
  const end = bytes.indexOf('\r\n\r\n');
  const [statusLine, ...lines] = bytes.subarray(0, end).toString('latin1').split('\r\n');
  const headers = Object.fromEntries(lines.map((line) => {
    const colon = line.indexOf(':');
    return [line.slice(0, colon).toLowerCase(), line.slice(colon + 1).trim()];
  }));
  return { status: Number(statusLine.split(' ')[1]), headers, body: bytes.subarray(end + 4) };
}

const request = (method, target, headers = '') =>
  `${method} ${target} HTTP/1.1\r\nHost: localhost\r\n${headers}Connection: close\r\n\r\n`;

test('serves each file with its type, its length, no-cache and nosniff', async () => {
  const cases = [
    { path: '/', file: 'index.html', type: 'text/html; charset=utf-8' },
    { path: '/main.js?v=2', file: 'main.js', type: 'text/javascript; charset=utf-8' },
    { path: '/doublonix.wasm', file: 'doublonix.wasm', type: 'application/wasm' },
    { path: '/notes.xyz', file: 'notes.xyz', type: 'application/octet-stream' },
    { path: '/sub/', file: 'sub/index.html', type: 'text/html; charset=utf-8' },
    { path: '/sub/%73tyle.css', file: 'sub/style.css', type: 'text/css; charset=utf-8' },
  ];
  for (const { path, file, type } of cases) {
    const response = await fetch(new URL(path, base));
    const expected = Buffer.from(files[file]);
    assert.equal(response.status, 200, path);
    assert.equal(response.headers.get('content-type'), type, path);
    assert.equal(response.headers.get('content-length'), String(expected.length), path);
    assert.equal(response.headers.get('cache-control'), 'no-cache', path);
    assert.equal(response.headers.get('x-content-type-options'), 'nosniff', path);
    assert.deepEqual(Buffer.from(await response.arrayBuffer()), expected, path);
  }
});

test('HEAD answers the headers of GET without a body', async () => {
  const head = await raw(request('HEAD', '/doublonix.wasm'));
  assert.equal(head.status, 200);
  assert.equal(head.headers['content-type'], 'application/wasm');
  assert.equal(head.headers['content-length'], String(files['doublonix.wasm'].length));
  assert.equal(head.body.length, 0);
});

test('sends the compressed copy that the browser accepts best, and says that the answer varies with it', async () => {
  const decode = { br: brotliDecompressSync, gzip: gunzipSync, identity: (bytes) => bytes };
  const cases = [
    { file: 'game.js', accepts: 'gzip, deflate, br, zstd', coding: 'br' },
    { file: 'game.js', accepts: 'gzip', coding: 'gzip' },
    { file: 'game.js', accepts: 'br;q=0, gzip', coding: 'gzip' },
    { file: 'game.js', accepts: 'br;q=0.5, GZIP;q=0.9', coding: 'gzip' },
    { file: 'game.js', accepts: '*', coding: 'br' },
    { file: 'game.js', accepts: 'gzip;q=0, *', coding: 'br' },
    { file: 'game.js', accepts: 'deflate', coding: 'identity' },
    { file: 'game.js', accepts: 'br;q=0, gzip;q=0', coding: 'identity' },
    { file: 'game.js', accepts: undefined, coding: 'identity' },
    { file: 'photo.svg', accepts: 'br', coding: 'identity' },
    { file: 'photo.svg', accepts: 'br, gzip', coding: 'gzip' },
    { file: 'main.js', accepts: 'br, gzip', coding: 'identity', varies: false },
  ];
  for (const { file, accepts, coding, varies = true } of cases) {
    const what = `${file} to ${accepts}`;
    for (const method of ['GET', 'HEAD']) {
      const answer = await raw(request(method, `/${file}`, accepts === undefined ? '' : `Accept-Encoding: ${accepts}\r\n`));
      const sent = files[coding === 'identity' ? file : `${file}.${coding === 'br' ? 'br' : 'gz'}`];
      assert.equal(answer.status, 200, what);
      assert.equal(answer.headers['content-encoding'], coding === 'identity' ? undefined : coding, what);
      assert.equal(answer.headers['content-type'], file.endsWith('.js') ? 'text/javascript; charset=utf-8' : 'image/svg+xml', what);
      assert.equal(answer.headers['content-length'], String(Buffer.byteLength(sent)), what);
      assert.equal(answer.headers.vary, varies ? 'Accept-Encoding' : undefined, what);
      if (method === 'GET') assert.equal(decode[coding](answer.body).toString(), files[file], what);
    }
  }
  await stillServes();
});

test('refuses what it cannot serve, with nosniff, and goes on serving', async () => {
  const cases = [
    { target: '/%', status: 400 },
    { target: '/%E0%A4%A', status: 400 },
    { target: '/main%00.js', status: 400 },
    { method: 'POST', target: '/', status: 405 },
    { method: 'DELETE', target: '/main.js', status: 405 },
    { method: 'OPTIONS', target: '*', status: 405 },
    { target: '/..%2fsecret.txt', status: 403 },
    { target: '/sub/..%2f..%2f..%2f..%2f..%2f..%2fetc%2fpasswd', status: 403 },
    // Dot segments, even encoded, are taken out of the path as a URL's, so these stay inside the folder.
    { target: '/sub/%2e%2e/%2e%2e/secret.txt', status: 404 },
    { target: '/../../secret.txt', status: 404 },
    { target: '/missing.js', status: 404 },
    { target: '/main.js/', status: 404 },
    { target: '/empty/', status: 404 },
    { target: '/pipe.js', status: 404 },
  ];
  for (const { method = 'GET', target, status } of cases) {
    const answer = await raw(request(method, target));
    const what = `${method} ${target}`;
    assert.equal(answer.status, status, `${what} ${errors}`);
    assert.equal(answer.headers['x-content-type-options'], 'nosniff', what);
    assert.equal(answer.headers.allow, status === 405 ? 'GET, HEAD' : undefined, what);
    assert.ok(!answer.body.includes('outside the site'), what);
  }
  await stillServes();
});

/** Starts sending `name`, does `meanwhile` once the first bytes have come, and reads on until the end. */
function changedWhileSent(name, meanwhile) {
  return new Promise((resolve, reject) => {
    get(new URL(name, base), (response) => {
      let received = 0;
      response.once('data', () => {
        response.pause();
        meanwhile();
        response.resume();
      });
      response.on('data', (chunk) => { received += chunk.length; });
      response.on('end', () => resolve({ length: Number(response.headers['content-length']), received }));
      response.on('error', reject);
    }).on('error', reject);
  });
}

test('a file removed while it is sent still arrives whole', async () => {
  const file = join(site, 'removed.bin');
  writeFileSync(file, '');
  truncateSync(file, bigSize);
  const { length, received } = await changedWhileSent('removed.bin', () => unlinkSync(file));
  assert.equal(length, bigSize);
  assert.equal(received, bigSize);
  assert.equal((await fetch(new URL('removed.bin', base))).status, 404);
});

test('a file cut short while it is sent cuts the connection, not the next answer on it', async () => {
  const file = join(site, 'shrunk.bin');
  writeFileSync(file, '');
  truncateSync(file, bigSize);
  // Two requests on one connection: a short body taken as whole would run the second answer into the first.
  const answer = await new Promise((resolve) => {
    const socket = connect(port, '127.0.0.1');
    const chunks = [];
    socket.once('data', () => {
      socket.pause();
      truncateSync(file, 1000);
      socket.resume();
    });
    socket.on('data', (chunk) => chunks.push(chunk));
    socket.on('error', () => {}); // A reset ends the connection as well as a close.
    socket.on('close', () => resolve(parse(Buffer.concat(chunks))));
    socket.write(`GET /shrunk.bin HTTP/1.1\r\nHost: localhost\r\n\r\n${request('GET', '/main.js')}`);
  });
  assert.equal(answer.status, 200);
  assert.equal(answer.headers['content-length'], String(bigSize));
  assert.ok(answer.body.length < bigSize, `${answer.body.length} bytes`);
  assert.ok(!answer.body.includes('HTTP/1.1'), 'the next answer ran into the cut one');
  await stillServes();
});
