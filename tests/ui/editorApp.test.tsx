// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { KeyValueStore } from '../../ui/src/language';
import { EditorApp } from '../../ui/src/views/EditorApp';
import { fakeCore } from './fakeCore';
import { control, page, pillTexts } from './fixtures';

const searches = vi.hoisted(() => ({ count: 0 }));
vi.mock('../../ui/src/search', async (importOriginal) => {
  const actual = await importOriginal<typeof import('../../ui/src/search')>();
  return {
    ...actual,
    filterPages: (...args: Parameters<typeof actual.filterPages>) => {
      searches.count++;
      return actual.filterPages(...args);
    },
  };
});

const modules = [{ key: 'm', label: '模块', labelEn: 'Module', subs: [] }];
const perChannel = (prefix: string, fields = {}) =>
  Array.from({ length: 8 }, (_, n) =>
    control(`${prefix}_${n}`, { label: `名${prefix}`, channel: n, ...fields }),
  );
const pages = [
  page('time', [control('ucFD_DstEnable', { kind: 'toggle', dv: '0' })], { title: '时间' }),
  page('encbase', [control('g1', { label: '全局一' }), ...perChannel('__pal')], { title: '编码' }),
  page('mirror', perChannel('__mir'), { title: '镜像' }),
  page(
    'info',
    [
      control('mode', {
        kind: 'select',
        label: '模式',
        options: [
          { v: '', l: '' },
          { v: '0', l: '零' },
        ],
        optionsEn: [
          { v: '', l: '' },
          { v: '0', l: 'Zero' },
        ],
      }),
    ],
    { title: '信息' },
  ),
];

let root: HTMLElement;
let setup: ReturnType<typeof fakeCore>;
const memory = new Map<string, string>();
const store: KeyValueStore = {
  getItem: (k) => memory.get(k) ?? null,
  setItem: (k, v) => void memory.set(k, v),
  removeItem: (k) => void memory.delete(k),
};

beforeEach(() => {
  memory.clear();
  searches.count = 0;
  root = document.createElement('div');
  document.body.append(root);
  setup = fakeCore(modules, pages);
  act(() => render(<EditorApp core={setup.core} store={() => store} />, root));
});
afterEach(() => {
  act(() => render(null, root));
  root.remove();
});

const all = (selector: string) => [...root.querySelectorAll<HTMLElement>(selector)];
const one = (selector: string) => root.querySelector<HTMLElement>(selector)!;
const texts = (selector: string) => all(selector).map((el) => el.textContent);
const click = (el: HTMLElement) => act(() => el.click());
const openNav = (title: string) => click(all('.nav-item').find((el) => el.textContent === title)!);
const type = (input: HTMLInputElement | HTMLSelectElement, value: string, event = 'input') =>
  act(() => {
    input.value = value;
    input.dispatchEvent(new Event(event, { bubbles: true }));
  });
const engine = () => setup.engines[0];

describe('channel pages', () => {
  it('show eight pills, the global section only where globals exist, and one channel at a time', () => {
    openNav('编码');
    expect(texts('.channel-pill')).toEqual(pillTexts);
    expect(texts('.channel-pill.active')).toEqual(['CH1']);
    expect(texts('.section-heading')).toEqual(['全局参数', '通道参数']);
    expect(all('.control').length).toBe(2);
    openNav('镜像');
    expect(texts('.section-heading')).toEqual(['通道参数']);
    openNav('信息');
    expect(all('.channel-pill')).toEqual([]);
    expect(all('.section-heading')).toEqual([]);
  });

  it('keep a value typed on CH3 across switches and a language change, and reset to CH1 on navigation', () => {
    openNav('编码');
    click(all('.channel-pill')[2]);
    type(all('.text-input').at(-1) as HTMLInputElement, 'cam3');
    expect(engine().snapshot()).toEqual([['__pal_2', 'cam3']]);
    click(all('.channel-pill')[0]);
    expect((all('.text-input').at(-1) as HTMLInputElement).value).toBe('');
    click(all('.channel-pill')[2]);
    expect((all('.text-input').at(-1) as HTMLInputElement).value).toBe('cam3');
    click(all('.lang-switch button')[1]);
    expect(texts('.channel-pill.active')).toEqual(['CH3']);
    expect(texts('.section-heading')).toEqual(['Global parameters', 'Channel parameters']);
    openNav('encbase');
    expect(texts('.channel-pill.active')).toEqual(['CH1']);
    click(all('.channel-pill')[4]);
    openNav('mirror');
    expect(texts('.channel-pill.active')).toEqual(['CH1']);
    expect(one('.preview-code code').textContent).toBe('formatted:__pal_2=cam3\n');
  });
});

