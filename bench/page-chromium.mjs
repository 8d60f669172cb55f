// The bench page's timings (bench/edit/measure.ts) in headless Chromium: build/bench-page, the
// shipped page's code with every control stored before the first render, with the host's own
// page bridge and prompt scripts in front of it and a fake host behind them that answers the
// open dialog with the path the page posted to "/__bench__/open", the question with OK and a
// file read with the file's bytes.
// `node bench/page-chromium.mjs ROUNDS` (a JSON object, as window.measurePage's argument)
// prints what measurePage answers as JSON; fails when it answers nothing within 600 s.
import { readFileSync } from 'node:fs';
import { openRepositoryPage } from '../tests/support/chromium.mjs';

const rounds = JSON.parse(process.argv[2]);
// A page that waits for something that never comes fails the run instead of holding it.
const limitMs = 600_000;
const bridgeScript = (/** @type {string} */ name) =>
  readFileSync(new URL(`../host/bridge/${name}`, import.meta.url), 'utf8');

/** Answers the page bridge's commands as the host would, for the commands the flows send. */
function fakeHost() {
  let openAnswer = '';
  /** @type {Record<string, (args: any) => { contentType: string, body: string | Buffer }>} */
  const commands = {
    'plugin:dialog|open': () => json(openAnswer),
    'plugin:dialog|message': () => json('Ok'),
    'plugin:fs|read_text_file': (args) => ({
      contentType: 'application/octet-stream',
      body: readFileSync(args.path),
    }),
  };
  const json = (/** @type {unknown} */ value) => ({
    contentType: 'application/json',
    body: JSON.stringify(value),
  });
  return {
    /** @param {import("playwright-core").Route} route */
    invoke(route) {
      const url = new URL(route.request().url());
      const command = decodeURIComponent(url.pathname.slice('/__host__/invoke/'.length));
      try {
        const answer = commands[command];
        if (!answer) throw new Error(`unknown command ${command}`);
        return route.fulfill(answer(route.request().postDataJSON()));
      } catch (error) {
        // As the host does: the error's text, which the page bridge rejects with.
        return route.fulfill({ status: 400, ...json(String(error)) });
      }
    },
    /** @param {import("playwright-core").Route} route */
    open(route) {
      openAnswer = route.request().postData() ?? '';
      return route.fulfill({ status: 204 });
    },
  };
}

const { page, close } = await openRepositoryPage('/build/bench-page/index.html');
/** @type {ReturnType<typeof setTimeout> | undefined} */
let timer;
try {
  const origin = new URL(page.url()).origin;
  const host = fakeHost();
  await page.route(`${origin}/__host__/invoke/**`, (route) => host.invoke(route));
  await page.route(`${origin}/__bench__/open`, (route) => host.open(route));
  const bridge = bridgeScript('host_bridge.js')
    .replace('__VARNELLO_RUN_KEY__', 'bench')
    .replace('__VARNELLO_INVOKE_KEY_HEADER__', 'varnello-invoke-key')
    .replace('__VARNELLO_INVOKE_ADDRESS__', `${origin}/__host__/invoke/`);
  await page.addInitScript(bridge + bridgeScript('dialog_prompts.js'));
  await page.reload();
  // The page's code runs after its core has loaded, in a top-level await.
  await page.waitForFunction(() => window.measurePage);
  const measured = page.evaluate((r) => window.measurePage(r), rounds);
  const late = new Promise((_, fail) => {
    timer = setTimeout(() => fail(new Error(`no result within ${limitMs / 1000} s`)), limitMs);
  });
  console.log(JSON.stringify(await Promise.race([measured, late])));
} finally {
  clearTimeout(timer);
  await close();
}
