// Steps that the flow and dialog tests share: a page with the fake host, the toast, imports.
import { writeFile } from 'node:fs/promises';
import type { Page } from 'playwright-core';
import { afterEach, expect } from 'vitest';
import { FakeHost } from './fakeHost';
import type { Session } from './harness';

export interface HostedPage {
  page: Page;
  host: FakeHost;
}

/**
 * Opens pages with a fake host of their own, and after each test checks that the page raised no
 * uncaught error before closing both.
 */
export function useHostedPages(session: () => Session) {
  const open: HostedPage[] = [];
  afterEach(async () => {
    for (const { page, host } of open.splice(0)) {
      await page.close();
      await host.close();
      expect(host.pageErrors).toEqual([]);
    }
  });
  return async (prepare?: (page: Page) => Promise<unknown>): Promise<HostedPage> => {
    const host = await FakeHost.create();
    const page = await session().open(1440, 900, async (p) => {
      await host.install(p);
      await prepare?.(p);
    });
    open.push({ page, host });
    return { page, host };
  };
}

export const toast = (page: Page) => page.locator('.toast[role="status"]');

/** Waits until the host has received that many calls. */
export async function callsReach({ host }: HostedPage, count: number): Promise<void> {
  await expect.poll(() => host.calls.length).toBe(count);
}

/**
 * Waits until the page has received the answers to that many host calls and has done what they
 * lead to, then checks that it sent no further call: what the last answer did not start has not
 * happened.
 */
export async function answersReach({ page, host }: HostedPage, count: number): Promise<void> {
  await expect.poll(async () => (await FakeHost.traffic(page)).answered.length).toBe(count);
  expect((await FakeHost.traffic(page)).sent).toEqual(host.commands());
}

/** Writes the bytes to a file in the host's folder and imports it with OK. */
export async function importFile(
  { page, host }: HostedPage,
  name: string,
  content: string | Uint8Array,
): Promise<void> {
  await writeFile(host.path(name), content);
  host.answer('plugin:dialog|open', host.path(name)).answer('plugin:dialog|message', 'Ok');
  await page.locator('.topbar-actions .btn', { hasText: '导入配置' }).click();
}
