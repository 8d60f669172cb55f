import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { beforeAll, expect, it } from 'vitest';
import { repoRoot, useSession } from './harness';
import { openPage, settled } from './helpers';

const session = useSession();
beforeAll(async () => {
  await mkdir(join(repoRoot, 'test-artifacts'), { recursive: true });
});

function style(page: Page, selector: string, ...properties: string[]) {
  return page
    .locator(selector)
    .first()
    .evaluate(
      (el, names) => names.map((n) => getComputedStyle(el).getPropertyValue(n)),
      properties,
    );
}

const columnCount = async (page: Page) =>
  (await style(page, '.control-grid', 'grid-template-columns'))[0].split(' ').length;

it.each([
  [1440, 900, '248px 772px 420px', '24px 28px 40px', 2],
  [1100, 700, '220px 540px 340px', '20px', 1],
  [1000, 700, '190px 510px 300px', '20px', 1],
])('at %ix%i the columns are %s', async (width, height, columns, padding, gridColumns) => {
  const page = await session().open(width, height);
  await openPage(page, '电源设置');
  expect(await style(page, '.workspace', 'grid-template-columns')).toEqual([columns]);
  expect(await style(page, '.content', 'padding')).toEqual([padding]);
  expect(await columnCount(page)).toBe(gridColumns);
  expect(await page.locator('.topbar').evaluate((el) => el.getBoundingClientRect().height)).toBe(
    64,
  );
  expect(await page.locator('.app-shell').evaluate((el) => el.getBoundingClientRect().height)).toBe(
    height,
  );
  await page.screenshot({ path: join(repoRoot, `test-artifacts/editor-${width}x${height}.png`) });
  await page.close();
});

it('colours and sizes the named elements as the sheet says', async () => {
  const page = await session().open();
  await page.locator('.control .toggle').first().click();
  await page.locator('.control.modified').waitFor();
  await settled(page);
  const expected: [string, string[], string[]][] = [
    [
      'body',
      ['background-color', 'color', 'font-size'],
      ['rgb(7, 13, 24)', 'rgb(232, 238, 248)', '13px'],
    ],
    ['.topbar', ['z-index', 'background-color'], ['20', 'rgba(8, 15, 27, 0.72)']],
    ['.sidebar', ['background-color'], ['rgba(9, 17, 30, 0.55)']],
    ['.preview-panel', ['background-color'], ['rgba(9, 17, 30, 0.6)']],
    ['.preview-head', ['height'], ['48px']],
    [
      '.group-title',
      ['color', 'font-size', 'border-left-color'],
      ['rgb(110, 231, 255)', '11px', 'rgb(59, 157, 255)'],
    ],
    [
      '.control.modified',
      ['border-top-color', 'background-color'],
      ['rgba(59, 157, 255, 0.42)', 'rgba(59, 157, 255, 0.07)'],
    ],
    [
      '.control:not(.modified)',
      ['border-top-color', 'border-radius'],
      ['rgba(140, 170, 210, 0.12)', '11px'],
    ],
    ['.modified-badge', ['color', 'font-size'], ['rgb(110, 231, 255)', '9px']],
    ['.toggle', ['width', 'height'], ['40px', '22px']],
    [
      '.nav-item.active',
      ['color', 'box-shadow'],
      ['rgb(255, 255, 255)', 'rgb(59, 157, 255) 2px 0px 0px 0px inset'],
    ],
    ['.change-pill', ['color'], ['rgb(110, 231, 255)']],
    ['.tip-title', ['color'], ['rgb(251, 191, 36)']],
    ['.generate-btn', ['height', 'font-size', 'opacity'], ['40px', '13px', '1']],
    ['.lang-switch button.active', ['color'], ['rgb(255, 255, 255)']],
    ['.text-input, .select-wrap select', ['height', 'font-size'], ['33px', '12px']],
    ['.dst-card', ['border-radius'], ['13px']],
  ];
  for (const [selector, properties, values] of expected)
    expect([selector, await style(page, selector, ...properties)]).toEqual([selector, values]);
  await page.close();
});

it('lets only input fields and the preview code be selected', async () => {
  const page = await session().open();
  await openPage(page, '基本信息');
  await page.locator('.text-input').first().fill('x');
  const selectable = await page.evaluate(() =>
    ['.nav-item-label', '.control-label', '.content-head h1', '.text-input', '.preview-code'].map(
      (s) => getComputedStyle(document.querySelector(s)!).getPropertyValue('user-select'),
    ),
  );
  expect(selectable).toEqual(['none', 'none', 'none', 'text', 'text']);
  await page.close();
});
