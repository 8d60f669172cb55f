// The interface language kept between runs in the web view's key-value store.
import type { Lang } from './types';

export const langKey = 'varnello-lang';
export const obsoleteKey = 'varnello-desktop';

export interface KeyValueStore {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
  removeItem(key: string): void;
}

// Reaching the store can itself throw (storage disabled), so callers hand a getter.
export type StoreAccess = () => KeyValueStore;

export const pageStore: StoreAccess = () => window.localStorage;

/** A text (or list) that the schema carries in both languages, as the page shows it: the
 * English one in English when it is there and not empty, else the Chinese one. */
export function inLanguage<T extends string | readonly unknown[]>(
  lang: Lang,
  zh: T,
  en: T | undefined,
): T {
  return lang === 'en' && en !== undefined && en.length > 0 ? en : zh;
}

// Exactly "en" gives English; anything else, or a store that cannot be read, gives Chinese.
export function readLanguage(store: StoreAccess): Lang {
  try {
    return store().getItem(langKey) === 'en' ? 'en' : 'zh';
  } catch {
    return 'zh';
  }
}

// A store that refuses the write leaves the language as it is for this run.
export function storeLanguage(store: StoreAccess, lang: Lang): void {
  try {
    store().setItem(langKey, lang);
  } catch {
    // nothing to keep: the choice still holds for this run
  }
}

export function removeObsoleteKey(store: StoreAccess): void {
  try {
    store().removeItem(obsoleteKey);
  } catch {
    // the key is never read, so a store that refuses changes nothing
  }
}
