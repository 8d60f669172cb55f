// The six flows as a user meets them, with a fake host behind the page.
import { readFile } from 'node:fs/promises';
import { describe, expect, it } from 'vitest';
import { assignmentsIn, documentOfBytes, xmlOf } from './documents';
import { useSession } from './harness';
import { changedCount, openPage, previewText, widget } from './helpers';
import { FakeHost } from './fakeHost';
import { answersReach, importFile, toast, useHostedPages, type HostedPage } from './flowSteps';

const session = useSession();
const hosted = useHostedPages(session);

const button = (page: HostedPage['page'], text: string) =>
  page.locator('button', { hasText: text }).first();
const clearAllButton = (page: HostedPage['page']) => page.locator('.preview-foot .btn.full');

const emptyXml = '尚未修改任何参数。填写左侧表单后，配置 XML 会显示在这里。';

// Values on two pages: the basic-information page and the OSD page's third channel.
async function typeValues({ page }: HostedPage) {
  await openPage(page, '基本信息');
  await widget(page, '车牌号码').locator('input').fill('粤B12345');
  await openPage(page, 'OSD 叠加');
  await page.locator('.channel-pill').nth(2).click();
  await widget(page, '通道名称').locator('input').fill('后门');
  return xmlOf([
    ['strFD_LicensePlate', '粤B12345'],
    ['__chnname_2', '后门'],
  ]);
}

describe('reset page and Clear all', () => {
  it('reset page removes all channels of the open page only, silently', async () => {
    const hp = await hosted();
    await typeValues(hp);
    await hp.page.locator('.channel-pill').nth(0).click();
    await hp.page.locator('.content-head-actions .btn').click();
    expect(await changedCount(hp.page)).toBe('1 项已修改');
    expect(await previewText(hp.page, '命令')).toBe(xmlOf([['strFD_LicensePlate', '粤B12345']]));
    // The page has drawn what the click did; a toast or a host call would have come with it.
    expect(await FakeHost.traffic(hp.page)).toEqual({ sent: [], answered: [] });
    expect([await toast(hp.page).count(), hp.host.calls]).toEqual([0, []]);
  });

  it('Clear all answered Cancel keeps everything; answered OK empties the preview', async () => {
    const hp = await hosted();
    const xml = await typeValues(hp);
    hp.host.answer('plugin:dialog|message', 'Cancel', 'Ok');
    await clearAllButton(hp.page).click();
    await answersReach(hp, 1);
    expect([await toast(hp.page).count(), await previewText(hp.page, '命令')]).toEqual([0, xml]);
    await clearAllButton(hp.page).click();
    await expect.poll(() => toast(hp.page).textContent()).toBe('清空全部');
    expect(await changedCount(hp.page)).toBe('0 项已修改');
    expect(await hp.page.locator('.preview-empty p').textContent()).toBe(emptyXml);
    const question = { message: '确定清空所有参数修改吗？', buttons: 'OkCancel' };
    expect(hp.host.calls.map((c) => c.args)).toEqual([question, question]);
  });
});

