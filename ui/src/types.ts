// Records that the schema and the engine hand to the page, as the core's JSON spells them.

export type Lang = 'zh' | 'en';

export type ControlKind = 'toggle' | 'select' | 'number' | 'text';

export interface OptionDef {
  v: string;
  l: string;
}

export interface ControlDef {
  key: string;
  label: string;
  labelEn: string;
  kind: ControlKind;
  options: OptionDef[];
  dv: string;
  group: string;
  groupEn: string;
  channel?: number;
  xmlPath?: string;
  xmlAttr?: string;
  maskField?: string;
  maskShift?: number;
  maskBits?: number;
  invert?: boolean;
  optionsEn?: OptionDef[];
  noXml?: boolean;
}

export interface PageRef {
  id: string;
  label: string;
  labelEn: string;
}

export interface ModuleDef {
  key: string;
  label: string;
  labelEn: string;
  subs: PageRef[];
}

export interface PageDef {
  id: string;
  desc: string;
  controls: ControlDef[];
}

export interface ParamSchema {
  modules: ModuleDef[];
  pageFields: PageDef[];
  fieldMap: unknown;
}

export interface PageEntry {
  moduleKey: string;
  moduleLabel: string;
  moduleLabelEn: string;
  id: string;
  title: string;
  titleEn: string;
  desc: string;
  controls: ControlDef[];
}

// What views read from the engine: they never write to it.
export interface ValueReader {
  has(key: string): boolean;
  get(key: string): string;
}

// What the commit rule needs from the engine.
export interface ValueStore extends ValueReader {
  set(key: string, value: string): void;
  unset(key: string): void;
}

export interface ConfigEngine extends ValueStore {
  keys(): string[];
  clear(): void;
  snapshot(): [string, string][];
  restore(pairs: [string, string][]): void;
  dirtyCount(): number;
  buildXml(): string;
  parseXml(text: string): number;
  delete(): void;
}

// The schema and engine as the page uses them, loaded once at start.
export interface EditorCore {
  mergedSchema: ParamSchema;
  pageList: PageEntry[];
  createEngine(): ConfigEngine;
  formatXml(text: string): string;
}

export type Commit = (c: ControlDef, text: string) => void;
