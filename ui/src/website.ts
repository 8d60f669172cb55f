// The maker's website, opened in the system's default browser.
import { shellOpenUrl } from './host';

export const websiteAddress = 'https://www.ostrel.example/';

/** The host's link opener; when it refuses, a new window of the web view. Nothing is reported. */
export async function openWebsite(): Promise<void> {
  try {
    await shellOpenUrl(websiteAddress);
  } catch {
    window.open(websiteAddress, '_blank', 'noopener,noreferrer');
  }
}
