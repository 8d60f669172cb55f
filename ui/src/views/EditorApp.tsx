// The root view: owns the run's language, engine, open page, version counter, search, channel
// and preview tab, and lays out the window content.
import { useCallback, useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { applyCommit } from '../commit';
import { readLanguage, removeObsoleteKey, storeLanguage, type StoreAccess } from '../language';
import { filterPages } from '../search';
import { bindText } from '../texts';
import type { Commit, EditorCore } from '../types';
import { ContentHead } from './ContentHead';
import { PageForm } from './PageForm';
import { PreviewPanel, type PreviewTab } from './PreviewPanel';
import { Sidebar } from './Sidebar';
import { Toast } from './Toast';
import { TopBar } from './TopBar';
import { useShortcuts } from './useShortcuts';

export interface EditorAppProps {
  core: EditorCore;
  store: StoreAccess;
}

export function EditorApp({ core, store }: EditorAppProps) {
  const { mergedSchema, pageList } = core;
  const [lang, setLang] = useState(() => readLanguage(store));
  const [engine] = useState(() => {
    removeObsoleteKey(store);
    return core.createEngine();
  });
  const [pageId, setPageId] = useState(pageList[0].id);
  const [version, setVersion] = useState(0);
  const [searchText, setSearchText] = useState('');
  const [toastMessage] = useState('');
  const [channel, setChannel] = useState(0);
  const [previewTab, setPreviewTab] = useState<PreviewTab>('xml');
  const searchInput = useRef<HTMLInputElement>(null);

  const t = useMemo(() => bindText(lang), [lang]);
  const currentPage = pageList.find((p) => p.id === pageId) ?? pageList[0];
  const xmlText = useMemo(() => engine.buildXml(), [engine, version]);
  const displayXml = useMemo(() => core.formatXml(xmlText), [core, xmlText]);
  const storedCount = useMemo(() => engine.keys().length, [engine, version]);
  const filteredPages = useMemo(() => filterPages(pageList, searchText), [pageList, searchText]);

  const commit: Commit = useCallback(
    (c, text) => {
      if (applyCommit(engine, c.key, text)) setVersion((v) => v + 1);
    },
    [engine],
  );
  const openPage = useCallback((id: string) => {
    setPageId(id);
    setChannel(0);
  }, []);

  useEffect(() => storeLanguage(store, lang), [store, lang]);
  useShortcuts(searchInput, setSearchText);

  return (
    <div class="app-shell">
      <TopBar lang={lang} setLang={setLang} t={t} />
      <div class="workspace">
        <Sidebar
          lang={lang}
          t={t}
          modules={mergedSchema.modules}
          pageCount={pageList.length}
          filteredPages={filteredPages}
          pageId={pageId}
          openPage={openPage}
          searchText={searchText}
          setSearchText={setSearchText}
          searchInput={searchInput}
        />
        <main class="content">
          <ContentHead page={currentPage} lang={lang} storedCount={storedCount} t={t} />
          <div class="form-area">
            <PageForm
              page={currentPage}
              lang={lang}
              engine={engine}
              version={version}
              commit={commit}
              channel={channel}
              setChannel={setChannel}
              t={t}
            />
          </div>
        </main>
        <PreviewPanel
          xmlText={xmlText}
          displayXml={displayXml}
          previewTab={previewTab}
          setPreviewTab={setPreviewTab}
          t={t}
        />
      </div>
      <Toast message={toastMessage} />
    </div>
  );
}
