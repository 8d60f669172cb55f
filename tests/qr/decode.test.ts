import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { utf8Bytes } from '../../qr/index';
import { openModulePage } from '../support/chromium.mjs';
import { documentOf } from '../support/documents.mjs';
import { decodeQrPng } from '../support/zbar.mjs';

type Surface = { dark: string; light: string; min: number; max: number };
type Drawn = { size: number; side: number; png: string };

const SURFACES: [string, Surface][] = [
  ['the dialog', { dark: '#0b1220', light: '#ffffff', min: 320, max: 1200 }],
  ['bright mode', { dark: '#000000', light: '#ffffff', min: 900, max: 1600 }],
];

const TEXTS: [string, string, number][] = [
  ['a short text', 'VariCfgSec', 21],
  ['two-byte UTF-8', 'é', 21],
  ['a character beyond the BMP', 'x😀y', 21],
  ['about 200 bytes', documentOf(200), 57],
  ['about 1 KB', documentOf(1024), 121],
  ['2331 bytes', documentOf(2331), 177],
];

/** Encodes and draws the text on a canvas in the page and exports the canvas as PNG. */
function drawInPage(page: Page, text: string, surface: Surface): Promise<Drawn> {
  return page.evaluate(
    ({ text, surface }) => {
      const { qr } = window as unknown as { qr: typeof import('../../qr/index') };
      const symbol = qr.encodeQr(text);
      const canvas = document.createElement('canvas');
      const side = qr.qrCanvasSize(symbol, surface.min, surface.max);
      const size = qr.drawQr(canvas, symbol, surface.dark, surface.light, side);
      return { size, side: canvas.width, png: canvas.toDataURL('image/png') };
    },
    { text, surface },
  );
}

const pngBytes = (dataUrl: string) =>
  Uint8Array.from(atob(dataUrl.split(',')[1]), (c) => c.charCodeAt(0));

describe('symbols drawn in Chromium', { timeout: 30_000 }, () => {
  let page: Page;
  let close: () => Promise<void>;

  beforeAll(async () => {
    ({ page, close } = await openModulePage('qr', '/qr/index'));
  }, 60_000);
  afterAll(() => close?.());

  test('the documents are as long as their names say', () => {
    const lengths = [200, 1024, 2331];
    expect(lengths.map((n) => utf8Bytes(documentOf(n)).length)).toEqual(lengths);
  });

  describe.each(SURFACES)('on the surface of %s', (_, surface) => {
    test.each(TEXTS)('decodes back to the bytes of %s', async (_, text, size) => {
      const drawn = await drawInPage(page, text, surface);
      expect(drawn.size).toBe(size);
      expect(await decodeQrPng(pngBytes(drawn.png))).toEqual(utf8Bytes(text));
    });

    test('holds no symbol for a text too long for any version', async () => {
      const drawn = await drawInPage(page, documentOf(2332), surface);
      expect([drawn.size, drawn.side]).toEqual([0, surface.min]);
      expect(await decodeQrPng(pngBytes(drawn.png))).toBeNull();
    });
  });
});
