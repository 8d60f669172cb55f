import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { editorCore } from '../../../ui/src/core';
import { readRows } from '../../support/table.mjs';
import { xmlOf } from './documents';
import { FakeHost } from './fakeHost';
import { answersReach, toast, useHostedPages, type HostedPage } from './flowSteps';
import { repoRoot, useSession } from './harness';
import { focused, openPage, previewText, stored, widget } from './helpers';

const session = useSession();
const hosted = useHostedPages(session);

/** The widget of the control, on its page opened: the first of its label there. */
async function field(page: Page, key: string) {
  const owner = editorCore.pageList.find((p) => p.controls.some((c) => c.key === key))!;
  const c = owner.controls.find((control) => control.key === key)!;
  await openPage(page, owner.title);
  const box = widget(page, c.label).first();
  return { box, input: box.locator('input'), dv: c.dv };
}

/** A page whose clipboard the test writes and the page reads. */
function withClipboard() {
  return session().open(1440, 900, (page) =>
    page.context().grantPermissions(['clipboard-read', 'clipboard-write'], {
      origin: session().url,
    }),
  );
}

describe('what the technician types is what the field holds', () => {
  it.each([
    {
      what: 'three characters deleted from the default, then "30"',
      key: 'ucFD_SaveDays',
      act: async (page: Page) => {
        await page.keyboard.press('End');
        for (let i = 0; i < 3; i++) await page.keyboard.press('Backspace');
        await page.keyboard.type('30');
      },
      typed: '30',
    },
    {
      what: 'the default selected and replaced by "-10"',
      key: 'fFD_DsmHighVel',
      act: async (page: Page) => {
        await page.keyboard.press('Control+A');
        await page.keyboard.type('-10');
      },
      typed: '-10',
    },
    {
      what: 'a stored value selected and replaced by a pasted "8080"',
      key: '__zud1_port',
      before: '7100',
      act: async (page: Page) => {
        await page.evaluate(() => navigator.clipboard.writeText('8080'));
        await page.keyboard.press('Control+A');
        await page.keyboard.press('Control+V');
      },
      typed: '8080',
    },
  ])('$what stores $typed', async ({ key, before, act, typed }) => {
    const page = await withClipboard();
    const { box, input } = await field(page, key);
    if (before) await input.fill(before);
    await input.click();
    await act(page);
    expect(await focused(page)).toMatchObject({ value: typed, tag: 'INPUT' });
    expect(await stored(box)).toBe(true);
    const xml = xmlOf([[key, typed]]);
    expect(await previewText(page, '命令')).toBe(xml);
    expect(await previewText(page, 'XML')).toBe(editorCore.formatXml(xml));
    expect(await input.inputValue()).toBe(typed);
    await page.close();
  });

  it.each([
    ['a number', 'ucFD_SaveDays'],
    ['a text', 'strFD_DriverName'],
    ['a password', 'strFD_UserPasswd'],
  ])('%s field emptied stays empty while focused and shows its default after', async (_, key) => {
    const page = await session().open();
    const { box, input, dv } = await field(page, key);
    expect(dv).not.toBe('');
    await input.fill(`${dv}1`);
    expect(await stored(box)).toBe(true);
    await input.click();
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Backspace');
    expect(await focused(page)).toEqual({ value: '', caret: 0, tag: 'INPUT' });
    expect(await stored(box)).toBe(false);
    expect(await previewText(page, '命令')).toBe('');
    expect(await input.inputValue()).toBe(dv);
    await page.close();
  });
});

/** Whether Chromium's own number input takes the text as its value. */
function numberInputTakes(page: Page, text: string) {
  return page.evaluate((t) => {
    const input = document.createElement('input');
    input.type = 'number';
    input.value = t;
    return input.value === t;
  }, text);
}

const emptyXml = '尚未修改任何参数。填写左侧表单后，配置 XML 会显示在这里。';

/** Export writes exactly the document to the file the save dialog names; with none it says so
 * and asks the host nothing. */
async function expectExported(hp: HostedPage, name: string, xml: string, row: string) {
  const sent = (await FakeHost.traffic(hp.page)).sent.length;
  if (xml) hp.host.answer('plugin:dialog|save', hp.host.path(name));
  await hp.page.locator('.topbar-actions .btn', { hasText: '导出 XML' }).click();
  if (xml) {
    await answersReach(hp, sent + 2);
    expect(await readFile(hp.host.path(name), 'utf8'), row).toBe(xml);
  } else {
    await expect.poll(() => toast(hp.page).textContent()).toBe(emptyXml);
    expect((await FakeHost.traffic(hp.page)).sent.length, row).toBe(sent);
  }
}

describe('a number field stores a number only', () => {
  // The table that the journeys type in the real window, row after row in one page.
  it('holds what was typed while focused, stores it only when it is a number, shows the default once left', async () => {
    const hp = await hosted();
    const { page } = hp;
    const values = new Map<string, string>();
    const rows = await readRows(join(repoRoot, 'tests/e2e/numbers.tsv'));
    for (const [n, [, key, text, kept]] of rows.entries()) {
      const row = `row ${n + 1}, "${text}" over ${key}`;
      const number = kept !== '-';
      expect(await numberInputTakes(page, text), row).toBe(number);
      const { box, input, dv } = await field(page, key);
      await input.click();
      await page.keyboard.press('Control+A');
      await page.keyboard.type(text);
      expect(await focused(page), row).toMatchObject({ value: text, tag: 'INPUT' });
      expect(await stored(box), row).toBe(number);
      await input.blur();
      expect([await input.inputValue(), await stored(box)], row).toEqual([
        number ? kept : dv,
        number,
      ]);
      if (number) values.set(key, kept);
      else values.delete(key);
      const xml = xmlOf([...values]);
      expect(await previewText(page, '命令'), row).toBe(xml);
      expect(await previewText(page, 'XML'), row).toBe(xml && editorCore.formatXml(xml));
      await expectExported(hp, `numbers-${n}.xml`, xml, row);
    }
    expect(values.size).toBeGreaterThan(0);
  });
});
