// The schema and engine compiled to WebAssembly, loaded once when the page's script runs.
// The only module that touches the core.
import createCore from '../../build/wasm/editor-core.mjs';
import type { ConfigEngine, EditorCore, PageEntry, ParamSchema } from './types';

interface CoreModule {
  mergedSchemaJson(): string;
  pageListJson(): string;
  formatXml(text: string): string;
  ConfigEngine: new () => ConfigEngine;
}

const core = (await createCore()) as CoreModule;

export const editorCore: EditorCore = {
  mergedSchema: JSON.parse(core.mergedSchemaJson()) as ParamSchema,
  pageList: JSON.parse(core.pageListJson()) as PageEntry[],
  createEngine: () => new core.ConfigEngine(),
  formatXml: (text) => core.formatXml(text),
};