describe('Import', () => {
  const document = xmlOf([
    ['strFD_CompanyName', '运输公司'],
    ['__chnname_0', '前门'],
    ['strFD_ServerID', '340200'],
  ]);

  it('replaces all values, also of pages the file does not name, and counts assignments', async () => {
    const hp = await hosted();
    await typeValues(hp);
    // The same document twice over: each attribute read twice, stored once.
    const twice = document.replace('</VariCfgSec>\n', document.split('\n').slice(1).join('\n'));
    await importFile(hp, 'twice.xml', twice);
    const count = assignmentsIn(twice);
    await expect.poll(() => toast(hp.page).textContent()).toBe(`配置导入成功 (${count})`);
    expect(count).toBe(6);
    expect(await changedCount(hp.page)).toBe('3 项已修改');
    expect(await previewText(hp.page, '命令')).toBe(document);
    expect(hp.host.calls.map((c) => [c.command, c.args])).toEqual([
      [
        'plugin:dialog|open',
        { options: { filters: [{ name: 'XML', extensions: ['xml'] }], multiple: false } },
      ],
      [
        'plugin:dialog|message',
        { message: '导入将覆盖当前所有修改，是否继续？', buttons: 'OkCancel' },
      ],
      ['plugin:fs|read_text_file', { path: hp.host.path('twice.xml') }],
    ]);
  });

  it('reads a file with a byte-order mark as the same file without it', async () => {
    const hp = await hosted();
    await importFile(hp, 'bom.xml', `\ufeff${document}`);
    await expect.poll(() => toast(hp.page).textContent()).toBe('配置导入成功 (3)');
    expect(await previewText(hp.page, '命令')).toBe(document);
  });

  it.each([
    ['an empty file', 'empty.xml', '', '未从文件中识别到有效配置项'],
    [
      'a file without attributes',
      'bare.xml',
      '<VariCfgSec>\n</VariCfgSec>\n',
      '未从文件中识别到有效配置项',
    ],
    ['a file that the host cannot read', undefined, '', '导入失败：文件格式不正确'],
  ])('of %s keeps the values', async (_, name, content, message) => {
    const hp = await hosted();
    const xml = await typeValues(hp);
    if (name !== undefined) await importFile(hp, name, content);
    else {
      hp.host.answer('plugin:dialog|open', hp.host.path('missing.xml'));
      hp.host.answer('plugin:dialog|message', 'Ok');
      await button(hp.page, '导入配置').click();
    }
    await expect.poll(() => toast(hp.page).textContent()).toBe(message);
    expect(await previewText(hp.page, '命令')).toBe(xml);
  });

  it('cancelled in the dialog asks nothing; answered Cancel reads nothing', async () => {
    const hp = await hosted();
    const xml = await typeValues(hp);
    await button(hp.page, '导入配置').click();
    await answersReach(hp, 1);
    hp.host
      .answer('plugin:dialog|open', hp.host.path('a.xml'))
      .answer('plugin:dialog|message', 'Cancel');
    await button(hp.page, '导入配置').click();
    await answersReach(hp, 3);
    expect(hp.host.commands()).toEqual([
      'plugin:dialog|open',
      'plugin:dialog|open',
      'plugin:dialog|message',
    ]);
    expect([await toast(hp.page).count(), await previewText(hp.page, '命令')]).toEqual([0, xml]);
  });
});

describe('Export', () => {
  it('with nothing stored says so and opens no dialog', async () => {
    const hp = await hosted();
    await button(hp.page, '导出 XML').click();
    await expect.poll(() => toast(hp.page).textContent()).toBe(emptyXml);
    expect(hp.host.calls).toEqual([]);
  });

  it("writes exactly the command tab's text as UTF-8", async () => {
    const hp = await hosted();
    await typeValues(hp);
    hp.host.answer('plugin:dialog|save', hp.host.path('导出.xml'));
    await button(hp.page, '导出 XML').click();
    await expect.poll(() => toast(hp.page).textContent()).toBe('导出 XML');
    const written = await readFile(hp.host.path('导出.xml'));
    expect(written).toEqual(Buffer.from(await previewText(hp.page, '命令'), 'utf8'));
    expect(hp.host.calls[0].args).toEqual({
      options: { defaultPath: 'mdvr-config.xml', filters: [{ name: 'XML', extensions: ['xml'] }] },
    });
  });

  it('cancelled writes nothing and says nothing; a failing write says so', async () => {
    const hp = await hosted();
    await typeValues(hp);
    await button(hp.page, '导出 XML').click();
    await answersReach(hp, 1);
    expect(await toast(hp.page).count()).toBe(0);
    hp.host.answer('plugin:dialog|save', hp.host.path('no-such-folder/out.xml'));
    await button(hp.page, '导出 XML').click();
    await expect.poll(() => toast(hp.page).textContent()).toBe('导出失败，请检查保存位置是否可写');
  });
});

