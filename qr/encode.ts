import qrcodegen from 'nayuki-qr-code-generator';
import { smallestVersion } from './capacity';
import { QrEcc } from './ecc';
import { QrSymbol } from './symbol';

const LIBRARY_ECC = [
  qrcodegen.QrCode.Ecc.LOW,
  qrcodegen.QrCode.Ecc.MEDIUM,
  qrcodegen.QrCode.Ecc.QUARTILE,
  qrcodegen.QrCode.Ecc.HIGH,
] as const;

/** The text's UTF-8 bytes; a lone surrogate becomes U+FFFD (three bytes). */
export function utf8Bytes(text: string): Uint8Array {
  return new TextEncoder().encode(text);
}

/**
 * The symbol of the smallest version that holds the text's UTF-8 bytes as one byte segment at the
 * level, with the mask chosen automatically and the level never raised; the empty symbol when no
 * version holds them. Never throws: the library is called only with data that it can hold.
 */
export function encodeQr(text: string, ecc: QrEcc = QrEcc.MEDIUM): QrSymbol {
  const bytes = Array.from(utf8Bytes(text));
  const version = smallestVersion(bytes.length, ecc);
  if (version === undefined) return new QrSymbol([]);
  const segment = qrcodegen.QrSegment.makeBytes(bytes);
  const level = LIBRARY_ECC[ecc.ordinal];
  const code = qrcodegen.QrCode.encodeSegments([segment], level, 1, 40, -1, false);
  return new QrSymbol(modulesOf(code));
}

/** Every module of the library's symbol, row by row. */
function modulesOf(code: qrcodegen.QrCode): boolean[][] {
  const rows: boolean[][] = [];
  for (let y = 0; y < code.size; y++) {
    const row: boolean[] = [];
    for (let x = 0; x < code.size; x++) row.push(code.getModule(x, y));
    rows.push(row);
  }
  return rows;
}
