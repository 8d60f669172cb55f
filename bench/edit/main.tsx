// The editor page as it is shipped, with every control of the schema stored through the page's
// commit rule before the first render, for timing edits with a full document in the preview.
// The bench programs call window.measureEdits once the page has loaded.
import { render } from 'preact';
import { applyCommit } from '../../ui/src/commit';
import { editorCore } from '../../ui/src/core';
import { pageStore } from '../../ui/src/language';
import '../../ui/src/styles.css';
import { EditorApp } from '../../ui/src/views/EditorApp';
import { sampleValue } from '../sample-value.mjs';
import { measureEdits } from './measure';

const core = {
  ...editorCore,
  createEngine: () => {
    const engine = editorCore.createEngine();
    for (const page of editorCore.mergedSchema.pageFields) {
      for (const c of page.controls) applyCommit(engine, c.key, sampleValue(c));
    }
    return engine;
  },
};

window.measureEdits = measureEdits;
render(<EditorApp core={core} store={pageStore} />, document.getElementById('root')!);
