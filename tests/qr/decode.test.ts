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

/**
 * Whether drawQr gives, pixel for pixel, the drawing of one smoothed fill per run of dark
 * modules, made beside it on a second canvas of the page.
 */
function drawsAsOneFillPerRun(page: Page, text: string, surface: Surface): Promise<boolean> {
  return page.evaluate(
    ({ text, surface }) => {
      const { qr } = window as unknown as { qr: typeof import('../../qr/index') };
      const symbol = qr.encodeQr(text);
      const side = qr.qrCanvasSize(symbol, surface.min, surface.max);
      const scale = side / (symbol.size + 2 * qr.QUIET_ZONE);
      const [drawn, filled] = [document.createElement('canvas'), document.createElement('canvas')];
      qr.drawQr(drawn, symbol, surface.dark, surface.light, side);
      [filled.width, filled.height] = [side, side];
      const pen = filled.getContext('2d')!;
      pen.fillStyle = surface.light;
      pen.fillRect(0, 0, side, side);
      pen.fillStyle = surface.dark;
      symbol.modules.forEach((row, y) => {
        for (let x0 = 0; x0 < symbol.size; x0++) {
          if (!row[x0]) continue;
          let x1 = x0 + 1;
          while (row[x1]) x1++;
          const at = (x0 + qr.QUIET_ZONE) * scale;
          pen.fillRect(at, (y + qr.QUIET_ZONE) * scale, (x1 - x0) * scale, scale);
          x0 = x1;
        }
      });
      const pixels = (canvas: HTMLCanvasElement) =>
        canvas.getContext('2d')!.getImageData(0, 0, side, side).data;
      const [a, b] = [pixels(drawn), pixels(filled)];
      return a.length === b.length && a.every((value, i) => value === b[i]);
    },
    { text, surface },
  );
}

const pngBytes = (dataUrl: string) =>
  Uint8Array.from(atob(dataUrl.split(',')[1]), (c) => c.charCodeAt(0));

describe('symbols drawn in Chromium', () => {
  let page: Page;
  let close: () => Promise<void>;

  beforeAll(async () => {
    ({ page, close } = await openModulePage('qr', '/qr/index'));
  });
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

    test.each(TEXTS)('draws %s as one smoothed fill per run would', async (_, text) => {
      expect(await drawsAsOneFillPerRun(page, text, surface)).toBe(true);
    });

    test('holds no symbol for a text too long for any version', async () => {
      const drawn = await drawInPage(page, documentOf(2332), surface);
      expect([drawn.size, drawn.side]).toEqual([0, surface.min]);
      expect(await decodeQrPng(pngBytes(drawn.png))).toBeNull();
    });
  });
});
