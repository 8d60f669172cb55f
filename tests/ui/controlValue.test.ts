import { describe, expect, it } from 'vitest';
import {
  controlChoices,
  controlLabel,
  fieldText,
  shownValue,
  toggleClickValue,
} from '../../ui/src/controlValue';
import { control, FakeStore } from './fixtures';

describe('control values', () => {
  it('shows the stored value, else the default', () => {
    const c = control('n', { kind: 'number', dv: '8' });
    expect(shownValue(new FakeStore(), c)).toBe('8');
    expect(shownValue(new FakeStore([['n', '18']]), c)).toBe('18');
    expect(shownValue(new FakeStore([['n', '']]), c)).toBe('');
  });

  it.each([
    ['default on, nothing stored', '1', '1', []],
    ['default on, "1" stored', '0', '1', [['k', '1']]],
    ['default on, "0" stored', '1', '1', [['k', '0']]],
    ['default off, nothing stored', '1', '0', []],
    ['default off, "1" stored', '0', '0', [['k', '1']]],
    ['no default, an imported value', '1', '', [['k', '7']]],
  ] as [string, string, string, [string, string][]][])(
    'a toggle click with %s sends %s',
    (_, sent, dv, pairs) => {
      expect(toggleClickValue(new FakeStore(pairs), control('k', { kind: 'toggle', dv }))).toBe(
        sent,
      );
    },
  );

  // The rule of a number input's value; the browser tests hold it against Chromium's own.
  it.each([
    ['30', true],
    ['-10', true],
    ['1e2', true],
    ['-12.5', true],
    ['.5', true],
    ['0.25E-3', true],
    ['1e+2', true],
    ['12abc', false],
    ['-abc', false],
    ['1..5', false],
    ['--1', false],
    ['abc', false],
    ['-', false],
    ['1.', false],
    ['+1', false],
    [' 1', false],
    ['1e', false],
    ['7,100', false],
    ['１２', false],
    ['Infinity', false],
    ['1e400', false],
  ])('a number field sends "%s" when it is a number (%s), a text field always', (content, ok) => {
    expect(fieldText(control('n', { kind: 'number' }), content)).toBe(ok ? content : '');
    expect(fieldText(control('s', { kind: 'text' }), content)).toBe(content);
  });

  it('takes English labels and choices in English, falling back to Chinese', () => {
    const options = [
      { v: '', l: '' },
      { v: '0', l: '一月' },
    ];
    const optionsEn = [
      { v: '', l: '' },
      { v: '0', l: 'Jan' },
    ];
    const c = control('m', { label: '月份', labelEn: 'Month', options, optionsEn });
    expect([controlLabel(c, 'en'), controlChoices(c, 'en')]).toEqual(['Month', optionsEn]);
    expect([controlLabel(c, 'zh'), controlChoices(c, 'zh')]).toEqual(['月份', options]);
    const bare = control('b', { label: '名', labelEn: '', options });
    expect([controlLabel(bare, 'en'), controlChoices(bare, 'en')]).toEqual(['名', options]);
  });
});
