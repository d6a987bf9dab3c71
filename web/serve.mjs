// Serves a folder as a static web site on 127.0.0.1, as any static host would: the files as they are, each
// with its type, or the Brotli or gzip copy that the build wrote beside a file (FILE.br, FILE.gz) when the
// browser accepts it, as the hosts that serve precompressed files do. `make run-web` plays the site with it;
// the browser tests and the bench start it too.
// Usage: node serve.mjs FOLDER [PORT]   (port 0, the default, takes a free one; the address is printed)
import { constants } from 'node:fs';
import { open } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pipeline } from 'node:stream';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.woff2': 'font/woff2',
  '.webmanifest': 'application/manifest+json',
};

// A browser that guessed a type could run a file as something it is not; every answer says so, errors too.
const EVERY_ANSWER = { 'X-Content-Type-Options': 'nosniff' };

// Without O_NONBLOCK a named pipe in the folder would hold the open, and with it one of libuv's few threads,
// until some writer came; it opens at once instead, and is refused as no regular file.
const READ = constants.O_RDONLY | (constants.O_NONBLOCK ?? 0);

// The compressed copies a file may have beside it, by the build's order of preference.
const CODINGS = [['br', '.br'], ['gzip', '.gz']];

/**
 * What answers the requests for `folder`'s files, as a request listener of node:http, for a host that does
 * something more (a test's host that redirects some addresses, say) to hand the rest to.
 */
export function siteHandler(folder) {
  const root = resolve(folder);
  return (request, response) => {
    answer(root, request, response).catch(() => {
      // Nothing thrown may reach the process: one bad request must not end everyone's site.
      if (response.headersSent) response.destroy();
      else refuse(response, 500);
    });
  };
}

/** Starts serving `folder`; resolves to the server once it listens, its address in `server.url`. */
export async function serve(folder, port = 0) {
  const server = createServer(siteHandler(folder));
  await new Promise((listening) => server.listen(port, '127.0.0.1', listening));
  server.url = `http://127.0.0.1:${server.address().port}/`;
  return server;
}

async function answer(root, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') return refuse(response, 405, { Allow: 'GET, HEAD' });
  const path = decodedPath(request.url);
  if (path === null) return refuse(response, 400);
  const file = normalize(join(root, path));
  // Nothing outside the folder, whatever the path says once decoded.
  if (file !== root && !file.startsWith(root + sep)) return refuse(response, 403);
  const found = await openRegularFile(file);
  if (!found) return refuse(response, 404);
  const { name } = found;
  const { handle, size, coding, varies } = await representation(found, request.headers['accept-encoding']);
  response.writeHead(200, {
    ...EVERY_ANSWER,
    'Content-Type': TYPES[extname(name)] ?? 'application/octet-stream',
    'Content-Length': size,
    'Cache-Control': 'no-cache',
    ...(coding && { 'Content-Encoding': coding }),
    // A cache between the host and the browser keeps one answer for each coding.
    ...(varies && { Vary: 'Accept-Encoding' }),
  });
  if (request.method === 'HEAD' || size === 0) {
    await handle.close();
    return response.end();
  }
  // The handle's bytes are the ones just measured, whatever becomes of the path meanwhile; a file cut short
  // under it would leave the promised length unmet, so the connection is cut rather than a short body
  // passed off as whole, which would also run the next answer on the connection into this one.
  pipeline(handle.createReadStream({ start: 0, end: size - 1 }), async function* exactly(chunks) {
    let sent = 0;
    for await (const chunk of chunks) {
      sent += chunk.length;
      yield chunk;
    }
    if (sent < size) throw new Error(`${name}: ${sent} of ${size} bytes`);
  }, response, () => {});
}

/**
 * What to send of the file `found` to a browser that accepts `acceptEncoding`: the file, or the compressed
 * copy it accepts best, with its coding; `varies` when the file has a copy at all, so that the answer
 * depends on the header. The handles not sent are closed.
 */
async function representation(found, acceptEncoding) {
  const accepted = acceptedCodings(acceptEncoding);
  const copies = [];
  for (const [coding, suffix] of CODINGS) {
    const copy = await openRegularFile(found.name + suffix, { indexOfFolder: false });
    if (copy) copies.push({ ...copy, coding, quality: accepted(coding) });
  }
  const sent = copies.filter((copy) => copy.quality > 0)
    .reduce((chosen, copy) => (chosen && chosen.quality >= copy.quality ? chosen : copy), null) ?? found;
  await Promise.all([found, ...copies].filter((file) => file !== sent).map((file) => file.handle.close()));
  return { ...sent, varies: copies.length > 0 };
}

/**
 * The quality that an Accept-Encoding header gives each coding, as a function of the coding's name: 0 for
 * one it refuses (`;q=0`) or does not name, unless `*` gives the codings it does not name.
 */
function acceptedCodings(header = '') {
  const qualities = new Map();
  for (const item of header.split(',')) {
    const [coding, ...parameters] = item.split(';').map((part) => part.trim().toLowerCase());
    if (!coding) continue;
    const q = parameters.find((parameter) => parameter.startsWith('q='));
    const quality = q === undefined ? 1 : Number(q.slice(2));
    qualities.set(coding, Number.isFinite(quality) ? quality : 0);
  }
  return (coding) => qualities.get(coding) ?? qualities.get('*') ?? 0;
}

/** The request's path, decoded; null when it is no path or does not decode. */
function decodedPath(target) {
  try {
    // Prefixed rather than resolved against a base, so that "//name" stays a path instead of a host.
    const url = target.startsWith('/') ? new URL(`http://localhost${target}`) : new URL(target);
    const path = decodeURIComponent(url.pathname);
    return path.includes('\0') ? null : path;
  } catch {
    return null;
  }
}

/**
 * Opens the file, or a folder's index.html unless `indexOfFolder` is false; null when there is no regular
 * file there.
 */
async function openRegularFile(file, { indexOfFolder = true } = {}) {
  for (const name of indexOfFolder ? [file, join(file, 'index.html')] : [file]) {
    let handle;
    try {
      handle = await open(name, READ);
      const info = await handle.stat();
      if (info.isFile()) return { handle, name, size: info.size };
      await handle.close();
      if (!info.isDirectory()) return null;
    } catch {
      await handle?.close().catch(() => {});
      return null;
    }
  }
  return null;
}

function refuse(response, status, headers = {}) {
  const body = `${status}\n`;
  response.writeHead(status, {
    ...EVERY_ANSWER,
    ...headers,
    'Content-Type': 'text/plain; charset=utf-8',
    'Content-Length': Buffer.byteLength(body),
  });
  response.end(body);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const server = await serve(folder, Number(port ?? 0));
  console.log(`Doublonix : ${server.url}  (Ctrl+C pour arrêter)`);
}
