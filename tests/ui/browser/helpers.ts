// Locators and readings shared by the browser tests.
import type { Locator, Page } from 'playwright-core';

export function widget(page: Page, label: string): Locator {
  return page.locator('.control', {
    has: page.locator(`.control-label > span:first-child:text-is("${label}")`),
  });
}

export async function openPage(page: Page, title: string): Promise<void> {
  await page.locator('.nav-item', { hasText: title }).first().click();
  await page.locator('.content-head h1', { hasText: title }).waitFor();
}

export async function previewText(page: Page, tab: 'XML' | '命令' | 'Command'): Promise<string> {
  await page.locator('.preview-tabs button', { hasText: tab }).click();
  const code = page.locator('.preview-code code');
  return (await code.count()) ? ((await code.textContent()) ?? '') : '';
}

export async function changedCount(page: Page): Promise<string> {
  return ((await page.locator('.change-pill').textContent()) ?? '').trim();
}

export function stored(box: Locator) {
  return box.evaluate((el) => el.classList.contains('modified'));
}

export function focused(page: Page) {
  return page.evaluate(() => {
    const el = document.activeElement as HTMLInputElement | null;
    return { value: el?.value, caret: el?.selectionStart ?? null, tag: el?.tagName };
  });
}

// Waits until every running transition and animation of the page has ended, so that computed
// styles read their final values.
export function settled(page: Page): Promise<unknown> {
  return page.evaluate(() => Promise.allSettled(document.getAnimations().map((a) => a.finished)));
}