describe('Copy', () => {
  // A page whose test reads the clipboard; `prepare` runs before the page loads.
  const withClipboard = (prepare?: (page: HostedPage['page']) => Promise<unknown>) =>
    hosted(async (page) => {
      await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], {
        origin: session().url,
      });
      await prepare?.(page);
    });
  const clipboard = ({ page }: HostedPage) => page.evaluate(() => navigator.clipboard.readText());

  it('puts the unformatted XML on the clipboard from either tab', async () => {
    const hp = await withClipboard();
    const xml = await typeValues(hp);
    for (const tab of ['XML', '命令'] as const) {
      await hp.page.evaluate(() => navigator.clipboard.writeText(''));
      await previewText(hp.page, tab);
      await hp.page.locator('.preview-head .icon-btn').click();
      await expect.poll(() => toast(hp.page).textContent()).toBe('已复制到剪贴板');
      expect(await clipboard(hp)).toBe(xml);
    }
  });

  // The clipboard service refuses every write; its own writer stays reachable for the test.
  function refuseClipboardService() {
    const write = navigator.clipboard.writeText.bind(navigator.clipboard);
    const refused: string[] = [];
    const refuse = (text: string) => {
      refused.push(text);
      return Promise.reject(new DOMException('refused', 'NotAllowedError'));
    };
    Object.defineProperty(navigator.clipboard, 'writeText', { value: refuse });
    Object.assign(window, { __refused: refused, __writeClipboard: write });
  }
  type Recorded = { __refused: string[]; __writeClipboard: (text: string) => Promise<void> };

  it('falls back to the copy command when the clipboard service refuses', async () => {
    const hp = await withClipboard((page) => page.addInitScript(refuseClipboardService));
    await hp.page.evaluate(() => (window as unknown as Recorded).__writeClipboard(''));
    const xml = await typeValues(hp);
    await hp.page.locator('.preview-head .icon-btn').click();
    await expect.poll(() => toast(hp.page).textContent()).toBe('已复制到剪贴板');
    expect(await clipboard(hp)).toBe(xml);
    expect(await hp.page.evaluate(() => (window as unknown as Recorded).__refused)).toEqual([xml]);
    expect(await hp.page.locator('textarea').count()).toBe(0);
  });

  it('says that copying failed when the copy command copies nothing either', async () => {
    const hp = await hosted(async (page) => {
      await page.addInitScript(refuseClipboardService);
      await page.addInitScript(() => {
        document.execCommand = () => false;
      });
    });
    await typeValues(hp);
    await hp.page.locator('.preview-head .icon-btn').click();
    await expect.poll(() => toast(hp.page).textContent()).toBe('复制失败，请手动选中预览内容复制');
  });

  it('with nothing stored says so', async () => {
    const hp = await hosted();
    await hp.page.locator('.preview-head .icon-btn').click();
    await expect.poll(() => toast(hp.page).textContent()).toBe(emptyXml);
  });
});

describe('Generate QR', () => {
  it('refuses a document of more than 2331 bytes and opens no dialog', async () => {
    const hp = await hosted();
    await importFile(hp, 'long.xml', documentOfBytes(2332));
    await expect.poll(() => toast(hp.page).textContent()).toMatch(/^配置导入成功/);
    await hp.page.locator('.generate-btn').click();
    await expect
      .poll(() => toast(hp.page).textContent())
      .toBe('配置内容超出二维码容量，请减少参数后重试');
    expect(await hp.page.locator('.qr-dialog').count()).toBe(0);
  });
});

describe('toast', () => {
  it('shown 1000 ms after another goes 1400 ms after it appeared', async () => {
    const hp = await hosted((page) => page.clock.install());
    hp.host.answer('plugin:dialog|message', 'Ok');
    await hp.page.clock.pauseAt(Date.now() + 60_000);
    await hp.page.locator('.preview-head .icon-btn').click();
    await expect.poll(() => toast(hp.page).textContent()).toBe(emptyXml);
    await hp.page.clock.runFor(1000);
    await clearAllButton(hp.page).click();
    await expect.poll(() => toast(hp.page).textContent()).toBe('清空全部');
    await hp.page.clock.runFor(1399);
    expect(await toast(hp.page).textContent()).toBe('清空全部');
    await hp.page.clock.runFor(1);
    await expect.poll(() => toast(hp.page).count()).toBe(0);
  });
});
