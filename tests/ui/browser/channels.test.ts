// Every channel page of the schema: the five that it holds.
import { expect, it } from 'vitest';
import { editorCore } from '../../../ui/src/core';
import type { PageEntry } from '../../../ui/src/types';
import { useSession } from './harness';
import { pillTexts } from '../fixtures';
import { openPage, stored } from './helpers';

const channelPages = editorCore.pageList.filter((p) =>
  p.controls.some((c) => c.channel !== undefined),
);
const otherPage = editorCore.pageList.find((p) => !channelPages.includes(p))!;

const session = useSession();

async function checkChannelPage(entry: PageEntry) {
  const page = await session().open();
  await openPage(page, entry.title);
  const pills = page.locator('.channel-pill');
  expect(await pills.allTextContents()).toEqual(pillTexts);
  expect(await page.locator('.channel-pill.active').textContent()).toBe('CH1');
  const hasGlobal = entry.controls.some((c) => c.channel === undefined);
  expect(await page.locator('.section-heading').allTextContents()).toEqual(
    hasGlobal ? ['全局参数', '通道参数'] : ['通道参数'],
  );
  const onChannel = (n: number) => entry.controls.filter((c) => c.channel === n);
  await pills.nth(2).click();
  const box = page.locator('.channel-pills ~ .control-group .control').first();
  const edited = box.locator('input, select, button');
  const tag = await edited.evaluate((el) => el.tagName);
  if (tag === 'INPUT') await edited.fill('7');
  // Past the placeholder and the blank row, which both store nothing.
  else if (tag === 'SELECT') await edited.selectOption({ index: 2 });
  else await edited.click();
  const shown = () =>
    tag === 'BUTTON' ? edited.getAttribute('aria-checked') : edited.inputValue();
  expect(await stored(box)).toBe(true);
  const value = await shown();
  expect(await page.locator('.channel-pills ~ .control-group .control').count()).toBe(
    onChannel(2).length,
  );
  await pills.nth(0).click();
  await pills.nth(2).click();
  expect(await shown()).toBe(value);
  await openPage(page, otherPage.title);
  await openPage(page, entry.title);
  expect(await page.locator('.channel-pill.active').textContent()).toBe('CH1');
  await page.close();
}

it('the schema holds five channel pages', () => {
  expect(channelPages.map((p) => p.id)).toEqual(['encbase', 'mainstream', 'mirror', 'osd', 'gb']);
});

it.each(channelPages.map((p) => [p.id, p] as const))(
  'channel page %s: pills, sections, a CH3 value kept across switches, CH1 after navigation',
  (_, entry) => checkChannelPage(entry),
);
