// The editor page as it is shipped, with every control of the schema stored through the page's
// commit rule in the shell's engine (the first one made) before the first render; the engines
// that the import flow makes for reading start empty, as in the shipped page. The bench programs
// call window.measurePage once the page has loaded.
import { render } from 'preact';
import { applyCommit } from '../../ui/src/commit';
import { editorCore } from '../../ui/src/core';
import { pageStore } from '../../ui/src/language';
import '../../ui/src/styles.css';
import { EditorApp } from '../../ui/src/views/EditorApp';
import { sampleValue } from '../sample-value.mjs';
import { measurePage } from './measure';

let filled = false;
const core = {
  ...editorCore,
  createEngine: () => {
    const engine = editorCore.createEngine();
    if (filled) return engine;
    for (const page of editorCore.mergedSchema.pageFields) {
      for (const c of page.controls) applyCommit(engine, c.key, sampleValue(c));
    }
    filled = true;
    return engine;
  },
};

window.measurePage = measurePage;
render(<EditorApp core={core} store={pageStore} />, document.getElementById('root')!);
