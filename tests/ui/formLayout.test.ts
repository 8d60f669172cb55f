import { describe, expect, it } from 'vitest';
import { groupControls, splitChannels } from '../../ui/src/formLayout';
import { control, page } from './fixtures';

const keys = (controls: { key: string }[]) => controls.map((c) => c.key);

// A channel page like the encoding one: unnamed globals, one named global, one control a channel.
const channelPage = page('encbase', [
  control('g1'),
  control('pal', { group: 'PAL / NTSC 混合编码', groupEn: 'PAL / NTSC mixed encoding' }),
  control('g2'),
  ...Array.from({ length: 8 }, (_, n) =>
    control(`__pal_${n}`, { channel: n, group: '通道', groupEn: 'Channel' }),
  ),
]);
const channelsOnly = page(
  'mirror',
  Array.from({ length: 8 }, (_, n) => [
    control(`__mir_ud_${n}`, { channel: n }),
    control(`__mir_lr_${n}`, { channel: n }),
  ]).flat(),
);

describe('channel split', () => {
  it('is none on a page without channel controls', () => {
    expect(splitChannels(page('info', [control('a'), control('b')]), 0)).toBeNull();
    expect(splitChannels(page('timing', []), 0)).toBeNull();
  });

  it('counts channel 0 as a channel', () => {
    const split = splitChannels(page('p', [control('a'), control('c0', { channel: 0 })]), 0);
    expect(split && keys(split.current)).toEqual(['c0']);
    expect(split && keys(split.global)).toEqual(['a']);
  });

  it.each([0, 2, 7])('shows the global controls and those of channel %i', (channel) => {
    const split = splitChannels(channelPage, channel)!;
    expect(keys(split.global)).toEqual(['g1', 'pal', 'g2']);
    expect(keys(split.current)).toEqual([`__pal_${channel}`]);
  });

  it('has no global controls where every control is a channel control', () => {
    const split = splitChannels(channelsOnly, 2)!;
    expect(split.global).toEqual([]);
    expect(keys(split.current)).toEqual(['__mir_ud_2', '__mir_lr_2']);
  });
});

describe('group rule', () => {
  it('opens groups in order and lets later controls join across others', () => {
    const groups = groupControls(splitChannels(channelPage, 0)!.global, 'zh');
    expect(groups.map((g) => [g.name, keys(g.controls)])).toEqual([
      ['', ['g1', 'g2']],
      ['PAL / NTSC 混合编码', ['pal']],
    ]);
  });

  it('groups by the English names in English', () => {
    const groups = groupControls(splitChannels(channelPage, 0)!.global, 'en');
    expect(groups.map((g) => g.name)).toEqual(['', 'PAL / NTSC mixed encoding']);
  });

  it('treats a missing group name as the empty one', () => {
    const bare = { ...control('x'), group: undefined, groupEn: undefined } as never;
    expect(groupControls([control('a'), bare], 'en').map((g) => keys(g.controls))).toEqual([
      ['a', 'x'],
    ]);
  });
});
