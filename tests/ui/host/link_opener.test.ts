// The link opener script in Chromium with a stub bridge: which clicks go to the system's default
// handler (the script prevents them and sends "plugin:opener|open_url") and which stay with the
// web view.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { openRepositoryPage } from '../../support/chromium.mjs';

let page: Page;
let close: () => Promise<void>;

beforeAll(async () => {
  ({ page, close } = await openRepositoryPage('/'));
  await page.evaluate(() => {
    const calls: unknown[] = [];
    Object.assign(window, { calls });
    window.__HOST_BRIDGE__ = {
      invoke: async (...call: unknown[]) => {
        calls.push(call);
        return null;
      },
    };
  });
  await page.addScriptTag({ url: '/host/bridge/link_opener.js' });
  // Registered after the opener's listener, so it runs last: it notes what the opener decided
  // and keeps Chromium from following the link.
  await page.evaluate(() =>
    window.addEventListener('click', (event) => {
      Object.assign(window, { prevented: event.defaultPrevented });
      event.preventDefault();
    }),
  );
});
afterAll(() => close?.());

interface Click {
  link: string; // the link's markup; the click goes to its element with id "hit"
  base?: string; // the target of a base element
  shadow?: boolean; // the link inside an open shadow root
  prevent?: boolean; // a page handler prevents the click first
  init?: {
    button?: number;
    ctrlKey?: boolean;
    shiftKey?: boolean;
    altKey?: boolean;
    metaKey?: boolean;
  };
}

/** Clicks as the case says; the address sent to the host, if any, and whether it was prevented. */
const click = (c: Click) =>
  page.evaluate((c) => {
    const w = window as unknown as { calls: unknown[][]; prevented: boolean };
    w.calls.length = 0;
    document.head.querySelectorAll('base').forEach((base) => base.remove());
    if (c.base)
      document.head.append(Object.assign(document.createElement('base'), { target: c.base }));
    document.body.innerHTML = '';
    const host = document.body.appendChild(document.createElement('div'));
    const root = c.shadow ? host.attachShadow({ mode: 'open' }) : host;
    root.innerHTML = c.link;
    const hit = root.querySelector('#hit')!;
    if (c.prevent) hit.addEventListener('click', (event) => event.preventDefault());
    hit.dispatchEvent(
      new MouseEvent('click', { bubbles: true, cancelable: true, composed: true, ...c.init }),
    );
    const [call] = w.calls;
    return { sent: call ?? null, prevented: w.prevented };
  }, c);

const opened = (url: string) => ({
  sent: ['plugin:opener|open_url', { url }],
  prevented: true,
});
const left = { sent: null, prevented: false };
const leftPrevented = { sent: null, prevented: true };

const blank = (href: string) => `<a id="hit" href="${href}" target="_blank">link</a>`;
const plain = (href: string) => `<a id="hit" href="${href}">link</a>`;

describe('link opener', () => {
  it.each<[string, Click, object]>([
    [
      '_blank to https',
      { link: blank('https://example.test/a?b#c') },
      opened('https://example.test/a?b#c'),
    ],
    ['_blank to http', { link: blank('http://example.test/') }, opened('http://example.test/')],
    [
      '_blank to mailto',
      { link: blank('mailto:tech@example.test') },
      opened('mailto:tech@example.test'),
    ],
    ['_blank to tel', { link: blank('tel:+4930123') }, opened('tel:+4930123')],
    ['_blank to ftp', { link: blank('ftp://example.test/') }, left],
    [
      '_blank to a relative address, sent resolved',
      { link: blank('/manual') },
      opened('http://varnello.test/manual'),
    ],
    ['plain click to https', { link: plain('https://example.test/') }, left],
    [
      'Ctrl-click to tel',
      { link: plain('tel:+4930123'), init: { ctrlKey: true } },
      opened('tel:+4930123'),
    ],
    [
      'Shift-click to https',
      { link: plain('https://example.test/'), init: { shiftKey: true } },
      opened('https://example.test/'),
    ],
    ['Ctrl-click to ftp', { link: plain('ftp://example.test/'), init: { ctrlKey: true } }, left],
    ['_blank with Alt', { link: blank('https://example.test/'), init: { altKey: true } }, left],
    ['_blank with Meta', { link: blank('https://example.test/'), init: { metaKey: true } }, left],
    [
      '_blank with the middle button',
      { link: blank('https://example.test/'), init: { button: 1 } },
      left,
    ],
    [
      '_blank already prevented by the page',
      { link: blank('https://example.test/'), prevent: true },
      leftPrevented,
    ],
    [
      'on an icon inside a _blank link',
      { link: '<a href="https://example.test/" target="_blank"><svg><g id="hit"></g></svg></a>' },
      opened('https://example.test/'),
    ],
    [
      'inside a shadow root, on a span in a _blank link',
      {
        link: '<a href="https://example.test/" target="_blank"><span id="hit">x</span></a>',
        shadow: true,
      },
      opened('https://example.test/'),
    ],
    [
      'plain link under a base target _blank',
      { link: plain('https://example.test/'), base: '_blank' },
      opened('https://example.test/'),
    ],
    [
      'link target _self under a base target _blank',
      { link: '<a id="hit" href="https://example.test/" target="_self">x</a>', base: '_blank' },
      left,
    ],
    ['_blank link without an address', { link: '<a id="hit" target="_blank">x</a>' }, left],
    ['_blank on an element outside any link', { link: '<span id="hit">x</span>' }, left],
  ])('%s', async (_, c, expected) => {
    expect(await click(c)).toEqual(expected);
  });
});
