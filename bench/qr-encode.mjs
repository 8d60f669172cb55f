// Times encodeQr of a 2331-byte device document (version 40, the largest symbol) in headless
// Chromium after warm-up, and drawQr of that symbol on the dialog's surface, the raster flushed
// by reading one pixel back. `node bench/qr-encode.mjs [--smoke] [--json]`: --smoke runs three
// rounds; --json prints the milliseconds of every round as JSON instead of the summary.
import { openModulePage } from '../tests/support/chromium.mjs';
import { documentOf } from '../tests/support/documents.mjs';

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
  }
} finally {
  await close();
}
