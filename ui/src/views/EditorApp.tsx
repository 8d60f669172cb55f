// The root view: owns the run's language, engine, open page, version counter, search, toast,
// dialogs, channel and preview tab, lays out the window content and starts the flows.
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from 'preact/hooks';
import { applyCommit } from '../commit';
import {
  clearAll,
  copyXml,
  exportXml,
  generateQr,
  importXml,
  resetPage,
  type FlowContext,
} from '../flows';
import { readLanguage, removeObsoleteKey, storeLanguage, type StoreAccess } from '../language';
import { filterPages } from '../search';
import { bindText } from '../texts';
import type { Commit, EditorCore } from '../types';
import { AboutDialog } from './AboutDialog';
import { ContentHead } from './ContentHead';
import { PageForm } from './PageForm';
import { PreviewPanel, type PreviewTab } from './PreviewPanel';
import { QrDialog, type QrPayload } from './QrDialog';
import { Sidebar } from './Sidebar';
import { Toast, useToast } from './Toast';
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
  const [toastMessage, showToast] = useToast();
  const [qrPayload, setQrPayload] = useState<QrPayload | undefined>(undefined);
  const [aboutOpen, setAboutOpen] = useState(false);
  const [channel, setChannel] = useState(0);
  const [previewTab, setPreviewTab] = useState<PreviewTab>('xml');
  const searchInput = useRef<HTMLInputElement>(null);
  const content = useRef<HTMLElement>(null);

  const t = useMemo(() => bindText(lang), [lang]);
  const currentPage = pageList.find((p) => p.id === pageId) ?? pageList[0];
  const xmlText = useMemo(() => engine.buildXml(), [engine, version]);
  const displayXml = useMemo(() => core.formatXml(xmlText), [core, xmlText]);
  const storedCount = useMemo(() => engine.dirtyCount(), [engine, version]);
  const filteredPages = useMemo(() => filterPages(pageList, searchText), [pageList, searchText]);

  const bump = useCallback(() => setVersion((v) => v + 1), []);
  const commit: Commit = useCallback(
    (c, text) => {
      if (applyCommit(engine, c.key, text)) bump();
    },
    [engine, bump],
  );
  const openPage = useCallback((id: string) => {
    setPageId(id);
    setChannel(0);
  }, []);

  const closeQr = useCallback(() => setQrPayload(undefined), []);
  const closeAbout = useCallback(() => setAboutOpen(false), []);

  // Another page opens at its top, whatever was scrolled on the one before.
  useLayoutEffect(() => content.current?.scrollTo(0, 0), [pageId]);
  useEffect(() => storeLanguage(store, lang), [store, lang]);
  useShortcuts(searchInput, setSearchText);

  const flow: FlowContext = {
    engine,
    createEngine: core.createEngine,
    page: currentPage,
    xmlText,
    bump,
    showToast,
    openQr: (xml, symbol) => setQrPayload({ xml, symbol }),
    t,
  };
  // The buttons keep their handlers across renders and start their flow with the latest
  // render's context, so the views around them are passed over while their props stay equal.
  const latestFlow = useRef(flow);
  latestFlow.current = flow;
  const onImport = useCallback(() => void importXml(latestFlow.current), []);
  const onExport = useCallback(() => void exportXml(latestFlow.current), []);
  const onAbout = useCallback(() => setAboutOpen(true), []);
  const onReset = useCallback(() => resetPage(latestFlow.current), []);
  const onCopy = useCallback(() => void copyXml(latestFlow.current), []);
  const onGenerate = useCallback(() => generateQr(latestFlow.current), []);
  const onClearAll = useCallback(() => void clearAll(latestFlow.current), []);

  return (
    <div class="app-shell">
      <TopBar
        lang={lang}
        setLang={setLang}
        onImport={onImport}
        onExport={onExport}
        onAbout={onAbout}
        t={t}
      />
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
        <main ref={content} class="content">
          <ContentHead
            page={currentPage}
            lang={lang}
            storedCount={storedCount}
            onReset={onReset}
            t={t}
          />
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
          onCopy={onCopy}
          onGenerate={onGenerate}
          onClearAll={onClearAll}
          t={t}
        />
      </div>
      {qrPayload !== undefined && <QrDialog {...qrPayload} onClose={closeQr} t={t} />}
      {aboutOpen && <AboutDialog lang={lang} onClose={closeAbout} t={t} />}
      <Toast message={toastMessage} />
    </div>
  );
}
