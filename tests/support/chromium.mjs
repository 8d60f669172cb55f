// Headless Chromium on pages of this repository: a fake origin, answered inside the browser
// context, serves the repository's files with TypeScript transpiled on the fly, so neither a
// bundler nor a server runs. Each launch gets a fresh profile folder, removed on close.
import { access, mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import ts from 'typescript';
import { HANG_BOUND_MS } from './hang_bound.mjs';

/** @typedef {import("playwright-core").BrowserContext} BrowserContext */

const ROOT = resolve(fileURLToPath(import.meta.url), '../../..');

// The origin of the served repository; nothing leaves the browser for it.
const ORIGIN = 'http://varnello.test';

export const CHROMIUM_ARGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];

// The page's bare module names, mapped to the repository's copies.
const IMPORT_MAP = {
  imports: { 'nayuki-qr-code-generator': '/node_modules/nayuki-qr-code-generator/index.js' },
};

const BLANK_PAGE = `<!doctype html><meta charset="utf-8">
<script type="importmap">${JSON.stringify(IMPORT_MAP)}</script>`;

/** @type {Record<string, string>} */
const TYPES = {
  '.html': 'text/html',
  '.css': 'text/css',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.ts': 'text/javascript',
};

/**
 * Launches Debian's Chromium with a fresh profile and serves the repository under ORIGIN; "/" is
 * a blank page whose import map resolves the page's libraries.
 * @returns {Promise<{ context: BrowserContext, close: () => Promise<void> }>}
 */
async function launchChromium() {
  const profile = await mkdtemp(join(tmpdir(), 'varnello-chromium-'));
  const removeProfile = () => rm(profile, { recursive: true, force: true });
  const options = {
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: CHROMIUM_ARGS,
    timeout: HANG_BOUND_MS,
  };
  const context = await chromium.launchPersistentContext(profile, options).catch(async (error) => {
    await removeProfile();
    throw error;
  });
  context.setDefaultTimeout(HANG_BOUND_MS);
  await context.route(`${ORIGIN}/**`, (route) => answer(route));
  const close = async () => {
    await context.close();
    await removeProfile();
  };
  return { context, close };
}

/** @param {import("playwright-core").Route} route */
async function answer(route) {
  const path = new URL(route.request().url()).pathname;
  if (path === '/') return route.fulfill({ contentType: TYPES['.html'], body: BLANK_PAGE });
  const file = await findFile(resolve(ROOT, `.${decodeURIComponent(path)}`));
  if (file === undefined || !file.startsWith(ROOT + sep)) {
    return route.fulfill({ status: 404, body: '' });
  }
  const source = await readFile(file, 'utf8');
  const body = file.endsWith('.ts') ? transpile(source, file) : source;
  return route.fulfill({ contentType: TYPES[extname(file)] ?? 'application/octet-stream', body });
}

/** The file itself, or for a module named without extension its TypeScript source. */
async function findFile(/** @type {string} */ file) {
  const candidate = extname(file) === '' ? `${file}.ts` : file;
  try {
    await access(candidate);
    return candidate;
  } catch {
    return undefined;
  }
}

function transpile(/** @type {string} */ source, /** @type {string} */ fileName) {
  const compilerOptions = { target: ts.ScriptTarget.ES2022, module: ts.ModuleKind.ESNext };
  return ts.transpileModule(source, { compilerOptions, fileName }).outputText;
}

/**
 * Opens the blank page in a freshly launched browser with the served module at path loaded as
 * the page's global of that name; evaluated functions reach modules this way, since the test
 * runner rewrites their import(). Close ends the browser and removes its profile.
 * @param {string} name
 * @param {string} path
 * @returns {Promise<{ page: import("playwright-core").Page, close: () => Promise<void> }>}
 */
export async function openModulePage(name, path) {
  const { context, close } = await launchChromium();
  try {
    const page = await context.newPage();
    await page.goto(`${ORIGIN}/`);
    const [from, global] = [JSON.stringify(path), JSON.stringify(name)];
    const content = `import * as m from ${from}; window[${global}] = m;`;
    await page.addScriptTag({ type: 'module', content });
    await page.waitForFunction((loaded) => loaded in window, name);
    return { page, close };
  } catch (error) {
    await close();
    throw error;
  }
}

/**
 * Opens a page of the repository by its path (a built page whose base is its folder's path) in
 * a freshly launched browser, at the window size of the program. Close ends the browser.
 * @param {string} path
 * @returns {Promise<{ page: import("playwright-core").Page, close: () => Promise<void> }>}
 */
export async function openRepositoryPage(path) {
  const { context, close } = await launchChromium();
  try {
    const page = await context.newPage();
    await page.setViewportSize({ width: 1440, height: 900 });
    await page.goto(`${ORIGIN}${path}`);
    return { page, close };
  } catch (error) {
    await close();
    throw error;
  }
}
