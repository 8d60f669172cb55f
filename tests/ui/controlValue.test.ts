import { describe, expect, it } from 'vitest';
import {
  controlChoices,
  controlLabel,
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
