import { describe, expect, it } from 'vitest';
import { bindText, textsEn, textsZh, uiText } from '../../ui/src/texts';

describe('interface texts', () => {
  it('hold the same 60 keys in both languages', () => {
    expect(Object.keys(textsZh)).toHaveLength(60);
    expect(Object.keys(textsEn)).toEqual(Object.keys(textsZh));
  });

  it.each([
    ['changedCount', 'zh', '项已修改'],
    ['changedCount', 'en', 'fields changed'],
    ['dstKept', 'zh', '已关闭，保留 {n} 项设置'],
    ['dstKept', 'en', 'Off — {n} settings kept'],
    ['qrDense', 'zh', '参数较多，建议用「亮码模式」全屏显示后再扫描'],
    ['search', 'en', 'Search parameters…'],
    ['appName', 'en', 'Varnello'],
  ])('uiText(%s, %s) is %s', (key, lang, text) => {
    expect(uiText(key, lang)).toBe(text);
  });

  it('takes English only for exactly "en"', () => {
    for (const lang of ['zh', 'EN', '', 'fr']) expect(uiText('reset', lang)).toBe('重置本页');
    expect(uiText('reset', 'en')).toBe('Reset page');
  });

  it('shows a missing key as itself, also names on the object prototype', () => {
    for (const lang of ['zh', 'en']) {
      expect(uiText('noSuchKey', lang)).toBe('noSuchKey');
      expect(uiText('toString', lang)).toBe('toString');
      expect(uiText('__proto__', lang)).toBe('__proto__');
    }
  });

  it('binds a lookup to one language', () => {
    expect(bindText('en')('generate')).toBe('Generate QR');
    expect(bindText('zh')('generate')).toBe('生成二维码');
  });
});
