// A stand-in for the desktop host in the browser tests: a `window.__HOST_BRIDGE__` installed
// before the page loads whose calls Node.js answers like the host's services (files in a
// temporary folder, dialogs and message boxes from scripted answers, the host's error texts),
// and the host's confirmation prompt on top of it. `window.open` is recorded, never opened.
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';

/** One call as the bridge received it: named arguments, or raw bytes with request headers. */
export interface HostCall {
  command: string;
  args: Record<string, unknown> | null;
  headers: Record<string, string> | null;
  body: number[] | null;
}

type Answer = { value: unknown } | { bytes: number[] } | { error: string };

// What a command answers when the test scripted nothing: dialogs cancelled, message boxes closed.
const unscripted: Record<string, unknown> = {
  'plugin:dialog|open': null,
  'plugin:dialog|save': null,
  'plugin:dialog|message': 'Cancel',
  'plugin:opener|open_url': null,
};

/** The page's side of its host calls: the commands sent, and those whose answer it received. */
export interface BridgeTraffic {
  sent: string[];
  answered: string[];
}

// Runs in the page before its scripts; the confirmation prompt is the host's: a message box with
// OK and Cancel whose answer "Ok" alone is true. A call counts as answered just before its
// answer goes to the caller, so what the caller does next without waiting on a timer or an event
// is done once a later evaluation sees the count.
function installBridge() {
  type Call = (call: unknown) => Promise<Answer>;
  const send = (window as unknown as { __fakeHostCall: Call }).__fakeHostCall;
  const traffic: BridgeTraffic = { sent: [], answered: [] };
  const invoke = async (command: string, args: unknown, options?: { headers?: object }) => {
    const raw = args instanceof ArrayBuffer || ArrayBuffer.isView(args) || Array.isArray(args);
    const bytes = args instanceof ArrayBuffer ? new Uint8Array(args) : (args as ArrayLike<number>);
    traffic.sent.push(command);
    const answer = await send({
      command,
      args: raw ? null : args,
      headers: options?.headers ?? null,
      body: raw ? Array.from(bytes) : null,
    });
    traffic.answered.push(command);
    if ('error' in answer) throw answer.error;
    return 'bytes' in answer ? new Uint8Array(answer.bytes).buffer : answer.value;
  };
  const opened: unknown[][] = [];
  Object.assign(window, {
    __HOST_BRIDGE__: { invoke },
    __bridgeTraffic: traffic,
    __opened: opened,
    confirm: (message: unknown) =>
      invoke('plugin:dialog|message', { message: String(message), buttons: 'OkCancel' }).then(
        (answer) => answer === 'Ok',
      ),
    open: (...args: unknown[]) => void opened.push(args),
  });
}

export class FakeHost {
  readonly calls: HostCall[] = [];
  readonly pageErrors: string[] = [];
  private readonly scripted = new Map<string, Answer[]>();

  private constructor(readonly folder: string) {}

  static async create(): Promise<FakeHost> {
    return new FakeHost(await mkdtemp(join(tmpdir(), 'varnello-host-')));
  }

  /** A path in the temporary folder. */
  path(name: string): string {
    return join(this.folder, name);
  }

  /** The next calls of the command answer these values, in turn. */
  answer(command: string, ...values: unknown[]): this {
    this.queue(command).push(...values.map((value) => ({ value })));
    return this;
  }

  /** The next call of the command fails with the error text. */
  refuse(command: string, error: string): this {
    this.queue(command).push({ error });
    return this;
  }

  commands(): string[] {
    return this.calls.map((c) => c.command);
  }

  /** What the page has sent and received so far. */
  static traffic(page: Page): Promise<BridgeTraffic> {
    return page.evaluate(
      () => (window as unknown as { __bridgeTraffic: BridgeTraffic }).__bridgeTraffic,
    );
  }

  /** Installs the bridge in the page; call before the page loads. */
  async install(page: Page): Promise<void> {
    page.on('pageerror', (error) => this.pageErrors.push(error.message));
    await page.exposeFunction('__fakeHostCall', (call: HostCall) => this.handle(call));
    await page.addInitScript(installBridge);
  }

  close(): Promise<void> {
    return rm(this.folder, { recursive: true, force: true });
  }

  private queue(command: string): Answer[] {
    if (!this.scripted.has(command)) this.scripted.set(command, []);
    return this.scripted.get(command)!;
  }

  // A call is listed once its answer is ready: a file written is on disk by then.
  private async handle(call: HostCall): Promise<Answer> {
    const answer = this.scripted.get(call.command)?.shift() ?? (await serveOrRefuse(call));
    this.calls.push(call);
    return answer;
  }
}

async function serveOrRefuse(call: HostCall): Promise<Answer> {
  try {
    return await serve(call);
  } catch (error) {
    return { error: String(error) };
  }
}

async function serve({ command, args, headers, body }: HostCall): Promise<Answer> {
  if (command === 'plugin:fs|read_text_file') {
    const path = String(args?.path);
    const bytes = await readFile(path).catch((e: Error) => {
      throw `failed to open file at path: ${path} with error: ${e.message}`;
    });
    return { bytes: Array.from(bytes) };
  }
  if (command === 'plugin:fs|write_text_file' || command === 'plugin:fs|write_file') {
    if (headers?.path === undefined) throw 'missing file path';
    const path = decodeURIComponent(headers.path);
    await writeFile(path, Uint8Array.from(body ?? [])).catch((e: Error) => {
      throw `failed to open file at path: ${path} with error: ${e.message}`;
    });
    return { value: null };
  }
  if (command in unscripted) return { value: unscripted[command] };
  throw `Command ${command} not allowed by ACL`;
}
