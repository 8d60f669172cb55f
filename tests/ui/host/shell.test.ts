import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import {
  type InvokeArgs,
  type InvokeOptions,
  shellInvoke,
  shellOpenDialog,
  shellOpenUrl,
  shellReadTextFile,
  shellSaveDialog,
  shellWriteFile,
  shellWriteTextFile,
} from '../../../ui/src/host/index';

type Call = { command: string; args: InvokeArgs; options?: InvokeOptions };

/** A bridge that records each call and settles it with the scripted outcome. */
function fakeBridge(outcome: () => Promise<unknown>) {
  const calls: Call[] = [];
  const invoke = (command: string, args: InvokeArgs, options?: InvokeOptions) => {
    calls.push(options === undefined ? { command, args } : { command, args, options });
    return outcome();
  };
  return { calls, invoke };
}

let bridge: ReturnType<typeof fakeBridge>;

function install(outcome: () => Promise<unknown>): void {
  bridge = fakeBridge(outcome);
  vi.stubGlobal('window', { __HOST_BRIDGE__: bridge });
}

/** Installs a bridge that answers every call with the value. */
const answer = (value: unknown) => install(async () => value);

/** Installs a bridge that fails every call with the error text. */
const refuse = (error: string) => install(() => Promise.reject(error));

const bytesOf = (...bytes: number[]) => new Uint8Array(bytes).buffer;

beforeEach(() => answer(null));
afterEach(() => vi.unstubAllGlobals());

describe('shellInvoke', () => {
  test('hands the command, its arguments and options to the bridge', async () => {
    answer({ done: true });
    const options = { headers: { path: 'a' } };
    expect(await shellInvoke('plugin:x|y', { a: 1 }, options)).toEqual({ done: true });
    expect(bridge.calls).toEqual([{ command: 'plugin:x|y', args: { a: 1 }, options }]);
  });

  test('sends an empty object when given no arguments', async () => {
    await shellInvoke('plugin:x|y');
    expect(bridge.calls).toEqual([{ command: 'plugin:x|y', args: {} }]);
  });

  test('rejects when the page has no bridge', async () => {
    vi.stubGlobal('window', {});
    await expect(shellInvoke('plugin:x|y')).rejects.toThrow(TypeError);
  });

  test("fails with the host's error text", async () => {
    refuse('Command plugin:fs|read not allowed by ACL');
    await expect(shellInvoke('plugin:fs|read')).rejects.toBe(
      'Command plugin:fs|read not allowed by ACL',
    );
  });
});

describe('dialogs', () => {
  test('open sends its frozen options as the one member and answers the picked path', async () => {
    answer('/home/u/config.xml');
    const options = { filters: [{ name: 'XML', extensions: ['xml'] }], multiple: false };
    expect(await shellOpenDialog(options)).toBe('/home/u/config.xml');
    expect(bridge.calls).toEqual([{ command: 'plugin:dialog|open', args: { options } }]);
    expect(Object.isFrozen(options)).toBe(true);
  });

  test('save sends its frozen options and answers null when cancelled', async () => {
    const options = { defaultPath: 'mdvr-config-qr.png' };
    expect(await shellSaveDialog(options)).toBeNull();
    expect(bridge.calls).toEqual([{ command: 'plugin:dialog|save', args: { options } }]);
    expect(Object.isFrozen(options)).toBe(true);
  });

  test.each([
    ['open', shellOpenDialog, 'plugin:dialog|open'],
    ['save', shellSaveDialog, 'plugin:dialog|save'],
  ])('%s sends empty options when given none', async (_, dialog, command) => {
    await dialog();
    expect(bridge.calls).toEqual([{ command, args: { options: {} } }]);
  });
});