describe('shell', () => {
  it('rebuilds the XML only on a version change, its display form only for a new text', () => {
    expect([engine().builds, setup.formatted]).toEqual([1, ['']]);
    click(all('.lang-switch button')[1]);
    openNav('info');
    click(all('.preview-tabs button')[1]);
    type(one('.search-box input') as HTMLInputElement, 'x');
    expect([engine().builds, setup.formatted]).toEqual([1, ['']]);
    const select = one('.select-wrap select') as HTMLSelectElement;
    type(select, '', 'change');
    expect([engine().builds, setup.formatted]).toEqual([2, ['']]);
    type(select, '0', 'change');
    type(select, '0', 'change');
    expect([engine().builds, setup.formatted]).toEqual([3, ['', 'mode=0\n']]);
    expect(one('.preview-code code').textContent).toBe('mode=0\n');
    expect(one('.change-pill').textContent).toBe(' 1 fields changed');
  });

  it('searches again only when the search text changes', () => {
    const before = searches.count;
    openNav('编码');
    click(all('.channel-pill')[1]);
    click(all('.lang-switch button')[1]);
    click(all('.preview-tabs button')[1]);
    expect(searches.count).toBe(before);
    type(one('.search-box input') as HTMLInputElement, '镜');
    expect([searches.count, texts('.nav-item-label')]).toEqual([before + 1, ['mirror']]);
  });

  it('shows a stored select value that is in no row as the placeholder, still marked', () => {
    openNav('信息');
    act(() => engine().set('mode', '9'));
    type(one('.search-box input') as HTMLInputElement, '');
    click(all('.lang-switch button')[1]);
    const select = one('.select-wrap select') as HTMLSelectElement;
    expect([select.value, select.selectedIndex]).toEqual(['', 0]);
    expect(texts('.select-wrap option')).toEqual(['Select', '', 'Zero']);
    expect(texts('.modified-badge')).toEqual(['Modified']);
  });

  it('stores the language after the first drawing and on every change', () => {
    expect(memory.get('varnello-lang')).toBe('zh');
    click(all('.lang-switch button')[1]);
    expect(memory.get('varnello-lang')).toBe('en');
  });
});

describe('the flows behind the buttons', () => {
  it('export, copy and encode the unformatted XML, whichever preview tab shows', async () => {
    const written: string[] = [];
    const copied: string[] = [];
    window.__HOST_BRIDGE__ = {
      invoke: async (command, args) => {
        if (command === 'plugin:dialog|save') return '/tmp/out.xml';
        if (command === 'plugin:fs|write_text_file')
          written.push(new TextDecoder().decode(args as Uint8Array));
        return null;
      },
    };
    const writeText = async (text: string) => void copied.push(text);
    Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
    const settle = () => act(() => new Promise((done) => setTimeout(done, 0)));
    const button = (title: string) => all('button').find((el) => el.title === title)!;
    openNav('信息');
    type(one('.select-wrap select') as HTMLSelectElement, '0', 'change');
    for (const tab of all('.preview-tabs button')) {
      click(tab);
      click(button('导出 XML'));
      click(button('复制 XML'));
      await settle();
      click(one('.generate-btn'));
      expect(one('.qr-stats').textContent).toContain(' · 7 bytes');
      click(one('.dialog-close'));
    }
    expect(written).toEqual(['mode=0\n', 'mode=0\n']);
    expect(copied).toEqual(['mode=0\n', 'mode=0\n']);
  });
});
