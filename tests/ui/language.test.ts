import { describe, expect, it } from 'vitest';
import {
  inLanguage,
  langKey,
  obsoleteKey,
  readLanguage,
  removeObsoleteKey,
  storeLanguage,
  type KeyValueStore,
} from '../../ui/src/language';

function memoryStore(entries: Record<string, string> = {}) {
  const map = new Map(Object.entries(entries));
  const store: KeyValueStore = {
    getItem: (k) => map.get(k) ?? null,
    setItem: (k, v) => void map.set(k, v),
    removeItem: (k) => void map.delete(k),
  };
  return { map, access: () => store };
}

const refusing: KeyValueStore = {
  getItem: () => {
    throw new Error('denied');
  },
  setItem: () => {
    throw new Error('denied');
  },
  removeItem: () => {
    throw new Error('denied');
  },
};

describe('stored language', () => {
  it.each([
    [{ [langKey]: 'en' }, 'en'],
    [{ [langKey]: 'zh' }, 'zh'],
    [{ [langKey]: 'EN' }, 'zh'],
    [{ [langKey]: '' }, 'zh'],
    [{ [langKey]: ' en' }, 'zh'],
    [{}, 'zh'],
  ])('%j reads as %s', (entries, lang) => {
    expect(readLanguage(memoryStore(entries).access)).toBe(lang);
  });

  it('replaces an odd stored value by the language in use', () => {
    const { map, access } = memoryStore({ [langKey]: 'EN' });
    storeLanguage(access, readLanguage(access));
    expect(map.get(langKey)).toBe('zh');
    storeLanguage(access, 'en');
    expect(map.get(langKey)).toBe('en');
  });

  it('removes the obsolete key and leaves the language', () => {
    const { map, access } = memoryStore({ [obsoleteKey]: '1', [langKey]: 'en' });
    removeObsoleteKey(access);
    expect([...map.keys()]).toEqual([langKey]);
  });

  it('starts in Chinese and ignores every failure of a refusing store', () => {
    const throwing = [
      () => refusing,
      () => {
        throw new Error('no storage');
      },
    ];
    for (const access of throwing) {
      expect(readLanguage(access)).toBe('zh');
      expect(() => storeLanguage(access, 'en')).not.toThrow();
      expect(() => removeObsoleteKey(access)).not.toThrow();
    }
  });
});

describe('inLanguage', () => {
  it('shows the English text in English where it is there, else the Chinese one', () => {
    const cases: [Parameters<typeof inLanguage<string>>, string][] = [
      [['zh', '中文', 'English'], '中文'],
      [['en', '中文', 'English'], 'English'],
      [['en', '中文', ''], '中文'],
      [['en', '中文', undefined], '中文'],
      [['zh', '', 'English'], ''],
      [['en', '', ''], ''],
    ];
    for (const [[lang, zh, en], shown] of cases) expect(inLanguage(lang, zh, en)).toBe(shown);
  });

  it('picks lists by the same rule', () => {
    const zh = [{ v: '1', l: '开' }];
    const en = [{ v: '1', l: 'On' }];
    expect(inLanguage('en', zh, en)).toBe(en);
    expect(inLanguage('en', zh, [])).toBe(zh);
    expect(inLanguage('en', zh, undefined)).toBe(zh);
    expect(inLanguage('zh', zh, en)).toBe(zh);
  });
});
