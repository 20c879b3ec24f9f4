// Chromium and a static server on the loopback address, for the browser's tests and benchmark.
import { createServer } from 'node:http';
import { existsSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';

// The chromium a setting names (TAMLOR_CHROMIUM), or the first on PATH.
export function findChromium() {
  if (process.env.TAMLOR_CHROMIUM) return process.env.TAMLOR_CHROMIUM;
  for (const folder of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(folder, name);
      if (existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH; install it (scripts/setup.sh) or name it in TAMLOR_CHROMIUM');
}

// The machine's network is closed: Chromium's own background connections stay off.
export function chromiumArguments() {
  return ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
}

const TYPES = { '.html': 'text/html', '.mjs': 'text/javascript', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.json': 'application/json', '.png': 'image/png' };

// Serves each URL prefix from its folder (the longest prefix first) on 127.0.0.1, with the given
// headers on every answer.
export function serve(roots, headers = {}) {
  const prefixes = Object.keys(roots).sort((a, b) => b.length - a.length);
  const server = createServer((request, response) => {
    const url = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const prefix = prefixes.find((p) => url.startsWith(p));
    const root = path.resolve(roots[prefix]);
    const file = path.resolve(root, '.' + url.slice(prefix.length - 1));
    if (!file.startsWith(root) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { ...headers, 'content-type': TYPES[path.extname(file)] ?? 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}`, close: () => server.close() });
    });
  });
}
