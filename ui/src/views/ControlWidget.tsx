// One control as a box: label, mark while stored, and the input of its kind.
import type { JSX } from 'preact';
import { useState } from 'preact/hooks';
import {
  controlChoices,
  controlLabel,
  fieldText,
  shownValue,
  toggleClickValue,
} from '../controlValue';
import type { TextLookup } from '../texts';
import type { Commit, ControlDef, Lang, ValueReader } from '../types';
import { memo } from './memo';
import { SvgIcon } from './SvgIcon';

export interface ControlWidgetProps {
  c: ControlDef;
  lang: Lang;
  engine: ValueReader;
  version: number;
  commit: Commit;
  t: TextLookup;
}

type InputProps = Omit<ControlWidgetProps, 'version'> & { value: string };

function Toggle({ c, engine, commit, value }: InputProps) {
  const on = value === '1';
  return (
    <button
      type="button"
      class={on ? 'toggle on' : 'toggle'}
      role="switch"
      aria-checked={on}
      onClick={() => commit(c, toggleClickValue(engine, c))}
    >
      <span class="toggle-knob" />
    </button>
  );
}

// A value in no row shows the placeholder row while it stays stored.
function Select({ c, lang, commit, t, value }: InputProps) {
  const choices = controlChoices(c, lang);
  const shown = choices.some((o) => o.v === value) ? value : '';
  return (
    <div class="select-wrap">
      <select
        value={shown}
        onChange={(e: JSX.TargetedEvent<HTMLSelectElement>) => commit(c, e.currentTarget.value)}
      >
        <option value="">{t('select')}</option>
        {choices.map((o, i) => (
          <option key={i} value={o.v}>
            {o.l}
          </option>
        ))}
      </select>
      <SvgIcon name="chevron" />
    </div>
  );
}

// Every keystroke commits the whole content, or for a number field the empty text while the
// content is no number. While the field has the focus it holds what was typed, a non-number or an
// emptied field included; the shown value, a default among them, comes back when it loses the
// focus. A number field is a text field with a numeric keypad, so that it holds what was typed.
function TextInput({ c, commit, t, value }: InputProps) {
  const [typed, setTyped] = useState<string | null>(null);
  const isNumber = c.kind === 'number';
  const hint = c.dv || t(isNumber ? 'numberPlaceholder' : 'textPlaceholder');
  return (
    <input
      class="text-input"
      type="text"
      inputMode={isNumber ? 'decimal' : undefined}
      value={typed ?? value}
      placeholder={hint}
      onInput={(e: JSX.TargetedEvent<HTMLInputElement>) => {
        setTyped(e.currentTarget.value);
        commit(c, fieldText(c, e.currentTarget.value));
      }}
      onBlur={() => setTyped(null)}
    />
  );
}

const inputs = { toggle: Toggle, select: Select, number: TextInput, text: TextInput };

// Drawn again when the language, the values (`version`) or the control change; a channel switch
// passes over the widgets of the global section.
export const ControlWidget = memo(function ControlWidget({
  c,
  lang,
  engine,
  commit,
  t,
}: ControlWidgetProps) {
  const stored = engine.has(c.key);
  const Input = inputs[c.kind];
  return (
    <div class={stored ? 'control modified' : 'control'}>
      <div class="control-label">
        <span>{controlLabel(c, lang)}</span>
        {stored && <span class="modified-badge">{t('modified')}</span>}
      </div>
      <Input
        c={c}
        lang={lang}
        engine={engine}
        commit={commit}
        t={t}
        value={shownValue(engine, c)}
      />
    </div>
  );
});
