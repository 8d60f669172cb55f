// Reads QR Code symbols back with Debian's zbarimg (package zbar-tools).
import { execFile } from 'node:child_process';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';

const run = promisify(execFile);

// zbarimg's exit status when an image holds no symbol.
const NO_SYMBOL = 4;

/**
 * The data of the QR Code symbols in a PNG image as exact bytes, or null when there is none.
 * Binary output keeps zbarimg from guessing a character set (it takes some UTF-8, such as "é",
 * for Shift JIS and converts it) and from ending the data with a line feed; only the QR Code
 * decoder runs, so that no other symbology's reading is mixed in.
 * @param {Uint8Array} png
 * @returns {Promise<Uint8Array | null>}
 */
export async function decodeQrPng(png) {
  const folder = await mkdtemp(join(tmpdir(), 'varnello-zbar-'));
  try {
    const file = join(folder, 'symbol.png');
    await writeFile(file, png);
    const options = ['--nodbus', '--raw', '-q', '-Sdisable', '-Sqrcode.enable', '-Sbinary'];
    const { stdout } = await run('zbarimg', [...options, file], { encoding: 'buffer' });
    return new Uint8Array(stdout);
  } catch (error) {
    if (/** @type {{ code?: unknown }} */ (error).code === NO_SYMBOL) return null;
    throw error;
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
}
