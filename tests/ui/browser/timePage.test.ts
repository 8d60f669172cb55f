import { expect, it } from 'vitest';
import { useSession } from './harness';
import { previewText, widget } from './helpers';

const session = useSession();

it('opens and closes the daylight-saving panel and counts the settings it keeps', async () => {
  const page = await session().open();
  const card = page.locator('.dst-card');
  const toggle = page.locator('.dst-switch .toggle');
  expect(await page.locator('.group-title').allTextContents()).toEqual(['常规校时', '夏令时']);
  expect(await page.locator('.dst-off').textContent()).toBe('已关闭，开启后可设置偏移与起止时间');
  expect(await card.getAttribute('class')).toBe('dst-card');
  expect(await page.locator('.channel-pill').count()).toBe(0);

  await toggle.click();
  expect(await card.getAttribute('class')).toBe('dst-card on');
  expect(await page.locator('.dst-hint').textContent()).toBe('开启后按以下规则自动调整时间');
  expect(await page.locator('.dst-range-label').allTextContents()).toEqual([
    '调整时间',
    '开始时间',
    '结束时间',
  ]);
  const starts = page.locator('.dst-range').nth(1).locator('.control-label > span:first-child');
  expect(await starts.allTextContents()).toEqual(['月份', '周', '天', '时']);
  expect(await page.locator('.dst-unit').textContent()).toBe('(分钟)');
  const adjust = page.locator('.dst-offset-field select');
  expect(await adjust.locator('option').allTextContents()).toEqual([
    '请选择',
    '',
    '0',
    '15',
    '30',
    '45',
    '60',
  ]);
  await adjust.selectOption('2');
  await page.locator('.dst-range').nth(1).locator('select').first().selectOption('3');
  expect(
    await page.locator('.dst-offset-field').evaluate((el) => el.getBoundingClientRect().width),
  ).toBe(150);

  await toggle.click();
  expect(await page.locator('.dst-body').count()).toBe(0);
  expect(await page.locator('.dst-off').textContent()).toBe('已关闭，保留 2 项设置');
  const xml = await previewText(page, '命令');
  for (const attr of ['ucFD_DstEnable="0"', 'usFD_DstAdjust="2"', 'ucFD_DstFromMon="3"'])
    expect(xml).toContain(attr);
  expect(await widget(page, '夏令时').evaluate((el) => el.classList.contains('modified'))).toBe(
    true,
  );

  await page.locator('.lang-switch button', { hasText: 'EN' }).click();
  expect(await page.locator('.dst-off').textContent()).toBe('Off — 2 settings kept');
  await page.close();
});
