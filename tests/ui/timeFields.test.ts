import { describe, expect, it } from 'vitest';
import { dstFieldOrder, dstOn, keptCount, timeFields } from '../../ui/src/timeFields';
import { control, FakeStore } from './fixtures';

const select = { kind: 'select' as const };
// The shipped page order, with the start fields shuffled to show the sort.
const timeControls = [
  control('ucFD_GpsSTFlag', { kind: 'toggle', dv: '1' }),
  control('ucFD_TimeZone', select),
  control('ucFD_DstEnable', { kind: 'toggle', dv: '0' }),
  control('ucFD_DstFromHour', select),
  control('ucFD_DstFromWeekday', select),
  control('ucFD_DstFromDay', select),
  control('ucFD_DstFromMon', select),
  control('ucFD_DstToMon', select),
  control('ucFD_DstToDay', select),
  control('ucFD_DstToWeekday', select),
  control('ucFD_DstToHour', select),
  control('usFD_DstAdjust', select),
];
const fields = timeFields(timeControls);
const keys = (controls: { key: string }[]) => controls.map((c) => c.key);

describe('time page fields', () => {
  it.each([
    ['ucFD_DstFromWeekday', 2],
    ['ucFD_DstFromMon', 0],
    ['ucFD_DstFromDay', 1],
    ['ucFD_DstFromHour', 3],
    ['ucFD_DstFromMinute', 9],
  ])('%s ranks %i', (key, rank) => expect(dstFieldOrder(key)).toBe(rank));

  it('sorts start and end fields month, week, weekday, hour; unknown suffixes last, stably', () => {
    expect(keys(fields.start)).toEqual([
      'ucFD_DstFromMon',
      'ucFD_DstFromDay',
      'ucFD_DstFromWeekday',
      'ucFD_DstFromHour',
    ]);
    const odd = timeFields([
      control('ucFD_DstToX'),
      control('ucFD_DstToHour'),
      control('ucFD_DstToY'),
    ]);
    expect(keys(odd.end)).toEqual(['ucFD_DstToHour', 'ucFD_DstToX', 'ucFD_DstToY']);
  });

  it('picks the clock controls, the switch and the adjust field', () => {
    expect(keys(fields.clock)).toEqual(['ucFD_GpsSTFlag', 'ucFD_TimeZone']);
    expect(fields.enable?.key).toBe('ucFD_DstEnable');
    expect(fields.adjust?.key).toBe('usFD_DstAdjust');
  });

  it.each([
    [[], false],
    [[['ucFD_DstEnable', '1']], true],
    [[['ucFD_DstEnable', '0']], false],
    [[['ucFD_DstEnable', 'yes']], false],
  ] as [[string, string][], boolean][])('with %j daylight saving is on: %s', (pairs, on) => {
    expect(dstOn(new FakeStore(pairs), fields)).toBe(on);
  });

  it('is off on a page without a switch, and on by a default of "1"', () => {
    expect(dstOn(new FakeStore(), timeFields([]))).toBe(false);
    const defaultOn = timeFields([control('ucFD_DstEnable', { dv: '1' })]);
    expect(dstOn(new FakeStore(), defaultOn)).toBe(true);
  });

  it('counts only the stored adjust, start and end fields as kept', () => {
    const store = new FakeStore([
      ['ucFD_GpsSTFlag', '0'],
      ['ucFD_DstEnable', '0'],
      ['ucFD_TimeZone', '20'],
    ]);
    expect(keptCount(store, fields)).toBe(0);
    store.set('usFD_DstAdjust', '2');
    store.set('ucFD_DstFromMon', '3');
    store.set('ucFD_DstToHour', '');
    expect(keptCount(store, fields)).toBe(3);
  });
});
