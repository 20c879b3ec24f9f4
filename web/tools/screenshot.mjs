// Renders the sample form in headless Chromium, filled and with the date field's calendar open,
// to a PNG file (the README's picture).
//     node web/tools/screenshot.mjs BUILD_WEB_FOLDER OUTPUT.png
import { createRequire } from 'node:module';
import path from 'node:path';
import { findChromium, serve, chromiumArguments } from '../tests/browser.mjs';

const web = path.resolve(process.argv[2] ?? 'build/web');
const output = path.resolve(process.argv[3] ?? path.join(web, 'tamlor-web-form.png'));
const { chromium } = createRequire(path.join(web, 'node', 'package.json'))('playwright-core');

const server = await serve({ '/': web });
const browser = await chromium.launch({ executablePath: findChromium(), args: chromiumArguments() });
const page = await browser.newPage({ viewport: { width: 560, height: 470 }, deviceScaleFactor: 1 });
await page.goto(`${server.url}/demo/index.html?sample`);
await page.waitForFunction(() => window.demoReady === true);
await page.focus('#date');
await page.keyboard.press('F4');
await page.screenshot({ path: output });
await browser.close();
server.close();
console.log(`screenshot: ${output}`);
