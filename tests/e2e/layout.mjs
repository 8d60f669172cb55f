// Where the journeys click and look in the real window. The built page is loaded in headless
// Chromium at the window's content size and driven through the same steps as the journeys, so
// that every element is read where it stands at that step; the style sheet fixes the layout.
// Prints one JSON object: centres as [x, y], regions as [x, y, width, height], in page pixels.
// Usage: node tests/e2e/layout.mjs <edits.tsv> <typing.tsv> <numbers.tsv>
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { chromium } from 'playwright-core';
import { CHROMIUM_ARGS } from '../support/chromium.mjs';
import { HANG_BOUND_MS } from '../support/hang_bound.mjs';
import { readRows } from '../support/table.mjs';

const root = resolve(import.meta.dirname, '../..');
const pageDir = join(root, 'build/page');
const origin = 'http://varnello.test';
const [width, height] = [1440, 900];

/** @typedef {import('playwright-core').Page} Page */
/** @typedef {import('playwright-core').Locator} Locator */

/** The rows of the edits table: page id, channel number or "-", control key, input. */
async function readEdits(/** @type {string} */ file) {
  return (await readRows(file)).map(([page, channel, key, input]) => {
    return { page, channel: channel === '-' ? 0 : Number(channel), key, input };
  });
}

/**
 * English page titles, and for each control key its English label with its rank among the
 * controls of the same label that its form shows with it (the ports of a serial page share them).
 */
async function englishNames() {
  const core = await (await import(join(root, 'build/wasm/editor-core.mjs'))).default();
  /** @type {{ id: string, titleEn: string, controls: { key: string, label: string, labelEn?: string, channel?: number }[] }[]} */
  const pages = JSON.parse(core.pageListJson());
  const titles = new Map(pages.map((p) => [p.id, p.titleEn]));
  const labels = new Map();
  for (const page of pages) {
    const shown = page.controls.map((c) => ({ ...c, text: c.labelEn || c.label }));
    for (const c of shown) {
      const peers = shown.filter((d) => d.text === c.text && d.channel === c.channel);
      labels.set(c.key, { text: c.text, rank: peers.indexOf(c) });
    }
  }
  return { titles, labels };
}

async function serve(/** @type {import('playwright-core').Route} */ route) {
  const path = new URL(route.request().url()).pathname;
  const file = normalize(join(pageDir, path === '/' ? 'index.html' : path));
  if (!file.startsWith(pageDir + sep)) return route.fulfill({ status: 404, body: '' });
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css' };
  const type = types[/** @type {keyof types} */ (extname(file))] ?? 'application/octet-stream';
  return route.fulfill({ contentType: type, body: await readFile(file) });
}

/** The one element of the locator, wholly inside the window, as [x, y, width, height]. */
async function region(/** @type {Locator} */ locator) {
  if ((await locator.count()) !== 1) throw new Error(`not exactly one ${locator}`);
  const box = await locator.boundingBox();
  if (!box || box.x < 0 || box.y < 0 || box.x + box.width > width || box.y + box.height > height)
    throw new Error(`${locator} is not wholly in the window`);
  return [box.x, box.y, box.width, box.height].map(Math.round);
}

async function centre(/** @type {Locator} */ locator) {
  const [x, y, w, h] = await region(locator);
  return [x + Math.floor(w / 2), y + Math.floor(h / 2)];
}

/** A point just inside the left edge, beside the element's text or glyph. */
async function edge(/** @type {Locator} */ locator) {
  const [x, y, , h] = await region(locator);
  return [x + 4, y + Math.floor(h / 2)];
}

/** A point of the content head that no click reacts to: the journeys rest the pointer there. */
async function restingPoint(/** @type {Page} */ page) {
  const [x, y, w, h] = await region(page.locator('.content-head'));
  return [x + Math.floor(w / 2), y + h - 4];
}

/** Clicks where the journey will click, then checks that the resting point is still inert. */
async function click(/** @type {Page} */ page, /** @type {number[]} */ [x, y]) {
  await page.mouse.click(x, y);
  const [rx, ry] = await restingPoint(page);
  const inert = await page.evaluate(
    ([px, py]) => !document.elementFromPoint(px, py)?.closest('button, input, select, a'),
    [rx, ry],
  );
  if (!inert) throw new Error(`the resting point ${rx},${ry} reacts to clicks`);
}

/** Opens the page by its id typed into the search box, as the journey does. */
async function openPage(/** @type {Page} */ page, /** @type {string} */ id, title = '') {
  await page.keyboard.press('Control+k');
  await page.keyboard.press('Control+a');
  await page.keyboard.type(id);
  const item = page.locator('.nav-item', {
    has: page.locator(`.nav-item-label:text-is(${JSON.stringify(title)})`),
  });
  const at = await centre(item);
  await click(page, at);
  await page.locator('.content-head h1', { hasText: title }).waitFor();
  return at;
}

/** The control of that key on the open form. */
function controlOf(/** @type {Page} */ page, /** @type {string} */ key, names) {
  const { text, rank } = names.labels.get(key);
  const label = `.control-label > span:first-child:text-is(${JSON.stringify(text)})`;
  return page.locator('.control', { has: page.locator(label) }).nth(rank);
}

