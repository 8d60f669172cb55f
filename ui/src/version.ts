// The product's version: package.json holds it once, and the native build reads it there too.
export { version } from '../../package.json';
