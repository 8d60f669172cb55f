// Small schema records and a value store for the page-logic tests.
import type { ControlDef, PageEntry, ValueStore } from '../../ui/src/types';

// What the eight channel pills read, in both languages.
export const pillTexts = ['CH1', 'CH2', 'CH3', 'CH4', 'CH5', 'CH6', 'CH7', 'CH8'];

export function control(key: string, fields: Partial<ControlDef> = {}): ControlDef {
  return {
    key,
    label: key,
    labelEn: key,
    kind: 'text',
    options: [],
    dv: '',
    group: '',
    groupEn: '',
    ...fields,
  };
}

export function page(
  id: string,
  controls: ControlDef[],
  fields: Partial<PageEntry> = {},
): PageEntry {
  return {
    moduleKey: 'm',
    moduleLabel: '模块',
    moduleLabelEn: 'Module',
    id,
    title: id,
    titleEn: id,
    desc: '',
    controls,
    ...fields,
  };
}

// An ordered map with the engine's store operations, counting the writes it receives.
export class FakeStore implements ValueStore {
  values = new Map<string, string>();
  writes = 0;
  constructor(pairs: [string, string][] = []) {
    for (const [k, v] of pairs) this.values.set(k, v);
  }
  has(key: string) {
    return this.values.has(key);
  }
  get(key: string) {
    return this.values.get(key) ?? '';
  }
  set(key: string, value: string) {
    this.writes++;
    this.values.set(key, value);
  }
  unset(key: string) {
    this.writes++;
    this.values.delete(key);
  }
}
