// Puts a text on the system clipboard from the page.

/**
 * The clipboard service first; when it refuses (or is missing), the document's copy command on a
 * hidden text area. Throws when that fallback throws or its command reports that it copied
 * nothing, so that a failed copy is never taken for a copied text.
 */
export async function copyText(text: string): Promise<void> {
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    copyWithCommand(text);
  }
}

function copyWithCommand(text: string): void {
  const area = document.createElement('textarea');
  area.value = text;
  Object.assign(area.style, { position: 'fixed', top: '0', left: '0', opacity: '0' });
  document.body.append(area);
  try {
    area.select();
    if (!document.execCommand('copy')) throw new Error('the copy command copied nothing');
  } finally {
    area.remove();
  }
}
