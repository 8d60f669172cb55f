// Prints the figures that bench/run measured into a folder as Markdown tables: first what a
// technician feels in the real window against its goals (beside another build's figures when
// bench/run measured one), then every figure beside its reference as a ratio and against its
// goal. `node bench/table.mjs DIR PAGE EXECUTABLE`
// The machine's other load shows in the spreads: compare the ratios of one run, not figures of
// different runs. WebKitGTK's performance.now() counts whole milliseconds.
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, readdirSync, statSync } from 'node:fs';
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
const ourPaint = paint(window.varnello);
// The program chooses WebKit's painting itself (CPU painting where OpenGL is software alone); its
// goals are judged against the bare web views that paint the same way, and the other way is
// shown beside them.
const cpu = window.varnello.every((/** @type {any} */ r) => r.cpuPainting);
const ways = cpu ? ['cpu', 'gl'] : ['gl', 'cpu'];
const wayName = (/** @type {string} */ way) =>
  way === 'cpu' ? "WebKit's CPU painting" : 'OpenGL painting';
const painting = (/** @type {string} */ way) =>
  `${wayName(way)}${way === ways[0] ? ', as the program chose' : ''}`;
// Two references: the bare web view with the same page files (what the host adds to a web view),
// and with a trivial page (what the page itself adds: its script, WebAssembly and layout).
for (const [name, reference, bound] of [
  ['bare', 'bare web view', 1.2],
  ['trivial', 'bare web view with a trivial page', 1.2],
]) {
  for (const way of ways) {
    const runs = window[`${name}-${way}`];
    const ratio = median(ourPaint) / median(paint(runs));
    const judged = way === ways[0];
    row(
      `Start-up to first paint, ms, median (min–max) of ${ourPaint.length}: vs ${reference} (${painting(way)})`,
      spread(ourPaint),
      spread(paint(runs)),
      ratio,
      judged ? `≤ ${bound}x ${reference}` : '',
      judged ? ratio <= bound : undefined,
    );
  }
}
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
// (CAP_SYS_ADMIN), on the PSS otherwise; window.json keeps, per launch and process (UI, web,
// network), the PSS and its anonymous, file and shared-memory parts. Counted so, the program and
// the bare web view with the same page differed by about 1.3 MiB, all in the UI process (the
// executable's code, libbrotlicommon, some heap). Of the web process's share, a static page of
// a few lines already takes most: nearly all of the page's share is painting and compositing,
// not its script or WebAssembly.
const counted = median(alone(window.varnello)) > 0;
const measure = counted ? alone : pss;
const [same, other] = ways.map((way) => window[`bare-${way}`]);
memoryRow(
  `Memory 5 s after first paint, PSS of the process tree, MiB, median (min–max), vs bare web view (${painting(ways[0])})`,
  [pss(window.varnello), pss(same)],
  !counted,
);
if (counted) {
  memoryRow(
    'The same, pages that other programs share counted as if the tree ran alone',
    [alone(window.varnello), alone(same)],
    true,
  );
  memoryRow(
    '… of which the web process',
    [alone(window.varnello, 'web'), alone(same, 'web')],
    false,
  );
}
memoryRow(
  `The same (${counted ? 'counted alone' : 'PSS'}) beside the bare web view with ${wayName(ways[1])}`,
  [measure(window.varnello), measure(other)],
  false,
);
memoryRow(
  `The same (${counted ? 'counted alone' : 'PSS'}) beside the bare web view with a trivial page (${painting(ways[0])})`,
  [measure(window.varnello), measure(window[`trivial-${ways[0]}`])],
  false,
);

