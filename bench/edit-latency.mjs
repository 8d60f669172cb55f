// Edit latency of the page in headless Chromium with all 526 controls stored: from the input
// event of a text field to the preview holding the new XML, laid out (the main thread's work
// for the next frame), and to the following animation frame. Opens build/bench-page, the
// shipped page's code with every control committed before the first render.
// `node bench/edit-latency.mjs [rounds]` prints the milliseconds of every round as JSON.
import { openRepositoryPage } from '../tests/support/chromium.mjs';

const rounds = Number(process.argv[2] ?? 100);

/** Types into the first text field of the first page that has one, timing each input. */
async function measure(/** @type {number} */ count) {
  const frame = () => new Promise((done) => requestAnimationFrame(() => done(undefined)));
  const input = /** @type {HTMLInputElement} */ (
    document.querySelector('.form-area input[type="text"]')
  );
  const preview = /** @type {HTMLElement} */ (document.querySelector('.preview-code'));
  const shows = (/** @type {string} */ text) =>
    new Promise((done) => {
      const check = () => (preview.textContent ?? '').includes(text) && done(undefined);
      new MutationObserver(check).observe(preview, {
        subtree: true,
        childList: true,
        characterData: true,
      });
      check();
    });
  const update = [];
  const toFrame = [];
  for (let i = 0; i < count + 10; i++) {
    await frame();
    await new Promise((done) => setTimeout(done, i % 10));
    const text = `edit-${i}`;
    const shown = shows(`"${text}"`);
    input.value = text;
    const start = performance.now();
    input.dispatchEvent(new InputEvent('input', { bubbles: true }));
    await shown;
    preview.getBoundingClientRect();
    const updated = performance.now();
    await frame();
    if (i >= 10) {
      update.push(updated - start);
      toFrame.push(performance.now() - start);
    }
  }
  return { stored: document.querySelector('.change-pill')?.textContent?.trim(), update, toFrame };
}

const { page, close } = await openRepositoryPage('/build/bench-page/index.html');
try {
  await page.locator('.nav-item').first().waitFor();
  for (const item of await page.locator('.nav-item').all()) {
    if (await page.locator('.form-area input[type="text"]').count()) break;
    await item.click();
  }
  console.log(JSON.stringify(await page.evaluate(measure, rounds)));
} finally {
  await close();
}
