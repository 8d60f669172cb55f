// The sidebar: search box, the fixed module and page counter, and the module tree.
import type { JSX, RefObject } from 'preact';
import { useMemo } from 'preact/hooks';
import { inLanguage } from '../language';
import { navGroups, type NavGroup } from '../search';
import type { TextLookup } from '../texts';
import type { Lang, ModuleDef, PageEntry } from '../types';
import { memo } from './memo';
import { SvgIcon } from './SvgIcon';

export interface SidebarProps {
  lang: Lang;
  t: TextLookup;
  modules: ModuleDef[];
  pageCount: number;
  filteredPages: PageEntry[];
  pageId: string;
  openPage: (id: string) => void;
  searchText: string;
  setSearchText: (text: string) => void;
  searchInput: RefObject<HTMLInputElement>;
}

function SearchBox({ t, searchText, setSearchText, searchInput }: SidebarProps) {
  return (
    <div class="search-box">
      <SvgIcon name="search" />
      <input
        ref={searchInput}
        type="text"
        value={searchText}
        placeholder={t('search')}
        title={t('searchHint')}
        onInput={(e: JSX.TargetedEvent<HTMLInputElement>) => setSearchText(e.currentTarget.value)}
      />
      {searchText !== '' && (
        <button type="button" class="clear-search" onClick={() => setSearchText('')}>
          ×
        </button>
      )}
    </div>
  );
}

interface NavGroupProps {
  group: NavGroup;
  lang: Lang;
  activeId: string;
  openPage: (id: string) => void;
}

// One module of the tree; opening a page draws again only the groups it leaves and enters.
const NavGroupView = memo(function NavGroupView({
  group,
  lang,
  activeId,
  openPage,
}: NavGroupProps) {
  const { module, pages } = group;
  return (
    <div class="nav-group">
      <div class="nav-group-title">
        <span>{inLanguage(lang, module.label, module.labelEn)}</span>
        <span class="nav-group-count">{pages.length}</span>
      </div>
      {pages.map((p) => (
        <button
          type="button"
          key={p.id}
          class={p.id === activeId ? 'nav-item active' : 'nav-item'}
          onClick={() => openPage(p.id)}
        >
          <span class="nav-item-dot" />
          <span class="nav-item-label">{inLanguage(lang, p.title, p.titleEn)}</span>
        </button>
      ))}
    </div>
  );
});

function NavTree({ lang, t, modules, filteredPages, pageId, openPage }: SidebarProps) {
  const groups = useMemo(() => navGroups(modules, filteredPages), [modules, filteredPages]);
  if (groups.length === 0) return <div class="empty-nav">{t('noResult')}</div>;
  return (
    <>
      {groups.map((group) => (
        <NavGroupView
          key={group.module.key}
          group={group}
          lang={lang}
          activeId={group.pages.some((p) => p.id === pageId) ? pageId : ''}
          openPage={openPage}
        />
      ))}
    </>
  );
}

export const Sidebar = memo(function Sidebar(props: SidebarProps) {
  const { t, modules, pageCount } = props;
  return (
    <aside class="sidebar">
      <div class="sidebar-head">
        <SearchBox {...props} />
        <div class="sidebar-meta">
          <span>{t('module')}</span>
          <span class="counter">
            {modules.length} · {pageCount}
          </span>
        </div>
      </div>
      <nav class="nav-tree">
        <NavTree {...props} />
      </nav>
    </aside>
  );
});