/** Median and p95 of the milliseconds, and whether the p95 is within `bound`. */
function timed(/** @type {number[]} */ ms, /** @type {number} */ bound = Infinity) {
  const p95 = quantile(ms, 0.95);
  return { text: `${fixed(median(ms))} / ${fixed(p95)}`, met: p95 <= bound };
}
/** A row of median / p95, judged against `goal` (p95 ≤ bound) when a bound is given. */
function timedRow(
  /** @type {string} */ what,
  /** @type {number[]} */ ms,
  /** @type {number | undefined} */ bound,
  goal = `p95 ≤ ${bound} ms`,
) {
  const { text, met } = timed(ms, bound);
  row(
    what,
    text,
    '',
    undefined,
    bound === undefined ? '' : goal,
    bound === undefined ? undefined : met,
  );
}
const shown = (/** @type {any[]} */ rounds) => rounds.map((r) => r.shown);
const toFrame = (/** @type {any[]} */ rounds) => rounds.map((r) => r.toFrame);

/** The page's medians of opening it from the sidebar, slowest first. */
function byPage(/** @type {{ page: string, shown: number }[]} */ pages) {
  /** @type {Map<string, number[]>} */
  const times = new Map();
  for (const { page, shown } of pages) times.set(page, [...(times.get(page) ?? []), shown]);
  return [...times].map(([page, ms]) => ({ page, ms: median(ms) })).sort((a, b) => b.ms - a.ms);
}

// Every timing of the bench page in one browser (bench/edit/measure.ts). A figure "laid out" is
// the main thread's work for the next frame; "to the frame" adds the wait for that frame, up to
// one frame interval, so its goals only sit on figures that a user sees as one frame. Edits: with
// all 526 controls stored an edit renders neither the sidebar nor the top bar again, the preview
// rewrites only the lines whose text changed and the counter reads the store's size.
function pageRows(/** @type {any} */ m, /** @type {string} */ where) {
  timedRow(
    `Edit, input to preview updated and laid out, ms, median / p95 (${where}, ${m.edits.stored})`,
    m.edits.update,
    16,
  );
  timedRow(
    `Edit, input to the following animation frame, ms, median / p95 (${where})`,
    m.edits.toFrame,
    undefined,
  );
  const pages = byPage(m.pages);
  const rounds = m.pages.length / pages.length;
  timedRow(
    `Opening a page from the sidebar, click to the page shown and laid out, ms, median / p95 (${where}, ${pages.length} pages × ${rounds})`,
    shown(m.pages),
    16,
  );
  timedRow(
    `Opening a page, click to the following animation frame, ms, median / p95 (${where})`,
    toFrame(m.pages),
    undefined,
  );
  const [slowest] = pages;
  row(
    `Opening a page, the slowest page (median of its ${rounds}), ms (${where}): ${slowest.page}`,
    fixed(slowest.ms),
    '',
    undefined,
    '≤ 33 ms',
    slowest.ms <= 33,
  );
  timedRow(
    `Language switch, click to the next frame with the new texts, ms, median / p95 (${where}, on ${m.language.page})`,
    toFrame(m.language.rounds),
    33,
    '≤ 33 ms (p95)',
  );
  const assignments = /\((\d+)\)$/.exec(m.imports[0].toast)?.[1];
  timedRow(
    `Import of the exported document (${statSync(join(dir, 'exported.xml')).size} B, ${assignments} assignments), the read's answer to the toast shown, ms, median / p95 (${where})`,
    shown(m.imports),
    undefined,
  );
  const [size, , bytes] = m.qr.stats.match(/\d+/g).map(Number);
  timedRow(
    `Generate QR, click to the dialog's canvas painted and the next frame, ms, median / p95 (${where}, ${bytes} bytes, version ${(size - 17) / 4})`,
    toFrame(m.qr.rounds),
    50,
  );
  timedRow(
    `Generate QR, click to the frame after, once the dialog's frame is composited, ms, median / p95 (${where})`,
    m.qr.rounds.map((/** @type {any} */ r) => r.presented),
    undefined,
  );
}
/** The two values joined: lists one after the other, objects key by key, else the first. */
function joined(/** @type {any} */ a, /** @type {any} */ b) {
  if (Array.isArray(a)) return [...a, ...b];
  if (a && typeof a === 'object') {
    return Object.fromEntries(Object.keys(a).map((key) => [key, joined(a[key], b[key])]));
  }
  return a;
}
/** The real window's sessions in `name`, one JSON line each, as one session. */
function sessions(/** @type {string} */ name) {
  const lines = readFileSync(join(dir, name), 'utf8').trim().split('\n');
  return lines.map((line) => JSON.parse(line)).reduce(joined);
}
const realWindow = sessions('page-window.jsonl');
pageRows(read('page.json'), 'Chromium');
pageRows(realWindow, 'real window, WebKitGTK');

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
// The WebAssembly figures are the median of three Node.js processes, each after a warm-up of
// 250 ms (V8 optimizes a WebAssembly function only once it has run for a while, and the page
// calls these on every edit); processes of the same build differ by up to half again on this
// machine, the native figures far less.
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
// parseXml against pugixml: for every attribute the reader finds the claiming control through the
// schema (a trie of the claimed paths' element names read from the last, then one flat table
// keyed by trie node and attribute), copies the unescaped value into a string of the store and
// inserts the key into the insertion-ordered store; pugixml only records positions in its own
// buffer. About 115 of the export's values are longer than the string's inner buffer and take an
// allocation each; parity would need a store whose values view the document's bytes rather than
// own copies, which changes who owns every value behind the engine's and the page's interfaces.
// In WebAssembly against native: the document crosses through TextEncoder.encodeInto straight
// into the core's memory and the core is built with link-time optimization; what remains is the
// C++ itself, where the library's memchr and memcmp go byte by byte, and the spread between
// processes.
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
    '≤ 2x pugixml',
    ours / pugi <= 2,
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

