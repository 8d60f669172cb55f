// What a control widget shows and sends, worked out from the control and the stored values.
import { inLanguage } from './language';
import type { ControlDef, Lang, OptionDef, ValueReader } from './types';

// The stored value, else the default.
export function shownValue(values: ValueReader, c: ControlDef): string {
  return values.has(c.key) ? values.get(c.key) : (c.dv ?? '');
}

export function controlLabel(c: ControlDef, lang: Lang): string {
  return inLanguage(lang, c.label, c.labelEn);
}

export function controlChoices(c: ControlDef, lang: Lang): OptionDef[] {
  return inLanguage(lang, c.options, c.optionsEn);
}

// A valid floating-point number: an optional "-", ASCII digits with an optional fraction (or a
// fraction alone), an optional exponent; no blanks, no "+" in front.
const floatingPoint = /^-?(?:\d+(?:\.\d+)?|\.\d+)(?:[eE][-+]?\d+)?$/;

// What a field's content sends. A number field sends the empty text while its content is not a
// number as a number input takes it: a valid floating-point number of finite value.
export function fieldText(c: ControlDef, content: string): string {
  const number = floatingPoint.test(content) && Number.isFinite(Number(content));
  return c.kind !== 'number' || number ? content : '';
}

// A first click on a default-on toggle stores its "1"; later clicks flip the shown value.
export function toggleClickValue(values: ValueReader, c: ControlDef): string {
  if (!values.has(c.key) && c.dv === '1') return '1';
  return shownValue(values, c) === '1' ? '0' : '1';
}
