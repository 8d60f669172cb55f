export { shellInvoke, type HostBridge, type InvokeArgs, type InvokeOptions } from './invoke';
export {
  isPath,
  shellOpenDialog,
  shellSaveDialog,
  type DialogFilter,
  type OpenDialogOptions,
  type SaveDialogOptions,
} from './dialog';
export {
  shellReadTextFile,
  shellWriteFile,
  shellWriteTextFile,
  type FilePath,
  type ReadFileOptions,
  type WriteFileOptions,
} from './fs';
export { shellOpenUrl } from './opener';
export { confirmPrompt } from './prompt';
