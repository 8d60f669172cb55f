// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  clearAll,
  copyXml,
  exportXml,
  generateQr,
  importXml,
  resetPage,
  type FlowContext,
} from '../../ui/src/flows';
import { bindText } from '../../ui/src/texts';
import { FakeEngine } from './fakeCore';
import { control, page } from './fixtures';

type Outcome = { value: unknown } | { error: string };

let calls: { command: string; args: unknown; options?: unknown }[];
let scripted: Map<string, Outcome>;
let questions: string[];
let confirmAnswer: () => Promise<boolean>;
let readers: FakeEngine[];
let ctx: FlowContext & { toasts: string[]; bumps: number; opened: string[] };

function context(xmlText: string, stored: [string, string][] = []) {
  const toasts: string[] = [];
  const opened: string[] = [];
  const c = {
    engine: new FakeEngine(stored),
    createEngine: () => {
      const reader = new FakeEngine();
      readers.push(reader);
      return reader;
    },
    page: page('p', [control('a'), control('b', { channel: 7 })]),
    xmlText,
    bump: () => void c.bumps++,
    showToast: (text: string) => void toasts.push(text),
    openQr: (xml: string) => void opened.push(xml),
    t: bindText('en'),
    toasts,
    bumps: 0,
    opened,
  };
  return c;
}

const answer = (command: string, value: unknown) => scripted.set(command, { value });
const refuse = (command: string, error: string) => scripted.set(command, { error });
const bytes = (text: string) => new TextEncoder().encode(text).buffer;

beforeEach(() => {
  calls = [];
  scripted = new Map();
  questions = [];
  readers = [];
  confirmAnswer = async () => true;
  window.__HOST_BRIDGE__ = {
    invoke: async (command, args, options) => {
      calls.push(options === undefined ? { command, args } : { command, args, options });
      const outcome = scripted.get(command) ?? { value: null };
      if ('error' in outcome) throw outcome.error;
      return outcome.value;
    },
  };
  vi.stubGlobal('confirm', (question: string) => {
    questions.push(question);
    return confirmAnswer();
  });
  ctx = context('');
});
afterEach(() => vi.unstubAllGlobals());

describe('resetPage', () => {
  it("removes every control of the page, other channels included, and keeps other pages' values", () => {
    ctx = context('', [
      ['a', '1'],
      ['b', '2'],
      ['other', '3'],
    ]);
    resetPage(ctx);
    expect([ctx.engine.snapshot(), ctx.bumps, ctx.toasts]).toEqual([[['other', '3']], 1, []]);
    resetPage(ctx);
    expect(ctx.bumps).toBe(2);
  });
});

describe('clearAll', () => {
  it.each([
    ['OK', async () => true, [], 1, ['Clear all']],
    ['Cancel', async () => false, [['a', '1']], 0, []],
    [
      'a failing prompt',
      () => Promise.reject('Command plugin:dialog|message not allowed by ACL'),
      [['a', '1']],
      0,
      [],
    ],
  ])('answered %s', async (_, reply, values, bumps, toasts) => {
    ctx = context('a=1\n', [['a', '1']]);
    confirmAnswer = reply as () => Promise<boolean>;
    await clearAll(ctx);
    expect(questions).toEqual(['Clear all parameter changes?']);
    expect([ctx.engine.snapshot(), ctx.bumps, ctx.toasts]).toEqual([values, bumps, toasts]);
  });
});

describe('importXml', () => {
  beforeEach(() => {
    ctx = context('old=1\n', [['old', '1']]);
    answer('plugin:dialog|open', '/d/in.xml');
    answer('plugin:fs|read_text_file', bytes('\ufeffx=1\ny=2\nx=3\n'));
  });

  it('asks after a file was picked and replaces all values with the count of assignments', async () => {
    await importXml(ctx);
    expect(calls).toEqual([
      {
        command: 'plugin:dialog|open',
        args: { options: { filters: [{ name: 'XML', extensions: ['xml'] }], multiple: false } },
      },
      { command: 'plugin:fs|read_text_file', args: { path: '/d/in.xml', options: undefined } },
    ]);
    expect(questions).toEqual(['Importing will overwrite all current changes. Continue?']);
    expect(ctx.engine.snapshot()).toEqual([
      ['x', '3'],
      ['y', '2'],
    ]);
    expect([ctx.bumps, ctx.toasts]).toEqual([1, ['Configuration imported (3)']]);
    expect(readers.map((r) => r.deleted)).toEqual([true]);
  });

  it.each([
    ['a cancelled dialog', () => answer('plugin:dialog|open', null), [], false],
    ['an empty path', () => answer('plugin:dialog|open', ''), [], false],
    ['a list of paths', () => answer('plugin:dialog|open', ['/d/a.xml']), [], false],
    ['Cancel', () => (confirmAnswer = async () => false), [], true],
    [
      'a file without items',
      () => answer('plugin:fs|read_text_file', bytes('<a/>')),
      ['No valid configuration items found in the file'],
      true,
    ],
    [
      'a failing dialog',
      () => refuse('plugin:dialog|open', 'Command plugin:dialog|open not allowed by ACL'),
      ['Import failed: invalid file format'],
      false,
    ],
    [
      'a failing prompt',
      () => (confirmAnswer = () => Promise.reject('denied')),
      ['Import failed: invalid file format'],
      true,
    ],
    [
      'an unreadable file',
      () =>
        refuse(
          'plugin:fs|read_text_file',
          'failed to open file at path: /d/in.xml with error: gone',
        ),
      ['Import failed: invalid file format'],
      true,
    ],
  ])('after %s keeps the values', async (_, arrange, toasts, asked) => {
    arrange();
    await importXml(ctx);
    expect([ctx.engine.snapshot(), ctx.bumps, ctx.toasts]).toEqual([[['old', '1']], 0, toasts]);
    expect(questions.length > 0).toBe(asked);
    expect(readers.every((r) => r.deleted)).toBe(true);
  });
});

