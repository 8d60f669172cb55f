// The About dialog: product, edition, version, data source, language and website.
import type { TextLookup } from '../texts';
import type { Lang } from '../types';
import { version } from '../version';
import { openWebsite, websiteAddress } from '../website';
import { Dialog } from './Dialog';
import { OwnGlyph } from './SvgIcon';

export interface AboutDialogProps {
  lang: Lang;
  onClose: () => void;
  t: TextLookup;
}

export function AboutDialog({ lang, onClose, t }: AboutDialogProps) {
  return (
    <Dialog kind="about-dialog" onClose={onClose} t={t}>
      <div class="about-logo">
        <OwnGlyph use="aboutLogo" />
      </div>
      <div class="dialog-title">{t('appName')}</div>
      <div class="dialog-sub">Varnello · Desktop</div>
      <p class="about-text">{t('aboutText')}</p>
      <dl class="about-meta">
        <dt>{t('version')}</dt>
        <dd>{version}</dd>
        <dt>{t('source')}</dt>
        <dd>Quorrin V1.81</dd>
        <dt>{t('language')}</dt>
        <dd>{lang === 'zh' ? '简体中文' : 'English'}</dd>
        <dt>{t('website')}</dt>
        <dd>
          <button
            type="button"
            class="about-link"
            title={websiteAddress}
            onClick={() => void openWebsite()}
          >
            {new URL(websiteAddress).host}
            <OwnGlyph use="externalLink" />
          </button>
        </dd>
      </dl>
      <p class="about-text privacy">{t('privacy')}</p>
    </Dialog>
  );
}
