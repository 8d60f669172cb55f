/**
 * Asks the question with OK and Cancel and resolves true only for OK. The host's prompt answers
 * with a promise, a plain browser's at once; a prompt whose command fails rejects.
 */
export async function confirmPrompt(question: string): Promise<boolean> {
  return (await window.confirm(question)) === true;
}
