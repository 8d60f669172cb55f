import { render } from 'preact';
import { editorCore } from './core';
import { pageStore } from './language';
import './styles.css';
import { EditorApp } from './views/EditorApp';

render(<EditorApp core={editorCore} store={pageStore} />, document.getElementById('root')!);
