// Builds the samples as their users would, each with its bundler from the lockfile: React with
// esbuild (development and production), Vue with vite. The package is resolved by its name, as
// an installed dependency: build/web/samples/node_modules/tamlor is the built package.
import { cpSync, mkdirSync, readdirSync, rmSync, symlinkSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

export async function buildSamples(web, sources) {
  const root = path.join(web, 'samples');
  rmSync(root, { recursive: true, force: true });
  const modules = path.join(root, 'node_modules');
  mkdirSync(modules, { recursive: true });
  const installed = path.join(web, 'node', 'node_modules');
  for (const name of readdirSync(installed)) if (!name.startsWith('.')) symlinkSync(path.join(installed, name), path.join(modules, name));
  symlinkSync(path.join(web, 'tamlor'), path.join(modules, 'tamlor'));
  const require = createRequire(path.join(web, 'node', 'package.json'));

  const esbuild = require('esbuild');
  for (const mode of ['development', 'production']) {
    const out = path.join(root, `react-${mode}`);
    cpSync(path.join(sources, 'react'), out, { recursive: true });
    await esbuild.build({
      entryPoints: [path.join(out, 'main.jsx')],
      bundle: true,
      outfile: path.join(out, 'main.js'),
      format: 'iife',
      target: 'es2020',
      minify: mode === 'production',
      define: { 'process.env.NODE_ENV': JSON.stringify(mode) },
      loader: { '.wasm': 'file' },
      jsx: 'automatic',
      logLevel: 'error',
    });
  }

  const vue = path.join(root, 'vue-source');
  cpSync(path.join(sources, 'vue'), vue, { recursive: true });
  const vite = path.join(path.dirname(require.resolve('vite/package.json')), 'dist', 'node', 'index.js');
  const { build } = await import(pathToFileURL(vite).href);
  await build({ root: vue, base: './', configFile: false, logLevel: 'error', build: { outDir: path.join(root, 'vue'), emptyOutDir: true } });
  return root;
}