describe('exportXml', () => {
  beforeEach(() => {
    ctx = context('<a b="中" />\n');
    answer('plugin:dialog|save', '/d/out.xml');
  });

  it('writes the XML as UTF-8 to the chosen path', async () => {
    await exportXml(ctx);
    expect(calls).toEqual([
      {
        command: 'plugin:dialog|save',
        args: {
          options: {
            defaultPath: 'mdvr-config.xml',
            filters: [{ name: 'XML', extensions: ['xml'] }],
          },
        },
      },
      {
        command: 'plugin:fs|write_text_file',
        args: new TextEncoder().encode('<a b="中" />\n'),
        options: { headers: { path: '%2Fd%2Fout.xml', options: 'undefined' } },
      },
    ]);
    expect(ctx.toasts).toEqual(['Export XML']);
  });

  it.each([
    [
      'nothing stored',
      () => (ctx = context('')),
      ['No changes yet. Fill in the form and the config XML will appear here.'],
      0,
    ],
    ['a cancelled dialog', () => answer('plugin:dialog|save', null), [], 1],
    [
      'a failing dialog',
      () => refuse('plugin:dialog|save', 'Command plugin:dialog|save not allowed by ACL'),
      ['Export failed — check that the location is writable'],
      1,
    ],
    [
      'a failing write',
      () => refuse('plugin:fs|write_text_file', 'forbidden path: /d/out.xml'),
      ['Export failed — check that the location is writable'],
      2,
    ],
  ])('with %s', async (_, arrange, toasts, callCount) => {
    arrange();
    await exportXml(ctx);
    expect([ctx.toasts, calls.length]).toEqual([toasts, callCount]);
  });
});

describe('copyXml', () => {
  let copied: string[];
  let execCommand: () => boolean;
  beforeEach(() => {
    ctx = context('<a />\n');
    copied = [];
    // What the copy command would take: the whole text of a fixed, transparent text area.
    execCommand = () => {
      const area = document.querySelector('textarea')!;
      const { position, opacity } = area.style;
      const whole = area.selectionStart === 0 && area.selectionEnd === area.value.length;
      copied.push(`${position} ${opacity} ${whole} ${area.value}`);
      return true;
    };
    document.execCommand = () => execCommand();
  });
  const clipboard = (writeText: (text: string) => Promise<void>) =>
    vi.stubGlobal('navigator', { clipboard: { writeText } });

  it('writes the XML to the clipboard', async () => {
    clipboard(async (text) => void copied.push(`clipboard:${text}`));
    await copyXml(ctx);
    expect([copied, ctx.toasts]).toEqual([['clipboard:<a />\n'], ['Copied to clipboard']]);
  });

  it('falls back to the copy command on a transparent text area that is then removed', async () => {
    clipboard(() => Promise.reject(new Error('NotAllowedError')));
    await copyXml(ctx);
    expect([copied, ctx.toasts]).toEqual([['fixed 0 true <a />\n'], ['Copied to clipboard']]);
    expect(document.querySelectorAll('textarea')).toHaveLength(0);
  });

  it.each([
    [
      'throws',
      () => {
        throw new Error('no command');
      },
    ],
    ['copies nothing', () => false],
  ])('fails when the fallback %s', async (_, command) => {
    vi.stubGlobal('navigator', {});
    execCommand = command;
    await copyXml(ctx);
    expect(ctx.toasts).toEqual(['Copy failed — select the preview manually and copy']);
    expect(document.querySelectorAll('textarea')).toHaveLength(0);
  });

  it('with nothing stored copies nothing', async () => {
    ctx = context('');
    await copyXml(ctx);
    expect([copied, ctx.toasts]).toEqual([
      [],
      ['No changes yet. Fill in the form and the config XML will appear here.'],
    ]);
  });
});

describe('generateQr', () => {
  it.each([
    ['opens the dialog on 2331 bytes', 'x'.repeat(2331), [], ['x'.repeat(2331)]],
    [
      'refuses 2332 bytes',
      'x'.repeat(2332),
      ['Config exceeds QR capacity; reduce parameters and retry'],
      [],
    ],
  ])('%s', (_, xml, toasts, opened) => {
    ctx = context(xml);
    generateQr(ctx);
    expect([ctx.toasts, ctx.opened]).toEqual([toasts, opened]);
  });
});
