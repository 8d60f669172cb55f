import { describe, expect, it } from 'vitest';
import {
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