/** Where the typing and number journeys open each row's page and find its field: the search's
 * row in the tree, the field and the control's box. */
async function typingRows(/** @type {Page} */ page, /** @type {string[][]} */ rows, names) {
  const found = [];
  for (const [id, key] of rows) {
    const nav = await openPage(page, id, names.titles.get(id));
    const control = controlOf(page, key, names);
    found.push({ nav, input: await centre(control.locator('input')), box: await region(control) });
  }
  return found;
}

async function enterEdit(/** @type {Page} */ page, edit, names) {
  const nav = await openPage(page, edit.page, names.titles.get(edit.page));
  const pill = edit.channel
    ? await centre(page.locator('.channel-pill').nth(edit.channel - 1))
    : null;
  if (pill) await click(page, pill);
  const control = controlOf(page, edit.key, names);
  const input = await centre(
    control.locator(edit.input === 'toggle' ? '.toggle' : 'input, select'),
  );
  await click(page, input);
  if (edit.input !== 'toggle') {
    await page.keyboard.press('Control+a');
    await page.keyboard.type(edit.input);
  }
  return { nav, pill, input };
}

async function layout(/** @type {Page} */ page, edits, typing, numbers, names) {
  await page.goto(`${origin}/`);
  await page.locator('.nav-item').first().waitFor();
  const topbar = await region(page.locator('.topbar'));
  const neutral = await restingPoint(page);
  const brand = await edge(page.locator('.brand-mark'));
  const switchButton = (/** @type {string} */ text) =>
    page.locator('.lang-switch button', { hasText: text });
  const readLanguages = async () => ({
    zh: await edge(switchButton('中')),
    en: await edge(switchButton('EN')),
  });
  const inChinese = await readLanguages();
  const english = await centre(switchButton('EN'));
  await click(page, english);
  const timeZone = await centre(page.locator('.clock-grid select'));
  // The toast of Copy with no document, in English, where the journeys look for it; gone again
  // before anything else is clicked.
  await click(page, await centre(page.locator('.preview-head .icon-btn')));
  const emptyToast = await region(page.locator('.toast'));
  await page.locator('.toast').waitFor({ state: 'detached' });
  const languages = await readLanguages();
  if (JSON.stringify(languages) !== JSON.stringify(inChinese))
    throw new Error('the language switch moves with the language');
  const rows = [];
  for (const edit of edits) rows.push(await enterEdit(page, edit, names));
  const button = (/** @type {string} */ selector, text = '') =>
    centre(page.locator(selector, { hasText: text }));
  const buttons = {
    import: await button('.topbar-actions .btn', 'Import XML'),
    export: await button('.topbar-actions .btn', 'Export XML'),
    about: await button('.topbar-actions .btn', 'About'),
    xml: await button('.preview-tabs button', 'XML'),
    command: await button('.preview-tabs button', 'Command'),
    copy: await button('.preview-head .icon-btn'),
    generate: await button('.generate-btn'),
    clearAll: await button('.preview-foot .btn.subtle'),
    code: await button('.preview-code'),
  };
  // With room around it, since another renderer's text may run a little wider.
  const [cx, cy, cw, ch] = await region(page.locator('.content-head-actions'));
  const counter = [cx - 10, cy - 10, cw + 20, ch + 20];
  const nav = await region(page.locator('.nav-tree'));
  const form = await region(page.locator('main.content'));
  const preview = await region(page.locator('.preview-code-wrap'));
  await click(page, buttons.generate);
  const qr = {
    save: await button('.qr-dialog-actions .btn.ghost'),
    frame: await region(page.locator('.qr-frame')),
  };
  await page.keyboard.press('Escape');
  await click(page, buttons.about);
  const about = await region(page.locator('.about-dialog'));
  await click(page, await button('.dialog-close'));
  // A long page opened after another long one was scrolled: where its head shows at its top.
  const scroll = { dsm: await openPage(page, 'dsm', names.titles.get('dsm')) };
  const head = await region(page.locator('.content-head'));
  return {
    typing: await typingRows(page, typing, names),
    numbers: await typingRows(page, numbers, names),
    topbar,
    neutral,
    brand,
    english,
    timeZone,
    languages,
    rows,
    buttons,
    counter,
    preview,
    nav,
    form,
    qr,
    about,
    scroll: { ...scroll, head },
    emptyToast,
  };
}

const edits = await readEdits(process.argv[2]);
const typing = await readRows(process.argv[3]);
const numbers = await readRows(process.argv[4]);
const names = await englishNames();
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: CHROMIUM_ARGS,
  timeout: HANG_BOUND_MS,
});
try {
  const context = await browser.newContext({ viewport: { width, height } });
  context.setDefaultTimeout(HANG_BOUND_MS);
  await context.route(`${origin}/**`, serve);
  console.log(JSON.stringify(await layout(await context.newPage(), edits, typing, numbers, names)));
} finally {
  await browser.close();
}
