import { describe, expect, it } from 'vitest';
import { filterPages, navGroups, searchQuery } from '../../ui/src/search';
import type { ModuleDef } from '../../ui/src/types';
import { control, page } from './fixtures';

const basic = { moduleKey: 'basic', moduleLabel: '基本设置', moduleLabelEn: 'Basic Settings' };
const other = { moduleKey: 'other', moduleLabel: '设备维护', moduleLabelEn: 'Maintenance' };

const pages = [
  page(
    'time',
    [
      control('ucFD_TimeZone', {
        label: '时区设定',
        labelEn: 'Time zone',
        kind: 'select',
        options: [{ v: '20', l: 'UTC+8 中国标准时间' }],
        group: '时钟',
        groupEn: 'Clock',
        xmlPath: 'stTimeZone',
      }),
      control('ucFD_DstEnable', { label: '夏令时', labelEn: 'DST', dv: 'Daylight' }),
    ],
    { ...basic, title: '时间设置', titleEn: 'Time Settings', desc: '时区 / 夏令时说明' },
  ),
  page(
    'wifi',
    [control('strFD_SSID__ap', { label: '名称', labelEn: 'SSID', xmlAttr: 'strApName' })],
    {
      ...basic,
      title: 'WiFi 设置',
      titleEn: 'WiFi',
    },
  ),
  page('timing', [], { ...basic, title: '定时录像', titleEn: 'Scheduled Recording' }),
  ...['uirim', 'webpwd', 'devcmd', 'query', 'factory'].map((id) => page(id, [], other)),
];

const ids = (text: string) => filterPages(pages, text).map((p) => p.id);

describe('search rule', () => {
  it.each([
    ['', 'all'],
    ['   ', 'all'],
    ['\u3000\t\n', 'all'],
    ['  wifi  ', ['wifi']],
    ['\u3000wifi\u0085', ['wifi']],
    ['ucFD_TimeZone', ['time']],
    ['ucfd_timezone', ['time']],
    ['夏令时', ['time']],
    ['time zone', ['time']],
    ['设备维护', ['uirim', 'webpwd', 'devcmd', 'query', 'factory']],
    ['Maintenance', []],
    ['Scheduled Recording', ['timing']],
    ['timing', ['timing']],
    ['strFD_SSID__ap', ['wifi']],
    ['no such thing', []],
  ] as [string, string[] | 'all'][])('%j finds %j', (text, expected) => {
    expect(ids(text)).toEqual(expected === 'all' ? pages.map((p) => p.id) : expected);
  });

  it('gives the same result for any letter case, in page-list order', () => {
    expect(ids('TIME')).toEqual(ids('time'));
    expect(ids('time')).toEqual(['time']);
    expect(ids('TIM')).toEqual(['time', 'timing']);
  });

  it.each([
    ['the description', '夏令时说明'],
    ['a control group', 'Clock'],
    ['an option label', '中国标准时间'],
    ['a default value', 'Daylight'],
    ['an element path', 'stTimeZone'],
    ['an attribute name other than the key', 'strApName'],
    ['blanks inside the query as they stand', 'time  zone'],
  ])('does not search %s', (_, text) => {
    expect(ids(text)).toEqual([]);
  });

  it('lower-cases without a locale and trims only Unicode white space', () => {
    expect(searchQuery('\u3000İSTANBUL ')).toBe('i\u0307stanbul');
    expect(searchQuery('\u200bx\u200b')).toBe('\u200bx\u200b');
    expect(searchQuery(' a b ')).toBe('a b');
  });

  it('groups the matches by module in schema order, leaving out modules without one', () => {
    const modules = [
      { key: 'other', label: '设备维护', labelEn: 'Maintenance', subs: [] },
      { key: 'video', label: '编码设置', labelEn: 'Encoding', subs: [] },
      { key: 'basic', label: '基本设置', labelEn: 'Basic Settings', subs: [] },
    ] as ModuleDef[];
    const groups = navGroups(modules, filterPages(pages, ''));
    expect(groups.map((g) => [g.module.key, g.pages.map((p) => p.id)])).toEqual([
      ['other', ['uirim', 'webpwd', 'devcmd', 'query', 'factory']],
      ['basic', ['time', 'wifi', 'timing']],
    ]);
  });
});
