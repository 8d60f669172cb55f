// Prints the figures that bench/run measured into a folder as one Markdown table, each beside
// its reference as a ratio and against its goal. `node bench/table.mjs DIR PAGE EXECUTABLE`
import { execFileSync } from 'node:child_process';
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
/** MiB of the tree's pages divided among its own processes only, of those of `kind` if given. */
const alone = (/** @type {any[]} */ runs, /** @type {string} */ kind = '') =>
  runs.map(
    (r) =>
      r.processes
        .filter((/** @type {any} */ p) => !kind || p.kind === kind)
        .reduce((/** @type {number} */ sum, /** @type {any} */ p) => sum + p.aloneKb, 0) / 1024,
  );
/** A memory row, judged against the goal if `judged`. */
function memoryRow(
  /** @type {string} */ what,
  /** @type {number[][]} */ [ours, reference],
  /** @type {boolean} */ judged,
) {
  const ratio = median(ours) / median(reference);
  const goal = judged ? '≤ 1.15x bare web view' : '';
  row(what, spread(ours), spread(reference), ratio, goal, judged ? ratio <= 1.15 : undefined);
}
// The kernel's PSS of a tree falls by about a fifth while any other program maps the same
// libraries, so the goal is judged on the tree counted alone where frame numbers are readable
// (CAP_SYS_ADMIN), on the PSS otherwise.
const counted = median(alone(window.varnello)) > 0;
memoryRow(
  'Memory 5 s after first paint, PSS of the process tree, MiB, median (min–max)',
  [pss(window.varnello), pss(window.bare)],
  !counted,
);
if (counted) {
  memoryRow(
    'The same, pages that other programs share counted as if the tree ran alone',
    [alone(window.varnello), alone(window.bare)],
    true,
  );
  memoryRow(
    '… of which the web process',
    [alone(window.varnello, 'web'), alone(window.bare, 'web')],
    false,
  );
}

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
/** @type {Record<string, number>[]} */
const wasmRuns = readFileSync(join(dir, 'wasm.jsonl'), 'utf8')
  .trim()
  .split('\n')
  .map((line) => JSON.parse(line));
/** @type {Record<string, number>} */
const wasm = Object.fromEntries(
  Object.keys(wasmRuns[0]).map((key) => [key, median(wasmRuns.map((run) => run[key]))]),
);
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
// The build keeps its debug information; what a package would ship is the stripped program.
const stripped = join(dir, 'varnello.stripped');
execFileSync('strip', ['-o', stripped, executable]);
row(
  'Executable, bytes: as built (with debug information) and stripped',
  String(statSync(executable).size),
  String(statSync(stripped).size),
  undefined,
  '',
  undefined,
);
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
