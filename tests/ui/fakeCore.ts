// An editor core over a small page list, with an engine that counts what the shell asks of it.
import type { ConfigEngine, EditorCore, ModuleDef, PageEntry } from '../../ui/src/types';
import { FakeStore } from './fixtures';

// Its XML is one line "key=value" per value; its reader takes such lines back, counting each.
export class FakeEngine extends FakeStore implements ConfigEngine {
  builds = 0;
  deleted = false;
  keys() {
    return [...this.values.keys()];
  }
  clear() {
    this.values.clear();
  }
  snapshot(): [string, string][] {
    return [...this.values];
  }
  restore(pairs: [string, string][]) {
    this.values = new Map(pairs);
  }
  dirtyCount() {
    return this.values.size;
  }
  buildXml() {
    this.builds++;
    return [...this.values].map(([k, v]) => `${k}=${v}\n`).join('');
  }
  parseXml(text: string) {
    const lines = [...text.matchAll(/^(\w+)=(.*)$/gm)];
    for (const [, key, value] of lines) this.set(key, value);
    return lines.length;
  }
  delete() {
    this.deleted = true;
  }
}

export function fakeCore(modules: ModuleDef[], pageList: PageEntry[]) {
  const engines: FakeEngine[] = [];
  const formatted: string[] = [];
  const core: EditorCore = {
    mergedSchema: { modules, pageFields: [], fieldMap: {} },
    pageList,
    createEngine: () => {
      const engine = new FakeEngine();
      engines.push(engine);
      return engine;
    },
    formatXml: (text) => {
      formatted.push(text);
      return `formatted:${text}`;
    },
  };
  return { core, engines, formatted };
}
