// What every browser test shares: its command line (--site, --out and its own options) and its
// ok / FAILED lines with the closing count and exit code.
import fs from 'node:fs';
import path from 'node:path';
import {repoRoot} from './phone.mjs';

const args = process.argv.slice(2);
export const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
};
export const site = path.resolve(option('--site', path.join(repoRoot, 'build/web/site')));
export const out = path.resolve(option('--out', path.join(repoRoot, 'build/web/screenshots')));
fs.mkdirSync(out, {recursive: true});

let passed = 0, failed = 0;
export function check(ok, what) {
  if (ok) { passed++; console.log('ok     ' + what); }
  else { failed++; console.log('FAILED ' + what); }
  return ok;
}
// Prints "<name>: N passed, M failed" and ends the process, non-zero on any failure.
export function finish(name) {
  console.log(`${name}: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}
