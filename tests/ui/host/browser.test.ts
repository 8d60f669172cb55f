import type { Page } from 'playwright-core';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { openModulePage } from '../../support/chromium.mjs';

type Host = typeof import('../../../ui/src/host/index');

let page: Page;
let close: () => Promise<void>;

beforeAll(async () => {
  ({ page, close } = await openModulePage('host', '/ui/src/host/index'));
});
afterAll(() => close?.());

test("Chromium's decoding drops a leading byte-order mark and marks malformed bytes", async () => {
  const bytes = [0xef, 0xbb, 0xbf, 0x3c, 0xe4, 0xb8, 0xad, 0xff, 0x3e, 0xe4, 0xb8];
  const text = await page.evaluate((bytes) => {
    const { host } = window as unknown as { host: Host };
    window.__HOST_BRIDGE__ = { invoke: async () => new Uint8Array(bytes).buffer };
    return host.shellReadTextFile('/tmp/a.xml');
  }, bytes);
  expect(text).toBe('<中\ufffd>\ufffd');
});

test("Chromium's bridge receives the text's UTF-8 bytes and the write headers", async () => {
  const sent = await page.evaluate(async () => {
    const { host } = window as unknown as { host: Host };
    let call: unknown[] = [];
    const invoke = async (...args: unknown[]) => {
      call = args;
      return null;
    };
    window.__HOST_BRIDGE__ = { invoke };
    await host.shellWriteTextFile('/tmp/中.xml', '\ufeffa中');
    const [command, body, options] = call as [string, Uint8Array, unknown];
    return { command, body: Array.from(body), options };
  });
  expect(sent).toEqual({
    command: 'plugin:fs|write_text_file',
    body: [0xef, 0xbb, 0xbf, 0x61, 0xe4, 0xb8, 0xad],
    options: { headers: { path: '%2Ftmp%2F%E4%B8%AD.xml', options: 'undefined' } },
  });
});
