import type { TextLookup } from '../texts';
import { SvgIcon } from './SvgIcon';

// The hint line at the top of every form.
export function FormIntro({ t }: { t: TextLookup }) {
  return (
    <div class="form-intro">
      <SvgIcon name="info" />
      <span>{t('formHint')}</span>
    </div>
  );
}
