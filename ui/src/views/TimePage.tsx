// The time page: the clock group and the daylight-saving panel that its switch opens.
import type { ComponentChildren } from 'preact';
import type { TextLookup } from '../texts';
import { dstOn, keptCount, timeFields } from '../timeFields';
import type { Commit, ControlDef, Lang, PageEntry, ValueReader } from '../types';
import { ControlWidget } from './ControlWidget';
import { FormIntro } from './FormIntro';

export interface TimePageProps {
  page: PageEntry;
  lang: Lang;
  engine: ValueReader;
  version: number;
  commit: Commit;
  t: TextLookup;
}

function DstRange({ label, children }: { label: string; children: ComponentChildren }) {
  return (
    <div class="dst-range">
      <div class="dst-range-label">{label}</div>
      {children}
    </div>
  );
}

export function TimePage({ page, ...props }: TimePageProps) {
  const { engine, t } = props;
  const fields = timeFields(page.controls);
  const on = dstOn(engine, fields);
  const kept = keptCount(engine, fields);
  const widget = (c: ControlDef) => <ControlWidget key={c.key} c={c} {...props} />;
  return (
    <div class="form-container">
      <FormIntro t={t} />
      <section class="control-group">
        <h3 class="group-title">{t('timeGeneral')}</h3>
        <div class="control-grid clock-grid">{fields.clock.map(widget)}</div>
      </section>
      <section class="control-group">
        <div class={on ? 'dst-card on' : 'dst-card'}>
          <div class="dst-head">
            <h3 class="group-title">{t('dstSection')}</h3>
            <div class="dst-switch">{fields.enable && widget(fields.enable)}</div>
          </div>
          {on ? (
            <div class="dst-body">
              <div class="dst-hint">{t('dstOnHint')}</div>
              {fields.adjust && (
                <DstRange label={t('dstOffset')}>
                  <div class="dst-offset-line">
                    <div class="dst-no-label dst-offset-field">{widget(fields.adjust)}</div>
                    <span class="dst-unit">({t('unitMin')})</span>
                  </div>
                </DstRange>
              )}
              {fields.start.length > 0 && (
                <DstRange label={t('dstStart')}>
                  <div class="dst-range-fields">{fields.start.map(widget)}</div>
                </DstRange>
              )}
              {fields.end.length > 0 && (
                <DstRange label={t('dstEnd')}>
                  <div class="dst-range-fields">{fields.end.map(widget)}</div>
                </DstRange>
              )}
            </div>
          ) : (
            <div class="dst-off">
              {kept > 0 ? t('dstKept').replace('{n}', String(kept)) : t('dstOffHint')}
            </div>
          )}
        </div>
      </section>
    </div>
  );
}
