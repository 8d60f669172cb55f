// The tables of tests/e2e, which the journeys read in the real window and the browser tests in
// Chromium: one row a line, cells apart by tabs, lines that begin with "#" comments.
import { readFile } from 'node:fs/promises';

/**
 * The rows of the table, without its comments and blank lines.
 * @param {string} file
 * @returns {Promise<string[][]>}
 */
export async function readRows(file) {
  const lines = (await readFile(file, 'utf8')).split('\n');
  return lines.filter((line) => line !== '' && !line.startsWith('#')).map((l) => l.split('\t'));
}
