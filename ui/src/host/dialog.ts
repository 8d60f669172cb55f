import { shellInvoke } from './invoke';

/** One entry of a dialog's type list: its shown name and the extensions, without the dot. */
export type DialogFilter = { name: string; extensions: string[] };

export type OpenDialogOptions = {
  title?: string;
  filters?: DialogFilter[];
  multiple?: boolean;
  directory?: boolean;
  defaultPath?: string;
  recursive?: boolean;
  canCreateDirectories?: boolean;
  pickerMode?: string;
  fileAccessMode?: string;
};

export type SaveDialogOptions = {
  title?: string;
  filters?: DialogFilter[];
  defaultPath?: string;
  canCreateDirectories?: boolean;
};

/** The native open dialog: the picked path, a list of paths when `multiple`, null if cancelled. */
export async function shellOpenDialog(
  options: OpenDialogOptions = {},
): Promise<string | string[] | null> {
  Object.freeze(options);
  return shellInvoke('plugin:dialog|open', { options });
}

/** The native save dialog: the chosen path, null when cancelled; nothing is written. */
export async function shellSaveDialog(options: SaveDialogOptions = {}): Promise<string | null> {
  Object.freeze(options);
  return shellInvoke('plugin:dialog|save', { options });
}

/** Whether a dialog's answer names one file: a non-empty path text (a cancel answers null). */
export const isPath = (answer: unknown): answer is string =>
  typeof answer === 'string' && answer !== '';
