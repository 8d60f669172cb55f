// How a page's controls are split into sections and groups for drawing.
import { inLanguage } from './language';
import type { ControlDef, Lang, PageEntry } from './types';

export const channelCount = 8;

export interface ControlGroup {
  name: string;
  controls: ControlDef[];
}

// A missing name is the empty one. The schema leaves groupEn empty exactly where group is, so
// the English name never falls back to a Chinese one.
export function groupName(c: ControlDef, lang: Lang): string {
  return inLanguage(lang, c.group ?? '', c.groupEn);
}

// Groups in the order they were opened; a later control joins its group wherever it stands.
export function groupControls(controls: ControlDef[], lang: Lang): ControlGroup[] {
  const groups = new Map<string, ControlDef[]>();
  for (const c of controls) {
    const name = groupName(c, lang);
    const members = groups.get(name);
    if (members) members.push(c);
    else groups.set(name, [c]);
  }
  return [...groups].map(([name, members]) => ({ name, controls: members }));
}

export function isChannelControl(c: ControlDef): boolean {
  return c.channel !== undefined;
}

export interface ChannelSplit {
  global: ControlDef[];
  current: ControlDef[];
}

// Null for a page without channel controls; otherwise its global controls and those of one channel.
export function splitChannels(page: PageEntry, channel: number): ChannelSplit | null {
  if (!page.controls.some(isChannelControl)) return null;
  return {
    global: page.controls.filter((c) => !isChannelControl(c)),
    current: page.controls.filter((c) => c.channel === channel),
  };
}
