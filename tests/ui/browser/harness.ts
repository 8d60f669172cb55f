// Serves the built page on 127.0.0.1 and drives Debian's Chromium; every page opens in a
// context of its own, so that it starts with an empty store whatever the pages before it did.
import { readFile } from 'node:fs/promises';
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { extname, join, normalize, resolve } from 'node:path';
import { chromium, type Page } from 'playwright-core';
import { afterAll, beforeAll } from 'vitest';
import { CHROMIUM_ARGS } from '../../support/chromium.mjs';
import { HANG_BOUND_MS } from '../../support/hang_bound.mjs';

export const repoRoot = resolve(import.meta.dirname, '../../..');
const pageDir = join(repoRoot, 'build/page');

const contentTypes: Record<string, string> = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
};

function serve(): Promise<Server> {
  const server = createServer(async (req, res) => {
    const path = new URL(req.url ?? '/', 'http://127.0.0.1').pathname;
    const file = normalize(join(pageDir, path === '/' ? 'index.html' : path));
    try {
      if (!file.startsWith(pageDir)) throw new Error('outside the page');
      const body = await readFile(file);
      res.writeHead(200, {
        'content-type': contentTypes[extname(file)] ?? 'application/octet-stream',
      });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

export interface Session {
  url: string;
  /**
   * A new page at the editor in a fresh context, closed with the page; `prepare` runs on it
   * before the page loads.
   */
  open(width?: number, height?: number, prepare?: (page: Page) => Promise<unknown>): Promise<Page>;
  close(): Promise<void>;
}

export async function startSession(): Promise<Session> {
  const server = await serve();
  const url = `http://127.0.0.1:${(server.address() as AddressInfo).port}/`;
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: CHROMIUM_ARGS,
    timeout: HANG_BOUND_MS,
  });
  return {
    url,
    async open(width = 1440, height = 900, prepare?: (page: Page) => Promise<unknown>) {
      const context = await browser.newContext({ viewport: { width, height } });
      context.setDefaultTimeout(HANG_BOUND_MS);
      const page = await context.newPage();
      // A page closed by the browser's own close takes its context with it: the context's close
      // then fails, and nothing is left to close.
      page.once('close', () => context.close().catch(() => {}));
      await prepare?.(page);
      await page.goto(url);
      await page.locator('.nav-item').first().waitFor();
      return page;
    },
    async close() {
      await browser.close();
      await new Promise((done) => server.close(done));
    },
  };
}

// One browser and server for the tests of a file.
export function useSession(): () => Session {
  let session: Session;
  beforeAll(async () => {
    session = await startSession();
  });
  afterAll(() => session.close());
  return () => session;
}
