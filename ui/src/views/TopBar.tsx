// The top bar: brand, the file and About buttons, and the language switch.
import type { TextLookup } from '../texts';
import type { Lang } from '../types';
import { memo } from './memo';
import { OwnGlyph, SvgIcon } from './SvgIcon';

export interface TopBarProps {
  lang: Lang;
  setLang: (lang: Lang) => void;
  onImport: () => void;
  onExport: () => void;
  onAbout: () => void;
  t: TextLookup;
}

const actions = [
  { icon: 'import', text: 'import', on: 'onImport' },
  { icon: 'export', text: 'export', on: 'onExport' },
  { icon: 'info', text: 'about', on: 'onAbout' },
] as const;

const languages: [Lang, string][] = [
  ['zh', '中'],
  ['en', 'EN'],
];

export const TopBar = memo(function TopBar(props: TopBarProps) {
  const { lang, setLang, t } = props;
  return (
    <header class="topbar">
      <div class="brand">
        <div class="brand-mark">
          <OwnGlyph use="brandMark" />
        </div>
        <div class="brand-text">
          <strong>{t('appName')}</strong>
          <span>{t('appTagline')}</span>
        </div>
      </div>
      <div class="topbar-actions">
        {actions.map((a) => (
          <button
            type="button"
            class="btn ghost"
            key={a.text}
            title={t(a.text)}
            onClick={() => props[a.on]()}
          >
            <SvgIcon name={a.icon} /> {t(a.text)}
          </button>
        ))}
        <div class="lang-switch" role="group" aria-label={t('language')}>
          {languages.map(([code, label]) => (
            <button
              type="button"
              key={code}
              class={code === lang ? 'active' : undefined}
              onClick={() => setLang(code)}
            >
              {label}
            </button>
          ))}
        </div>
      </div>
    </header>
  );
});
