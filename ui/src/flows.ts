// The six flows behind the shell's buttons. Each one catches its own failures and reports its
// outcome in a toast; none rejects.
import { encodeQr, QrEcc, type QrSymbol } from '../../qr';
import { copyText } from './clipboard';
import {
  confirmPrompt,
  isPath,
  shellOpenDialog,
  shellReadTextFile,
  shellSaveDialog,
  shellWriteTextFile,
} from './host';
import type { TextLookup } from './texts';
import type { ConfigEngine, PageEntry } from './types';

/** What the flows read and change of the shell, as it is when a button is pressed. */
export interface FlowContext {
  engine: ConfigEngine;
  createEngine: () => ConfigEngine;
  page: PageEntry;
  xmlText: string;
  bump: () => void;
  showToast: (text: string) => void;
  /** Opens the QR dialog on the XML with its symbol, encodeQr of it at MEDIUM. */
  openQr: (xml: string, symbol: QrSymbol) => void;
  t: TextLookup;
}

const xmlFilters = [{ name: 'XML', extensions: ['xml'] }];
const importOptions = { filters: xmlFilters, multiple: false };
const exportOptions = { defaultPath: 'mdvr-config.xml', filters: xmlFilters };

/** Removes every value the open page can show, all channels and hidden fields included. */
export function resetPage({ engine, page, bump }: FlowContext): void {
  for (const c of page.controls) engine.unset(c.key);
  bump();
}

/** A prompt that fails counts as no OK: nothing changes. */
export async function clearAll({ engine, bump, showToast, t }: FlowContext): Promise<void> {
  if (!(await confirmPrompt(t('clearConfirm')).catch(() => false))) return;
  engine.clear();
  bump();
  showToast(t('resetAll'));
}

/** The reader's count and values of a document, read by a temporary engine that is freed. */
function readDocument(createEngine: () => ConfigEngine, text: string) {
  const reader = createEngine();
  try {
    const count = reader.parseXml(text);
    return { count, values: reader.snapshot() };
  } finally {
    reader.delete();
  }
}

/** Replaces all values with a file's, after a question; the values stay on any other outcome. */
export async function importXml(ctx: FlowContext): Promise<void> {
  const { engine, showToast, t } = ctx;
  try {
    const path = await shellOpenDialog(importOptions);
    if (!isPath(path) || !(await confirmPrompt(t('replaceConfirm')))) return;
    const { count, values } = readDocument(ctx.createEngine, await shellReadTextFile(path));
    if (count === 0) return showToast(t('importEmpty'));
    engine.clear();
    engine.restore(values);
    ctx.bump();
    showToast(`${t('importSuccess')} (${count})`);
  } catch {
    showToast(t('importFail'));
  }
}

/** Writes the unformatted XML as UTF-8 to the file the save dialog names. */
export async function exportXml({ xmlText, showToast, t }: FlowContext): Promise<void> {
  if (xmlText === '') return showToast(t('emptyXml'));
  try {
    const path = await shellSaveDialog(exportOptions);
    if (!isPath(path)) return;
    await shellWriteTextFile(path, xmlText);
    showToast(t('export'));
  } catch {
    showToast(t('exportFail'));
  }
}

/** Copies the unformatted XML, whichever preview tab shows. */
export async function copyXml({ xmlText, showToast, t }: FlowContext): Promise<void> {
  if (xmlText === '') return showToast(t('emptyXml'));
  try {
    await copyText(xmlText);
    showToast(t('copied'));
  } catch {
    showToast(t('copyFail'));
  }
}

/** Opens the QR dialog on the XML and its symbol, unless no symbol at level M holds it. */
export function generateQr({ xmlText, showToast, openQr, t }: FlowContext): void {
  const symbol = encodeQr(xmlText, QrEcc.MEDIUM);
  if (symbol.size === 0) showToast(t('qrTooLarge'));
  else openQr(xmlText, symbol);
}
