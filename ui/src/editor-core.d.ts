declare module '*/editor-core.mjs' {
  const createCore: () => Promise<unknown>;
  export default createCore;
}
