import qrcodegen from 'nayuki-qr-code-generator';
import { byteCountBits, dataCodewords, smallestVersion } from './capacity';
import { QrEcc } from './ecc';
import { functionModules } from './layout';
import { type BitLines, lineStart, setBit } from './lines';
import { chooseMask, emptySymbolLines, type MaskedSymbol, remask } from './mask';
import { QrSymbol } from './symbol';

const LIBRARY_ECC = [
  qrcodegen.QrCode.Ecc.LOW,
  qrcodegen.QrCode.Ecc.MEDIUM,
  qrcodegen.QrCode.Ecc.QUARTILE,
  qrcodegen.QrCode.Ecc.HIGH,
] as const;

/** The mask of the library's one symbol, from which the other seven are made. */
const LIBRARY_MASK = 0;

/** The text's UTF-8 bytes; a lone surrogate becomes U+FFFD (three bytes). */
export function utf8Bytes(text: string): Uint8Array {
  return new TextEncoder().encode(text);
}

/**
 * The symbol of the smallest version that holds the text's UTF-8 bytes as one byte segment at the
 * level, with the mask that the library would choose automatically and the level never raised;
 * the empty symbol when no version holds them. The library builds the symbol once, under a fixed
 * mask; the eight masks are scored on bit lines, and the chosen one replaces the library's.
 * Never throws: the library is called only with data that it can hold.
 */
export function encodeQr(text: string, ecc: QrEcc = QrEcc.MEDIUM): QrSymbol {
  const bytes = utf8Bytes(text);
  const version = smallestVersion(bytes.length, ecc);
  if (version === undefined) return new QrSymbol([]);
  const codewords = segmentCodewords(bytes, version, ecc);
  const code = new qrcodegen.QrCode(version, LIBRARY_ECC[ecc.ordinal], codewords, LIBRARY_MASK);
  const built = linesOf(code, ecc, version);
  const mask = chooseMask(built);
  if (mask === built.mask) return new QrSymbol(modulesOf(built.rows));
  const chosen = emptySymbolLines(code.size);
  remask(built, mask, chosen);
  return new QrSymbol(modulesOf(chosen.rows));
}

/**
 * The data codewords that the library's encodeSegments makes of one byte segment in the version:
 * mode 0100, the byte count, the bytes, a terminator of four zero bits (always room for them, and
 * then the bits fill whole bytes: 4 + count bits + 8n is 4 modulo 8), then the pad bytes 0xEC and
 * 0x11 by turns up to the version's data codewords at the level.
 */
function segmentCodewords(bytes: Uint8Array, version: number, ecc: QrEcc): number[] {
  const codewords: number[] = [];
  let held = 0;
  let heldBits = 0;
  const append = (value: number, bits: number) => {
    held = (held << bits) | value;
    for (heldBits += bits; heldBits >= 8; heldBits -= 8)
      codewords.push((held >>> (heldBits - 8)) & 0xff);
    held &= (1 << heldBits) - 1;
  };
  append(0b0100, 4);
  append(bytes.length, byteCountBits(version));
  for (const byte of bytes) append(byte, 8);
  append(0, 4);
  const capacity = dataCodewords(version, ecc);
  for (let pad = 0xec; codewords.length < capacity; pad ^= 0xec ^ 0x11) codewords.push(pad);
  return codewords;
}

/** The library's symbol as bit lines. */
function linesOf(code: qrcodegen.QrCode, ecc: QrEcc, version: number): MaskedSymbol {
  const { rows, columns } = emptySymbolLines(code.size);
  for (let y = 0; y < code.size; y++) {
    for (let x = 0; x < code.size; x++) {
      if (!code.getModule(x, y)) continue;
      setBit(rows, y, x);
      setBit(columns, x, y);
    }
  }
  return { ecc, mask: code.mask, rows, columns, functionModules: functionModules(version) };
}

/** Every module of the rows, row by row. */
function modulesOf(rows: BitLines): boolean[][] {
  const { size, words } = rows;
  const modules: boolean[][] = [];
  for (let y = 0; y < size; y++) {
    const first = lineStart(rows, y);
    const row = new Array<boolean>(size);
    for (let x = 0; x < size; x++) row[x] = ((words[first + (x >> 5)] >>> (x & 31)) & 1) === 1;
    modules.push(row);
  }
  return modules;
}
