// Which controls of the time page play which role, and what its daylight-saving panel shows.
import { shownValue } from './controlValue';
import type { ControlDef, ValueReader } from './types';

export interface TimeFields {
  clock: ControlDef[];
  enable?: ControlDef;
  adjust?: ControlDef;
  start: ControlDef[];
  end: ControlDef[];
}

const suffixRanks: [string, number][] = [
  ['Weekday', 2],
  ['Mon', 0],
  ['Day', 1],
  ['Hour', 3],
];

// "Weekday" is tested before "Day", which it also ends with.
export function dstFieldOrder(key: string): number {
  return suffixRanks.find(([suffix]) => key.endsWith(suffix))?.[1] ?? 9;
}

function byRank(controls: ControlDef[]): ControlDef[] {
  return [...controls].sort((a, b) => dstFieldOrder(a.key) - dstFieldOrder(b.key));
}

export function timeFields(controls: ControlDef[]): TimeFields {
  return {
    clock: controls.filter((c) => c.key === 'ucFD_GpsSTFlag' || c.key === 'ucFD_TimeZone'),
    enable: controls.find((c) => c.key === 'ucFD_DstEnable'),
    adjust: controls.find((c) => c.key === 'usFD_DstAdjust'),
    start: byRank(controls.filter((c) => c.key.startsWith('ucFD_DstFrom'))),
    end: byRank(controls.filter((c) => c.key.startsWith('ucFD_DstTo'))),
  };
}

export function dstOn(values: ValueReader, fields: TimeFields): boolean {
  return fields.enable !== undefined && shownValue(values, fields.enable) === '1';
}

// Stored settings that the closed panel hides: the adjust, start and end fields.
export function keptCount(values: ValueReader, fields: TimeFields): number {
  const hidden = [...(fields.adjust ? [fields.adjust] : []), ...fields.start, ...fields.end];
  return hidden.filter((c) => values.has(c.key)).length;
}
