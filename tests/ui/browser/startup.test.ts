import { readdir, readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { repoRoot, useSession } from './harness';
import { changedCount, previewText } from './helpers';

const session = useSession();

describe('page build', () => {
  it('is one page shell, one script and one style sheet', async () => {
    // The hashed names sort either way: the style sheet first, the script second.
    const assets = (await readdir(join(repoRoot, 'build/page/assets'))).sort(
      (a, b) => Number(a.endsWith('.js')) - Number(b.endsWith('.js')),
    );
    expect(assets).toHaveLength(2);
    expect(assets[0]).toMatch(/^index-[\w-]+\.css$/);
    expect(assets[1]).toMatch(/^index-[\w-]+\.js$/);
    const html = await readFile(join(repoRoot, 'build/page/index.html'), 'utf8');
    expect(html).toMatch(/^<!doctype html>\s*<html lang="zh">/i);
    expect(html).toContain('<meta charset="UTF-8" />');
    expect(html).toContain('content="width=device-width, initial-scale=1.0"');
    expect(html).toContain('<title>Varnello</title>');
    expect(html).toContain(`<script type="module" crossorigin src="/assets/${assets[1]}">`);
    expect(html).toContain(`<link rel="stylesheet" crossorigin href="/assets/${assets[0]}">`);
    expect(html).toContain('<div id="root"></div>');
    expect(html).toMatch(/rel="icon"[^>]*href="data:image\/svg\+xml,[^"]*fill='%232f8bff'/);
  });
});

describe('start-up', () => {
  it('opens the time page with 9 modules, 45 pages, nothing changed and an empty preview', async () => {
    const page = await session().open();
    expect(await page.locator('.nav-group').count()).toBe(9);
    expect(await page.locator('.nav-item').count()).toBe(45);
    expect(await page.locator('.counter').textContent()).toBe('9 · 45');
    expect(await changedCount(page)).toBe('0 项已修改');
    expect(await page.locator('.nav-item.active').textContent()).toBe('时间设置');
    expect(await page.locator('.content-head h1').textContent()).toBe('时间设置');
    for (const tab of ['命令', 'XML'] as const) {
      expect(await previewText(page, tab)).toBe('');
      expect(await page.locator('.preview-empty p').textContent()).toBe(
        '尚未修改任何参数。填写左侧表单后，配置 XML 会显示在这里。',
      );
    }
    expect(await page.locator('.generate-btn').isDisabled()).toBe(true);
    expect(await page.evaluate(() => [document.documentElement.lang, document.title])).toEqual([
      'zh',
      'Varnello',
    ]);
    await page.close();
  });

  it('removes the obsolete key and replaces an odd stored language by "zh"', async () => {
    const page = await session().open();
    await page.evaluate(() => {
      localStorage.setItem('varnello-desktop', '1');
      localStorage.setItem('varnello-lang', 'EN');
    });
    await page.reload();
    await page.locator('.nav-item').first().waitFor();
    expect(await page.locator('.btn.ghost').first().textContent()).toContain('导入配置');
    const store = await page.evaluate(() => [
      localStorage.getItem('varnello-desktop'),
      localStorage.getItem('varnello-lang'),
    ]);
    expect(store).toEqual([null, 'zh']);
    await page.close();
  });

  it('starts in Chinese and keeps working when the store throws', async () => {
    const errors: string[] = [];
    const page = await session().open(1440, 900, async (p) => {
      p.on('pageerror', (e) => errors.push(e.message));
      await p.addInitScript(() => {
        for (const name of ['getItem', 'setItem', 'removeItem'] as const)
          Storage.prototype[name] = () => {
            throw new DOMException('denied', 'SecurityError');
          };
      });
    });
    expect(await page.locator('.content-head h1').textContent()).toBe('时间设置');
    await page.locator('.lang-switch button', { hasText: 'EN' }).click();
    expect(await page.locator('.content-head h1').textContent()).toBe('Time Settings');
    expect(errors).toEqual([]);
    await page.close();
  });
});