// encodeQr: the page chooses the mask itself on bit lines, by the library's penalty rules, and the
// library builds the symbol once; the C++ edition natively still makes its automatic mask choice,
// so the ratio shows what that choice costs the library.
const [qrPage, qrNative] = [read('qr-page.json'), read('qr-native.json')];
const encode = median(qrPage.encode);
row(
  `encodeQr, 2331 bytes (version ${(qrPage.size - 17) / 4}), ms: page (Chromium) vs C++ edition natively`,
  fixed(encode),
  fixed(qrNative.encodeMs),
  encode / qrNative.encodeMs,
  '≤ 5 ms',
  encode <= 5,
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

const line = (/** @type {string[]} */ cells) => `| ${cells.join(' | ')} |`;
const table = (/** @type {string[]} */ head, /** @type {string[][]} */ body) =>
  [line(head), line(head.map(() => '---')), ...body.map(line)].join('\n');

// What a technician feels in the real window, each figure with its goal, beside another build
// measured in the same session (bench/run --against) when there is one.
const before = existsSync(join(dir, 'page-window-before.jsonl'))
  ? { window: window.before, page: sessions('page-window-before.jsonl') }
  : undefined;
const feltHead = ['figure (real window)', ...(before ? ['before'] : []), 'Varnello', 'goal', ''];
/** @type {string[][]} */
const felt = [];
/** A row of the figure taken by `of` from each build's window launches and sessions. */
function feltRow(
  /** @type {string} */ what,
  /** @type {(launches: any[], session: any) => string} */ of,
  /** @type {string} */ goal,
  /** @type {boolean} */ met,
) {
  const earlier = before ? [of(before.window, before.page)] : [];
  felt.push([what, ...earlier, of(window.varnello, realWindow), goal, met ? 'met' : 'missed']);
}
const medianP95 = (/** @type {number[]} */ ms) =>
  `${fixed(median(ms), 0)} / ${fixed(quantile(ms, 0.95), 0)}`;
// Start-up beyond the trivial page, on a machine to itself, in bare web views with CPU painting
// (launches alternating, medians): from the navigation, the script starts at 50 ms (the trivial
// page's at 18), the core is made at 90, the schema parsed at 130, the first render is done at
// 160, the first style and layout at 330, and the frame follows. Of that first layout's 170 ms,
// 95 go to the root's font families: each of the six names is looked up for every size and weight
// of the first view, 20 to 30 ms a name, although this machine has none of the first three
// (sans-serif alone: layout 80 ms). Without the top bar's backdrop blur the window settled 40 to
// 80 ms sooner, at any radius (1 px: no sooner); with a flat colour for the shell's gradients,
// 50 ms sooner. Each is the look the style sheet asks for, and together they cost more than the
// page's script. The schema's JSON written at build time took the schema's 35 ms to 5, but the
// script, twice as large, started 25 ms later (launches: 1338 ms against 1326); the script
// written in ASCII alone (its 545 characters beyond Latin-1 escaped) started no sooner.
const trivialSame = median(paint(window[`trivial-${ways[0]}`]));
feltRow(
  `Start-up to the settled first view, ms, median / p95 (bare web view with a trivial page, ${wayName(ways[0])}: ${fixed(trivialSame, 0)})`,
  (launches) => medianP95(paint(launches)),
  '≤ 1.2x the bare web view with a trivial page',
  median(ourPaint) <= 1.2 * trivialSame,
);
const bareSame = median(measure(same));
feltRow(
  `Memory, ${counted ? 'counted alone' : 'PSS'}, MiB, median (bare web view, ${wayName(ways[0])}: ${fixed(bareSame, 0)})`,
  (launches) => fixed(median(measure(launches)), 0),
  '≤ 1.15x the bare web view',
  median(measure(window.varnello)) <= 1.15 * bareSame,
);
for (const [what, of, bound] of /** @type {[string, (m: any) => number[], number][]} */ ([
  [
    'Language switch, click to the next frame, ms, median / p95',
    (m) => toFrame(m.language.rounds),
    50,
  ],
  ['Opening a page, click to the next frame, ms, median / p95', (m) => toFrame(m.pages), 33],
  ['Edit, input to the next frame, ms, median / p95', (m) => m.edits.toFrame, 16],
])) {
  feltRow(
    what,
    (_, session) => medianP95(of(session)),
    `p95 ≤ ${bound} ms`,
    quantile(of(realWindow), 0.95) <= bound,
  );
}
// Generate QR's composited frame, measured under llvmpipe with CPU painting. The frame after the
// dialog's waits until the compositor has drawn the dialog's frame, and the dim layer's backdrop
// blur makes that frame dear: WebKit draws what lies beneath again into a window-sized texture,
// halves it, blurs it both ways and scales it back, in llvmpipe's threads, which took three
// quarters of the web process's time. In sessions of Generate QR alone at a load of 15, the figure
// was 480 ms with the blur and 180 ms without, and 400 ms with the blur but no fade (the animation
// frames inside the fade come every 15 to 25 ms only because they do not wait for the compositor).
// Not the cause: compiling shaders (done in the first two openings, which the figure leaves out,
// and kept in Mesa's disk cache), the QR canvas (hidden, the same), a layer of its own for the
// shell or the workspace beneath (the same or slower); fading the dim layer and the box apart
// changed nothing, dropping the top bar's blur changed nothing, and a half-size backdrop scaled
// up looks sharper, as WebKit blurs the backdrop in window pixels. On a machine to itself the
// figure is 117 to 126 ms.
const presented = (/** @type {any} */ m) => m.qr.rounds.map((/** @type {any} */ r) => r.presented);
feltRow(
  "Generate QR, click to the composited frame after the dialog's, ms, median / p95",
  (_, session) => medianP95(presented(session)),
  'median ≤ 120 ms',
  median(presented(realWindow)) <= 120,
);

console.log(table(feltHead, felt));
console.log();
console.log(table(['figure', 'Varnello', 'reference', 'ratio', 'goal', ''], rows));

// Large imports (bench/large_import.sh): each document's import, read answered to the toast's
// frame, the page switch after it and "Clear all" to the empty preview's frame, per browser,
// beside another build's when one was measured.
/** The sessions' figures by document, 10,000, 40,000 and 160,000 values; one left out is null. */
function largeRuns(/** @type {string} */ name) {
  if (!existsSync(join(dir, name))) return undefined;
  const runs = readFileSync(join(dir, name), 'utf8')
    .split('\n')
    .filter((line) => line.startsWith('['))
    .flatMap((line) => JSON.parse(line));
  const count = (/** @type {any} */ r) => /large-(\d+)\.xml$/.exec(r.path)?.[1];
  return ['10000', '40000', '160000'].map((n) => runs.find((r) => count(r) === n) ?? null);
}
const large = [
  ['Chromium', largeRuns('large-chromium.jsonl'), largeRuns('large-chromium-before.jsonl')],
  ['real window', largeRuns('large-window.jsonl'), largeRuns('large-window-before.jsonl')],
];
if (large.some(([, ours]) => ours)) {
  const steps = /** @type {[string, (r: any) => number][]} */ ([
    ['import', (r) => r.imported.toFrame],
    ['page switch', (r) => r.switched.toFrame],
    ['Clear all', (r) => r.cleared.toFrame],
  ]);
  const sizes = ['10,000', '40,000', '160,000'];
  const ms = (/** @type {any[] | undefined} */ runs, /** @type {number} */ i, of) =>
    runs?.[i] ? fixed(of(runs[i]), 0) : '—';
  /** @type {string[][]} */
  const body = [];
  for (const [where, ours, earlier] of large) {
    for (const [step, of] of steps) {
      sizes.forEach((size, i) =>
        body.push([`${where}: ${step} of ${size}`, ms(earlier, i, of), ms(ours, i, of), '', '']),
      );
      // The growth from 40,000 to 160,000 values: linear work gives 4x.
      const ratio = (/** @type {any[] | undefined} */ r) =>
        r?.[2] && r[1] ? `${fixed(of(r[2]) / of(r[1]), 1)}x` : '—';
      const met = ours?.[2] && ours[1] ? of(ours[2]) / of(ours[1]) <= 5 : false;
      body.push([
        `${where}: ${step}, 160,000 / 40,000`,
        ratio(earlier),
        ratio(ours),
        '≤ 5x',
        met ? 'met' : 'missed',
      ]);
    }
  }
  const chromium160 = large[0][1]?.[2];
  if (chromium160) {
    const imported = chromium160.imported.toFrame;
    body.push([
      'Chromium: import of 160,000 ≤ 2 s',
      '',
      fixed(imported, 0),
      '≤ 2000 ms',
      imported <= 2000 ? 'met' : 'missed',
    ]);
  }
  console.log();
  console.log(table(['figure, ms (to the next frame)', 'before', 'Varnello', 'goal', ''], body));
}

// Drop-down lists (bench/option_lists.sh): the click to the drawn list in the real window, beside
// another build's host and the bare web view's own list (WebKitGTK's); and the host's peak memory
// for 16 reads of 64 MiB at once (bench/large_read.sh --many), for 12 writes of 200 MiB at once,
// and the time from the close to the process's end with 30 reads pending (bench/under_load.sh),
// beside another build's.
/** The lines of a JSON-lines file, or none when it was not measured. */
function lines(/** @type {string} */ name) {
  if (!existsSync(join(dir, name))) return [];
  return readFileSync(join(dir, name), 'utf8')
    .split('\n')
    .filter((line) => line.startsWith('{'))
    .map((line) => JSON.parse(line));
}
const lists = lines('option-lists.jsonl');
const reads = lines('many-reads.jsonl');
const loads = lines('under-load.jsonl');
if (lists.length || reads.length || loads.length) {
  /** The runs' figures as median (least–most) and whether every run has one. */
  const seen = (/** @type {any[]} */ runs, /** @type {(r: any) => number | null} */ of) => {
    const values = runs.map(of).filter((v) => v !== null);
    const missing = runs.length - values.length;
    const shown = values.length ? spread(values) : '—';
    // A list not drawn within the bench's two minutes has no figure.
    return [missing ? `${shown}, ${missing} not drawn in 2 min` : shown, runs.length && !missing];
  };
  /** @type {string[][]} */
  const body = [];
  for (const [list, what, goal] of /** @type {[string, string, number][]} */ ([
    ['editor', "the editor's time-zone list", 100],
    ['34', 'a list of 34 options', 100],
    ['1000', 'a list of 1,000 options', 200],
    ['long', 'a list of 30,000 options', 1000],
    ['huge', 'a list of 20 options of 1 MiB labels', 2000],
  ])) {
    const of = (/** @type {string} */ program) =>
      lists.filter((r) => r.program === program && r.list === list);
    const [ours, complete] = seen(of('new'), (r) => r.ms);
    const met = complete && of('new').every((r) => r.ms <= goal);
    body.push([
      `${what} drawn after the click, ms`,
      seen(of('old'), (r) => r.ms)[0],
      ours,
      seen(of('bare'), (r) => r.ms)[0],
      `≤ ${goal} ms`,
      of('new').length ? (met ? 'met' : 'missed') : '',
    ]);
  }
  const read = (/** @type {string} */ host) => reads.filter((r) => r.host === host);
  const whole = (/** @type {any[]} */ runs) =>
    runs.every((r) => r.reads === 16 && r.bytes === 64 * 1024 * 1024);
  const growth = (/** @type {any} */ r) => r.peakGrowthMiB;
  // The budget of 320 MiB and what the reads under way when it filled still bring, 448 MiB.
  body.push([
    '16 reads of 64 MiB at once: growth of the peak memory, MiB',
    seen(read('old'), growth)[0],
    seen(read('new'), growth)[0],
    '',
    '≤ 768 MiB, every read whole',
    read('new').length
      ? read('new').every((r) => growth(r) <= 768) && whole(read('new'))
        ? 'met'
        : 'missed'
      : '',
  ]);
  body.push([
    '16 reads of 64 MiB at once: time of all, ms',
    seen(read('old'), (r) => r.ms)[0],
    seen(read('new'), (r) => r.ms)[0],
    '',
    '',
    '',
  ]);
  // The web view copies each body into the host's process before the host is asked for it and
  // keeps it until the write is answered: 12 x 200 MiB of the growth are its own.
  const load = (/** @type {string} */ host, /** @type {string} */ kind) =>
    loads.filter((r) => r.host === host && r.case === kind);
  const writes = (/** @type {string} */ host) => load(host, 'writes');
  body.push([
    '12 writes of 200 MiB at once: growth of the peak memory, MiB',
    seen(writes('old'), growth)[0],
    seen(writes('new'), growth)[0],
    '',
    '≤ 3168 MiB (2400 of them the web view’s), every write answered',
    writes('new').length
      ? writes('new').every((r) => growth(r) <= 3168 && r.writes === 12)
        ? 'met'
        : 'missed'
      : '',
  ]);
  const closes = (/** @type {string} */ host) => load(host, 'close');
  const closing = (/** @type {any[]} */ runs) => {
    const hung = runs.filter((r) => !r.ended).length;
    const shown = seen(
      runs.filter((r) => r.ended),
      (r) => r.ms,
    )[0];
    return hung ? `${shown}, ${hung} still running after 60 s` : shown;
  };
  body.push([
    'close with 30 reads of 250 MiB pending: to the process’s end, ms',
    closing(closes('old')),
    closing(closes('new')),
    '',
    '≤ 2000 ms, exit code 0',
    closes('new').length
      ? closes('new').every((r) => r.ended && r.code === 0 && r.ms <= 2000)
        ? 'met'
        : 'missed'
      : '',
  ]);
  console.log();
  console.log(
    table(['figure (real window)', 'before', 'Varnello', 'bare web view', 'goal', ''], body),
  );
}
