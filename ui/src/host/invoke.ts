/** Arguments of a host command: named arguments as one object, or raw bytes as the body. */
export type InvokeArgs = Record<string, unknown> | number[] | ArrayBuffer | Uint8Array;

/** Call options; with raw arguments the named arguments travel as `headers`. */
export type InvokeOptions = { headers?: Record<string, string> };

/**
 * The host's bridge, installed before any script of the page runs. Its answer is the parsed JSON
 * value, or an ArrayBuffer for a raw answer; it rejects with the host's error text.
 */
export type HostBridge = {
  invoke(command: string, args: InvokeArgs, options?: InvokeOptions): Promise<unknown>;
};

declare global {
  interface Window {
    __HOST_BRIDGE__: HostBridge;
  }
}

/**
 * Calls a host command ("plugin:", service, "|", command) and resolves with its answer, whose
 * shape the caller names; fails with the host's error text. Every failure, a missing bridge
 * included, is a rejection, so that a caller's catch sees it.
 */
export async function shellInvoke<T>(
  command: string,
  args: InvokeArgs = {},
  options?: InvokeOptions,
): Promise<T> {
  return (await window.__HOST_BRIDGE__.invoke(command, args, options)) as T;
}
