// Times encodeQr of a 2331-byte device document (version 40, the largest symbol) in headless
// Chromium after warm-up, and drawQr of that symbol on the dialog's surface, the raster flushed
// by reading one pixel back. The summary sets encodeQr against the same symbol made by the C++
// edition of the library natively (build/native/bench/qr_bench), when that is built.
// `node bench/qr-encode.mjs [--smoke] [--json]`: --smoke runs three rounds; --json prints the
// milliseconds of every round as JSON instead of the summary.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { openModulePage } from '../tests/support/chromium.mjs';
import { documentOf } from '../tests/support/documents.mjs';

const NATIVE = new URL('../build/native/bench/qr_bench', import.meta.url).pathname;

const smoke = process.argv.includes('--smoke');
const json = process.argv.includes('--json');
const plan = { text: documentOf(2331), warmup: smoke ? 1 : 20, rounds: smoke ? 3 : 200 };

/** Milliseconds of each round of both steps, measured in the page. */
function measure({ text, warmup, rounds }) {
  const { qr } = window;
  const canvas = document.createElement('canvas');
  const symbol = qr.encodeQr(text);
  const side = qr.qrCanvasSize(symbol, 320, 1200);
  const time = (step) => {
    for (let i = 0; i < warmup; i++) step();
    return Array.from({ length: rounds }, () => {
      const start = performance.now();
      step();
      return performance.now() - start;
    });
  };
  const encode = time(() => qr.encodeQr(text));
  const draw = time(() => {
    qr.drawQr(canvas, symbol, '#0b1220', '#ffffff', side);
    canvas.getContext('2d').getImageData(0, 0, 1, 1);
  });
  return { size: symbol.size, side, encode, draw };
}

function summary(/** @type {number[]} */ times) {
  const sorted = [...times].sort((a, b) => a - b);
  const at = (/** @type {number} */ q) =>
    sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const mean = sorted.reduce((sum, t) => sum + t, 0) / sorted.length;
  const ms = (/** @type {number} */ t) => `${t.toFixed(2)} ms`;
  return `median ${ms(at(0.5))}, mean ${ms(mean)}, min ${ms(sorted[0])}, p95 ${ms(at(0.95))}`;
}

/** The C++ edition's median milliseconds for the text, or undefined when it is not built. */
function nativeMs(/** @type {string} */ text) {
  if (!existsSync(NATIVE)) return undefined;
  const folder = mkdtempSync(join(tmpdir(), 'varnello-qr-'));
  try {
    writeFileSync(join(folder, 'qr.txt'), text);
    return JSON.parse(execFileSync(NATIVE, [join(folder, 'qr.txt')], { encoding: 'utf8' }))
      .encodeMs;
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

/** The page's median against the C++ edition's, or why there is none. */
function againstNative(/** @type {number[]} */ times, /** @type {number | undefined} */ native) {
  if (native === undefined) return 'C++ edition: not built (build/native/bench/qr_bench)';
  const page = [...times].sort((a, b) => a - b)[Math.floor(times.length / 2)];
  return `C++ edition natively: ${native.toFixed(2)} ms; page / native ${(page / native).toFixed(2)}`;
}

const { page, close } = await openModulePage('qr', '/qr/index');
try {
  const result = await page.evaluate(measure, plan);
  if (json) {
    console.log(JSON.stringify(result));
  } else {
    console.log(
      `qr-encode: ${plan.rounds} rounds after ${plan.warmup} warm-up, size ${result.size}`,
    );
    console.log(`  encodeQr (2331 bytes): ${summary(result.encode)}`);
    console.log(`  drawQr (${result.side} px): ${summary(result.draw)}`);
    console.log(`  ${againstNative(result.encode, nativeMs(plan.text))}`);
  }
} finally {
  await close();
}
