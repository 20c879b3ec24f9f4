// The package as a project takes it, in Node.js: npm packs every module the entry imports, tsc
// --strict takes a page written against its declarations, and a server's import of it does
// nothing until a field is attached.
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync, cpSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

export function packageTests(web, here) {
  const tests = [];
  const test = (name, body) => tests.push([`Package/${name}`, body]);
  const packageFolder = path.join(web, 'tamlor');

  test('NpmPacksEveryModuleTheEntryImports', async ({ failures }) => {
    const [packed] = JSON.parse(execFileSync('npm', ['pack', '--dry-run', '--json', '--ignore-scripts'], { cwd: packageFolder, encoding: 'utf8' }));
    const files = new Set(packed.files.map((file) => file.path));
    const wanted = ['index.mjs', 'index.d.ts', 'tamlor.css', 'tamlor-engine.wasm'];
    for (const module of readdirModules(packageFolder)) wanted.push(module);
    for (const file of wanted) if (!files.has(file)) failures.push(`npm pack leaves out ${file}`);
  });

  test('TypeScriptStrictTakesAPageWrittenAgainstTheDeclarations', async ({ failures }) => {
    const folder = path.join(web, 'samples', 'types');
    mkdirSync(folder, { recursive: true });
    cpSync(path.join(here, 'types', 'check.ts'), path.join(folder, 'check.ts'));
    writeFileSync(path.join(folder, 'tsconfig.json'), JSON.stringify({
      compilerOptions: { strict: true, noEmit: true, target: 'es2020', lib: ['es2020', 'dom'], module: 'esnext', moduleResolution: 'bundler', skipLibCheck: false },
      files: ['check.ts'],
    }));
    const tsc = createRequire(path.join(web, 'node', 'package.json')).resolve('typescript/bin/tsc');
    try {
      execFileSync(process.execPath, [tsc, '-p', folder], { encoding: 'utf8' });
    } catch (error) {
      failures.push(`tsc: ${error.stdout || error.message}`);
    }
  });

  test('AServerImportDoesNothingUntilAFieldIsAttached', async ({ failures, expectEqual }) => {
    const fetched = [];
    const fetch = globalThis.fetch;
    globalThis.fetch = (...args) => (fetched.push(String(args[0])), fetch(...args));
    try {
      const tamlor = await import(pathToFileURL(path.join(packageFolder, 'index.mjs')).href);
      expectEqual(failures, 'exports', ['attach', 'ready', 'ByteLength', 'TamlorField'].map((name) => typeof tamlor[name]),
        ['function', 'function', 'function', 'function']);
      let number = null;
      try {
        tamlor.ByteLength('가');
      } catch (error) {
        number = error.number;
      }
      expectEqual(failures, 'a call before the engine is loaded', number, 5);
      expectEqual(failures, 'fetched', fetched, []);
    } finally {
      globalThis.fetch = fetch;
    }
  });
  return tests;
}

// The package's own modules: what index.mjs imports, and what those import.
function readdirModules(folder) {
  const seen = new Set();
  const visit = (file) => {
    if (seen.has(file)) return;
    seen.add(file);
    const source = readFileSync(path.join(folder, file), 'utf8');
    for (const [, imported] of source.matchAll(/(?:from|import)\s*["']\.\/([^"']+)["']/g)) visit(imported);
  };
  visit('index.mjs');
  return [...seen];
}
