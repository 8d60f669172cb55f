import { expect, it } from 'vitest';
import { useSession } from './harness';

const session = useSession();

it.each([
  ['  wifi  ', ['网络设置'], ['WiFi 设置']],
  ['ucFD_TimeZone', ['基本设置'], ['时间设置']],
  ['夏令时', ['基本设置'], ['时间设置']],
  [
    '设备维护',
    ['设备维护'],
    ['UI 遥控密码', 'WEB 密码', '存储与设备命令', '参数查询', '设备出厂配置文件'],
  ],
  ['Maintenance', [], []],
])('%j shows modules %j with pages %j', async (text, modules, pages) => {
  const page = await session().open();
  await page.locator('.search-box input').fill(text);
  expect(await page.locator('.nav-group-title > span:first-child').allTextContents()).toEqual(
    modules,
  );
  expect(await page.locator('.nav-item-label').allTextContents()).toEqual(pages);
  expect(await page.locator('.nav-group-count').allTextContents()).toEqual(
    modules.length ? [String(pages.length)] : [],
  );
  expect(await page.locator('.counter').textContent()).toBe('9 · 45');
  await page.close();
});

it('finds the same pages for any letter case, the time page among them by its id', async () => {
  const page = await session().open();
  const labels = async (text: string) => {
    await page.locator('.search-box input').fill(text);
    return page.locator('.nav-item-label').allTextContents();
  };
  const upper = await labels('TIME');
  expect(upper).toContain('时间设置');
  expect(await labels('time')).toEqual(upper);
  expect(await labels('定时录像')).toEqual(['定时录像']);
  await page.close();
});

it('shows only the no-result line, keeps the open page, and clears with × and Escape', async () => {
  const page = await session().open();
  const input = page.locator('.search-box input');
  await input.fill('zzz 无此参数');
  expect(await page.locator('.nav-tree').textContent()).toBe('没有匹配的参数');
  expect(await page.locator('.content-head h1').textContent()).toBe('时间设置');
  expect(await page.locator('.control').count()).toBeGreaterThan(0);
  await page.locator('.clear-search').click();
  expect(await page.locator('.nav-item').count()).toBe(45);
  expect(await page.locator('.clear-search').count()).toBe(0);

  await input.fill('   ');
  expect(await page.locator('.clear-search').count()).toBe(1);
  expect(await page.locator('.nav-item').count()).toBe(45);

  await page.locator('.dst-switch .toggle').focus();
  await page.keyboard.press('Control+K');
  expect(await page.evaluate(() => document.activeElement?.closest('.search-box') !== null)).toBe(
    true,
  );
  expect(
    await input.evaluate((el: HTMLInputElement) => [el.selectionStart, el.selectionEnd]),
  ).not.toEqual([0, 3]);
  await page.keyboard.press('Meta+Shift+K');
  expect(await page.evaluate(() => document.activeElement?.tagName)).toBe('INPUT');
  await page.keyboard.press('Escape');
  expect(await input.inputValue()).toBe('');
  expect(await page.evaluate(() => document.activeElement === document.body)).toBe(true);
  await page.close();
});

it('opens a page from the tree and keeps it open while the search hides it', async () => {
  const page = await session().open();
  await page.locator('.search-box input').fill('电源');
  await page.locator('.nav-item', { hasText: '电源设置' }).click();
  expect(await page.locator('.nav-item.active').textContent()).toBe('电源设置');
  await page.locator('.search-box input').fill('wifi');
  expect(await page.locator('.nav-item.active').count()).toBe(0);
  expect(await page.locator('.content-head h1').textContent()).toBe('电源设置');
  await page.close();
});
