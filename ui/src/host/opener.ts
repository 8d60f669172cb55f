import { shellInvoke } from './invoke';

/** Opens the address with the system's default handler, or with the named program. */
export async function shellOpenUrl(url: string, openWith?: string): Promise<void> {
  await shellInvoke<null>('plugin:opener|open_url', { url, with: openWith });
}
