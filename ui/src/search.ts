// The search rule of the sidebar and the tree it narrows.
import type { ModuleDef, PageEntry } from './types';

const edgeSpace = /^\p{White_Space}+|\p{White_Space}+$/gu;

// Trimmed of Unicode white space, lower-cased by the default (locale-free) mapping.
export function searchQuery(searchText: string): string {
  return searchText.replace(edgeSpace, '').toLowerCase();
}

function searchedTexts(page: PageEntry): string[] {
  const texts = [page.title, page.titleEn, page.id, page.moduleLabel];
  for (const c of page.controls) texts.push(c.label, c.labelEn ?? '', c.key);
  return texts;
}

export function filterPages(pages: PageEntry[], searchText: string): PageEntry[] {
  const query = searchQuery(searchText);
  if (query === '') return pages;
  return pages.filter((page) => searchedTexts(page).some((s) => s.toLowerCase().includes(query)));
}

export interface NavGroup {
  module: ModuleDef;
  pages: PageEntry[];
}

// Modules in schema order, each with its matching pages; modules without a match are left out.
export function navGroups(modules: ModuleDef[], pages: PageEntry[]): NavGroup[] {
  return modules
    .map((module) => ({ module, pages: pages.filter((p) => p.moduleKey === module.key) }))
    .filter((g) => g.pages.length > 0);
}
