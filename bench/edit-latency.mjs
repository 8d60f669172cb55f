// Edit latency of the page in headless Chromium with all 526 controls stored: from the input
// event of a text field to the preview holding the new XML, laid out (the main thread's work
// for the next frame), and to the following animation frame, timed by the page's own
// measureEdits (bench/edit/measure.ts). Opens build/bench-page, the shipped page's code with
// every control committed before the first render.
// `node bench/edit-latency.mjs [rounds]` prints the milliseconds of every round as JSON.
import { openRepositoryPage } from '../tests/support/chromium.mjs';

const rounds = Number(process.argv[2] ?? 100);

const { page, close } = await openRepositoryPage('/build/bench-page/index.html');
try {
  // The page's code runs after its core has loaded, in a top-level await.
  await page.waitForFunction(() => window.measureEdits);
  console.log(JSON.stringify(await page.evaluate((count) => window.measureEdits(count), rounds)));
} finally {
  await close();
}
