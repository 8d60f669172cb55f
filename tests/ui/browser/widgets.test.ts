import { describe, expect, it } from 'vitest';
import { editorCore } from '../../../ui/src/core';
import { xmlOf } from './documents';
import { useSession } from './harness';
import { changedCount, focused, openPage, previewText, stored, widget } from './helpers';

const session = useSession();

// The XML that the same values give in the engine, unformatted and formatted.
function expectedXml(pairs: [string, string][]) {
  const raw = xmlOf(pairs);
  return { raw, formatted: editorCore.formatXml(raw) };
}

async function expectPreview(page: import('playwright-core').Page, pairs: [string, string][]) {
  const { raw, formatted } = expectedXml(pairs);
  expect(await previewText(page, '命令')).toBe(raw);
  expect(await previewText(page, 'XML')).toBe(formatted);
}

describe('control widgets', () => {
  it('toggles: a default-on switch takes two clicks to turn off, a default-off one stores both', async () => {
    const page = await session().open();
    const sync = widget(page, '自动校时');
    const knob = sync.locator('.toggle');
    expect([await knob.getAttribute('aria-checked'), await stored(sync)]).toEqual(['true', false]);
    await knob.click();
    expect([await knob.getAttribute('aria-checked'), await stored(sync)]).toEqual(['true', true]);
    expect(await sync.locator('.modified-badge').textContent()).toBe('已修改');
    expect(await changedCount(page)).toBe('1 项已修改');
    await expectPreview(page, [['ucFD_GpsSTFlag', '1']]);
    await knob.click();
    expect(await knob.getAttribute('aria-checked')).toBe('false');
    await expectPreview(page, [['ucFD_GpsSTFlag', '0']]);

    await openPage(page, '电源设置');
    const delay = widget(page, 'ACC 延迟关机');
    await delay.locator('.toggle').click();
    await expectPreview(page, [
      ['ucFD_GpsSTFlag', '0'],
      ['ucPOnDelayEnable', '1'],
    ]);
    await delay.locator('.toggle').click();
    expect(await stored(delay)).toBe(true);
    await expectPreview(page, [
      ['ucFD_GpsSTFlag', '0'],
      ['ucPOnDelayEnable', '0'],
    ]);
    expect(await page.locator('.generate-btn').isDisabled()).toBe(false);
    await page.close();
  });

  it('select: rows, choosing a value, and both empty rows removing it', async () => {
    const page = await session().open();
    await openPage(page, '电源设置');
    const mode = widget(page, '开关机模式');
    const select = mode.locator('select');
    expect(
      await select
        .locator('option')
        .evaluateAll((os) => os.map((o) => (o as HTMLOptionElement).value)),
    ).toEqual(['', '', '0', '1']);
    expect(await select.inputValue()).toBe('');
    expect(await select.evaluate((s: HTMLSelectElement) => s.selectedIndex)).toBe(0);
    await select.selectOption('1');
    expect([await stored(mode), await changedCount(page)]).toEqual([true, '1 项已修改']);
    await expectPreview(page, [['ucPowerMode', '1']]);
    await select.selectOption({ index: 1 });
    expect([await stored(mode), await changedCount(page)]).toEqual([false, '0 项已修改']);
    await select.selectOption('0');
    await select.selectOption({ index: 0 });
    expect([await stored(mode), await previewText(page, '命令')]).toEqual([false, '']);
    await page.close();
  });

  it('number with a default: typing stores each number as typed, an emptied field or a lone minus shows the default once left', async () => {
    const page = await session().open();
    await openPage(page, '电源设置');
    const box = widget(page, '关机延时(0~1440 分钟)');
    const input = box.locator('input');
    expect([await input.inputValue(), await input.getAttribute('placeholder')]).toEqual(['5', '5']);
    expect(await input.getAttribute('inputmode')).toBe('decimal');
    expect(await stored(box)).toBe(false);
    await input.click();
    await page.keyboard.press('Home');
    await page.keyboard.type('1');
    expect(await focused(page)).toEqual({ value: '15', caret: 1, tag: 'INPUT' });
    await page.keyboard.type('2');
    expect(await focused(page)).toEqual({ value: '125', caret: 2, tag: 'INPUT' });
    await expectPreview(page, [['usPOffDelayTime', '125']]);
    await input.focus();
    expect(await stored(box)).toBe(true);
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Backspace');
    expect(await focused(page)).toEqual({ value: '', caret: 0, tag: 'INPUT' });
    expect([await stored(box), await changedCount(page)]).toEqual([false, '0 项已修改']);
    await page.keyboard.type('-');
    expect([await input.inputValue(), await stored(box)]).toEqual(['-', false]);
    await page.keyboard.press('Backspace');
    await input.blur();
    expect([await input.inputValue(), await stored(box)]).toEqual(['5', false]);
    await input.focus();
    await page.keyboard.press('Control+A');
    await page.keyboard.type('5');
    expect([await stored(box), await changedCount(page)]).toEqual([true, '1 项已修改']);
    await page.close();
  });

  it('text: every keystroke is stored with focus and caret kept, the last deletion empties it until left', async () => {
    const page = await session().open();
    await openPage(page, '基本信息');
    const box = widget(page, '司机姓名');
    const input = box.locator('input');
    await input.click();
    await page.keyboard.press('End');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.type('xy');
    expect(await focused(page)).toEqual({ value: 'DriverNaxyme', caret: 10, tag: 'INPUT' });
    await expectPreview(page, [['strFD_DriverName', 'DriverNaxyme']]);
    await input.focus();
    await page.keyboard.press('Control+A');
    await page.keyboard.type('李');
    expect(await changedCount(page)).toBe('1 项已修改');
    await expectPreview(page, [['strFD_DriverName', '李']]);
    await input.focus();
    await page.keyboard.press('End');
    await page.keyboard.press('Backspace');
    expect(await focused(page)).toEqual({ value: '', caret: 0, tag: 'INPUT' });
    expect([await stored(box), await changedCount(page)]).toEqual([false, '0 项已修改']);
    await input.blur();
    expect(await input.inputValue()).toBe('DriverName');
    await input.fill('DriverName');
    expect(await stored(box)).toBe(true);
    await page.close();
  });
});
