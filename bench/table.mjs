// Prints the figures that bench/run measured into a folder as one Markdown table, each beside
// its reference as a ratio and against its goal. `node bench/table.mjs DIR PAGE EXECUTABLE`
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';

const [dir, pageDir, executable] = process.argv.slice(2);
const read = (/** @type {string} */ name) => JSON.parse(readFileSync(join(dir, name), 'utf8'));

/** The value at quantile q of the numbers. */
function quantile(/** @type {number[]} */ values, /** @type {number} */ q) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}
const median = (/** @type {number[]} */ values) => quantile(values, 0.5);
const fixed = (/** @type {number} */ n, digits = 1) => n.toFixed(digits);
const spread = (/** @type {number[]} */ v) =>
  `${fixed(median(v), 0)} (${fixed(Math.min(...v), 0)}–${fixed(Math.max(...v), 0)})`;

/** @type {string[][]} */
const rows = [];
/** A row: what, ours, reference, ratio of ours to the reference, goal and whether it is met. */
function row(what, ours, reference, ratio, goal, met) {
  const verdict = met === undefined ? '' : met ? 'met' : 'missed';
  rows.push([
    what,
    ours,
    reference,
    ratio === undefined ? '' : `${fixed(ratio, 2)}x`,
    goal,
    verdict,
  ]);
}

const window = read('window.json');
const paint = (/** @type {any[]} */ runs) => runs.map((r) => r.paintMs);
const pss = (/** @type {any[]} */ runs) => runs.map((r) => r.pssKb / 1024);
const [ourPaint, barePaint] = [paint(window.varnello), paint(window.bare)];
const startRatio = median(ourPaint) / median(barePaint);
row(
  `Start-up to first paint, ms, median (min–max) of ${ourPaint.length}`,
  spread(ourPaint),
  spread(barePaint),
  startRatio,
  '≤ 1.2x bare web view',
  startRatio <= 1.2,
);
const [ourPss, barePss] = [pss(window.varnello), pss(window.bare)];
const memoryRatio = median(ourPss) / median(barePss);
row(
  'Memory 5 s after first paint, PSS of the process tree, MiB, median (min–max)',
  spread(ourPss),
  spread(barePss),
  memoryRatio,
  '≤ 1.15x bare web view',
  memoryRatio <= 1.15,
);

/** The two edit rows of one browser: to the preview laid out, with its goal, and to the frame. */
function editRows(/** @type {any} */ edit, /** @type {string} */ where) {
  const p95 = quantile(edit.update, 0.95);
  row(
    `Edit, input to preview updated and laid out, ms, median / p95 (${where}, ${edit.stored})`,
    `${fixed(median(edit.update))} / ${fixed(p95)}`,
    '',
    undefined,
    'p95 ≤ 16 ms',
    p95 <= 16,
  );
  row(
    `Edit, input to the following animation frame, ms, median / p95 (${where})`,
    `${fixed(median(edit.toFrame))} / ${fixed(quantile(edit.toFrame, 0.95))}`,
    '',
    undefined,
    '',
    undefined,
  );
}
editRows(read('edit.json'), 'Chromium');
editRows(read('edit-window.json'), 'real window, WebKitGTK');

const native = Object.fromEntries(
  read('native.json').benchmarks.map((/** @type {any} */ b) => [b.name, b.real_time]),
);
const wasm = read('wasm.json');
const buildNative = native.BM_BuildXml / 1000 + native.BM_FormatXml / 1000;
const buildWasm = wasm.buildXml + wasm.formatXml;
row(
  'buildXml + formatXml, 526 controls, µs: WebAssembly (Node) vs native',
  fixed(buildWasm),
  fixed(buildNative),
  buildWasm / buildNative,
  '≤ 2.5x native',
  buildWasm / buildNative <= 2.5,
);
for (const [arg, name, label] of [
  [
    'large:0',
    'parseExported',
    `the exported document (${statSync(join(dir, 'exported.xml')).size} B)`,
  ],
  ['large:1', 'parseLarge', `1 MB (${statSync(join(dir, 'large.xml')).size} B)`],
]) {
  const [ours, pugi, web] = [native[`BM_ParseXml/${arg}`], native[`BM_PugiXml/${arg}`], wasm[name]];
  row(
    `parseXml of ${label}, µs: native vs pugixml on the same bytes`,
    fixed(ours),
    fixed(pugi),
    ours / pugi,
    '≤ 1x pugixml',
    ours <= pugi,
  );
  row(
    `parseXml of ${label}, µs: WebAssembly (Node) vs native`,
    fixed(web),
    fixed(ours),
    web / ours,
    '≤ 2.5x native',
    web / ours <= 2.5,
  );
}

const [qrPage, qrNative] = [read('qr-page.json'), read('qr-native.json')];
const encode = median(qrPage.encode);
row(
  `encodeQr, 2331 bytes (version ${(qrPage.size - 17) / 4}), ms: page (Chromium) vs C++ edition natively`,
  fixed(encode),
  fixed(qrNative.encodeMs),
  encode / qrNative.encodeMs,
  '≤ 10 ms',
  encode <= 10,
);

const pageFiles = (/** @type {string} */ folder) =>
  readdirSync(folder, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? pageFiles(join(folder, entry.name)) : [join(folder, entry.name)],
  );
const plain = pageFiles(pageDir).map((file) => readFileSync(file));
const stored = plain.map((bytes) =>
  brotliCompressSync(bytes, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: 11,
      [constants.BROTLI_PARAM_MODE]: constants.BROTLI_MODE_TEXT,
    },
  }),
);
const total = (/** @type {Buffer[]} */ list) => list.reduce((sum, b) => sum + b.length, 0);
row('Executable, bytes', String(statSync(executable).size), '', undefined, '', undefined);
row(
  `Page files (${plain.length}), bytes: stored (Brotli) vs plain`,
  String(total(stored)),
  String(total(plain)),
  total(stored) / total(plain),
  '',
  undefined,
);

const head = ['figure', 'Varnello', 'reference', 'ratio', 'goal', ''];
const line = (/** @type {string[]} */ cells) => `| ${cells.join(' | ')} |`;
console.log([line(head), line(head.map(() => '---')), ...rows.map(line)].join('\n'));
