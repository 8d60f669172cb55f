import { shellInvoke, type InvokeOptions } from './invoke';

/** A path as text, or as a file address. */
export type FilePath = string | URL;

/** Read options; the page sends none. */
export type ReadFileOptions = { baseDir?: number };

/** Write options; the page sends none, and without them a file is created or truncated. */
export type WriteFileOptions = {
  append?: boolean;
  create?: boolean;
  createNew?: boolean;
  mode?: number;
  baseDir?: number;
};

// Drops a leading byte-order mark; malformed sequences become U+FFFD.
const utf8 = new TextDecoder('utf-8', { fatal: false, ignoreBOM: false });

/** The path as sent: a text unchanged, a file address as its text; other addresses throw. */
function pathText(path: FilePath): string {
  if (!(path instanceof URL)) return path;
  if (path.protocol !== 'file:') throw new TypeError('Must be a file URL.');
  return path.toString();
}

/** The raw write's headers: the path percent-encoded, the options as JSON ("undefined" if none). */
function writeHeaders(path: FilePath, options: WriteFileOptions | undefined): InvokeOptions {
  const headers = {
    path: encodeURIComponent(pathText(path)),
    options: String(JSON.stringify(options)),
  };
  return { headers };
}

/** The whole file's text: its bytes decoded as UTF-8. */
export async function shellReadTextFile(
  path: FilePath,
  options?: ReadFileOptions,
): Promise<string> {
  const args = { path: pathText(path), options };
  const bytes = await shellInvoke<ArrayBuffer>('plugin:fs|read_text_file', args);
  return utf8.decode(bytes);
}

/** Writes the bytes to the file: created when missing, truncated when present. */
export async function shellWriteFile(
  path: FilePath,
  data: Uint8Array,
  options?: WriteFileOptions,
): Promise<void> {
  await shellInvoke<null>('plugin:fs|write_file', data, writeHeaders(path, options));
}

/** Writes the text's UTF-8 bytes to the file, with no byte-order mark. */
export async function shellWriteTextFile(
  path: FilePath,
  text: string,
  options?: WriteFileOptions,
): Promise<void> {
  const data = new TextEncoder().encode(text);
  await shellInvoke<null>('plugin:fs|write_text_file', data, writeHeaders(path, options));
}