describe('shellReadTextFile', () => {
  test('sends the path and options as named arguments', async () => {
    answer(bytesOf());
    await shellReadTextFile('/tmp/a.xml');
    expect(bridge.calls).toEqual([
      { command: 'plugin:fs|read_text_file', args: { path: '/tmp/a.xml', options: undefined } },
    ]);
    expect(JSON.stringify(bridge.calls[0].args)).toBe('{"path":"/tmp/a.xml"}');
  });

  test.each([
    ['plain UTF-8', [0x61, 0xe4, 0xb8, 0xad], 'a中'],
    ['a leading byte-order mark', [0xef, 0xbb, 0xbf, 0x3c, 0x61], '<a'],
    ['a byte-order mark after the start', [0x61, 0xef, 0xbb, 0xbf], 'a\ufeff'],
    ['a malformed byte', [0x61, 0xff, 0x62], 'a\ufffdb'],
    ['a truncated sequence at the end', [0x61, 0xe4, 0xb8], 'a\ufffd'],
    ['no bytes', [], ''],
  ])('decodes %s', async (_, bytes, text) => {
    answer(bytesOf(...bytes));
    expect(await shellReadTextFile('/tmp/a.xml')).toBe(text);
  });

  test('sends a file address as its text', async () => {
    answer(bytesOf());
    await shellReadTextFile(new URL('file:///tmp/a%20b.xml'));
    expect(bridge.calls[0].args).toEqual({ path: 'file:///tmp/a%20b.xml', options: undefined });
  });

  test('refuses an address that is not a file address without calling the host', async () => {
    await expect(shellReadTextFile(new URL('https://example.com/a.xml'))).rejects.toThrow(
      new TypeError('Must be a file URL.'),
    );
    expect(bridge.calls).toEqual([]);
  });

  test("fails with the host's error text", async () => {
    refuse('forbidden path: /x');
    await expect(shellReadTextFile('/x')).rejects.toBe('forbidden path: /x');
  });
});

describe('writes', () => {
  test('write_file sends the bytes raw with the encoded path and no options', async () => {
    const png = new Uint8Array([0x89, 0x50, 0x4e, 0x47]);
    expect(await shellWriteFile('/tmp/qr code #1.png', png)).toBeUndefined();
    expect(bridge.calls).toEqual([
      {
        command: 'plugin:fs|write_file',
        args: png,
        options: { headers: { path: '%2Ftmp%2Fqr%20code%20%231.png', options: 'undefined' } },
      },
    ]);
  });

  test("write_text_file sends the text's UTF-8 bytes without a byte-order mark", async () => {
    await shellWriteTextFile('/tmp/导出.xml', '<a b="中"/>\n');
    const [call] = bridge.calls;
    expect(call.command).toBe('plugin:fs|write_text_file');
    expect(Array.from(call.args as Uint8Array)).toEqual(
      Array.from(new TextEncoder().encode('<a b="中"/>\n')),
    );
    expect(call.options).toEqual({
      headers: { path: '%2Ftmp%2F%E5%AF%BC%E5%87%BA.xml', options: 'undefined' },
    });
  });

  test('write_text_file sends no bytes for an empty text', async () => {
    await shellWriteTextFile('/tmp/empty.xml', '');
    expect((bridge.calls[0].args as Uint8Array).byteLength).toBe(0);
  });

  test('sends given options as JSON text and a file address as its text', async () => {
    await shellWriteFile(new URL('file:///tmp/a.png'), new Uint8Array(), { append: true });
    expect(bridge.calls[0].options).toEqual({
      headers: { path: 'file%3A%2F%2F%2Ftmp%2Fa.png', options: '{"append":true}' },
    });
  });

  test.each([
    ['write_file', () => shellWriteFile(new URL('http://h/a'), new Uint8Array())],
    ['write_text_file', () => shellWriteTextFile(new URL('http://h/a'), 'x')],
  ])('%s refuses an address that is not a file address', async (_, write) => {
    await expect(write()).rejects.toThrow(new TypeError('Must be a file URL.'));
    expect(bridge.calls).toEqual([]);
  });

  test("fails with the host's error text", async () => {
    refuse('unexpected invoke body');
    await expect(shellWriteTextFile('/tmp/a.xml', 'x')).rejects.toBe('unexpected invoke body');
  });
});

describe('shellOpenUrl', () => {
  test('sends the address with no program member', async () => {
    expect(await shellOpenUrl('https://www.example.com/')).toBeUndefined();
    expect(bridge.calls[0].command).toBe('plugin:opener|open_url');
    expect(JSON.stringify(bridge.calls[0].args)).toBe('{"url":"https://www.example.com/"}');
  });

  test('sends the program when named', async () => {
    await shellOpenUrl('mailto:a@b.c', 'thunderbird');
    expect(bridge.calls[0].args).toEqual({ url: 'mailto:a@b.c', with: 'thunderbird' });
  });

  test("fails with the host's error text", async () => {
    refuse('Not allowed to open url ftp://h/');
    await expect(shellOpenUrl('ftp://h/')).rejects.toBe('Not allowed to open url ftp://h/');
  });
});
