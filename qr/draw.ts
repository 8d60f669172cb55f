import type { QrSymbol } from './symbol';

/** Light modules added on each side of the symbol. */
export const QUIET_ZONE = 4;

/** Pixels per module at the nominal scale. */
const NOMINAL_SCALE = 6;

/** The part of a 2D drawing context that the drawing uses. */
export type QrPen = Pick<
  CanvasRenderingContext2D,
  'fillStyle' | 'fillRect' | 'beginPath' | 'rect' | 'fill'
>;

/** The part of a canvas that the drawing uses. */
export type QrSurface = {
  width: number;
  height: number;
  getContext(contextId: '2d'): QrPen | null;
};

/** Side in pixels for the symbol with its quiet zone at the nominal scale, within [min, max]. */
export function qrCanvasSize(symbol: QrSymbol, min: number, max: number): number {
  const nominal = (symbol.size + 2 * QUIET_ZONE) * NOMINAL_SCALE;
  return Math.min(Math.max(nominal, min), max);
}

/**
 * Resizes the surface to side × side pixels, fills it light and paints each horizontal run of
 * dark modules as one rectangle at a fractional scale that fits the symbol and its quiet zone.
 * At a whole number of pixels a module every edge falls between pixels, and the rectangles are
 * filled together as one path, which gives the same pixels as one fill each at a fraction of the
 * cost; elsewhere each is filled alone, its edges smoothed as the surface does by default.
 * Returns the symbol's size, or 0 when nothing but the light square was drawn.
 */
export function drawQr(
  surface: QrSurface,
  symbol: QrSymbol,
  dark: string,
  light: string,
  side = 320,
): number {
  surface.width = side;
  surface.height = side;
  const pen = surface.getContext('2d');
  if (pen === null) return 0;
  pen.fillStyle = light;
  pen.fillRect(0, 0, side, side);
  if (symbol.size === 0) return 0;
  const scale = side / (symbol.size + 2 * QUIET_ZONE);
  pen.fillStyle = dark;
  const whole = Number.isInteger(scale);
  if (whole) pen.beginPath();
  const put = whole ? pen.rect.bind(pen) : pen.fillRect.bind(pen);
  symbol.modules.forEach((row, y) => paintRuns(put, row, symbol.size, y, scale));
  if (whole) pen.fill();
  return symbol.size;
}

/** Puts one rectangle for each run of dark modules in row y, offset by the quiet zone. */
function paintRuns(
  put: (x: number, y: number, width: number, height: number) => void,
  row: readonly boolean[],
  size: number,
  y: number,
  scale: number,
): void {
  for (let x0 = 0; x0 < size; x0++) {
    if (row[x0] !== true) continue;
    let x1 = x0 + 1;
    while (x1 < size && row[x1] === true) x1++;
    put((x0 + QUIET_ZONE) * scale, (y + QUIET_ZONE) * scale, (x1 - x0) * scale, scale);
    x0 = x1;
  }
}
