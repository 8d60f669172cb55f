export { QrEcc } from './ecc';
export { QrSymbol } from './symbol';
export { encodeQr, utf8Bytes } from './encode';
export { QUIET_ZONE, qrCanvasSize, drawQr, type QrPen, type QrSurface } from './draw';
