// The head of the content column: breadcrumb, title, description, change counter, reset button.
import { inLanguage } from '../language';
import type { TextLookup } from '../texts';
import type { Lang, PageEntry } from '../types';
import { memo } from './memo';
import { SvgIcon } from './SvgIcon';

export interface ContentHeadProps {
  page: PageEntry;
  lang: Lang;
  storedCount: number;
  onReset: () => void;
  t: TextLookup;
}

export const ContentHead = memo(function ContentHead({
  page,
  lang,
  storedCount,
  onReset,
  t,
}: ContentHeadProps) {
  const title = inLanguage(lang, page.title, page.titleEn);
  return (
    <div class="content-head">
      <div>
        <div class="breadcrumb">
          {inLanguage(lang, page.moduleLabel, page.moduleLabelEn)}
          <span class="sep">/</span>
          {title}
        </div>
        <h1>{title}</h1>
        {page.desc !== '' && <p class="page-desc">{page.desc}</p>}
      </div>
      <div class="content-head-actions">
        <span class="change-pill">
          <span class="dot" /> {storedCount} {t('changedCount')}
        </span>
        <button type="button" class="btn subtle" onClick={onReset}>
          <SvgIcon name="reset" /> {t('reset')}
        </button>
      </div>
    </div>
  );
});
