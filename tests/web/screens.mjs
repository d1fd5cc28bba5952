// Screenshots of the page at a phone's or a window's size, for a person to look at: the level
// selection, Level01 (the ghost finger, the start with Undo dimmed, the win) and Level16.
//   node tests/web/screens.mjs WIDTHxHEIGHT [--site build/web/site] [--out DIR]
import fs from 'node:fs';
import path from 'node:path';
import {openPhone, startServer, repoRoot} from './phone.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
};
const [width, height] = (args[0] || '390x844').split('x').map(Number);
const site = path.resolve(option('--site', path.join(repoRoot, 'build/web/site')));
const out = path.resolve(option('--out', path.join(repoRoot, 'build/web/screenshots')));
fs.mkdirSync(out, {recursive: true});
const tag = `web-${width}x${height}`;

const server = await startServer(site);
const phone = await openPhone(server.url, width, height);
const shot = (name) => phone.screenshot(path.join(out, `${tag}-${name}.png`));
const openLevel = async (scene, pages = 0) => {
  await phone.tapButton('Levels');
  let s = await phone.waitFor((st) => st.levelSelect && st.levelSelect.length > 0, 10);
  for (let i = 0; i < pages; ++i) {
    await phone.tapButton('Next Chapter');
    s = await phone.waitFor((st) => st.levelSelect.some((b) => b.scene === scene), 10);
  }
  const b = s.levelSelect.find((x) => x.scene === scene);
  const p = await phone.toCss(b.rect[0] + b.rect[2] / 2, b.rect[1] + b.rect[3] / 2);
  await phone.tapAt(p.x, p.y);
  await phone.waitScene(scene, 30);
};
try {
  await phone.waitReady();
  await phone.tapButton('Levels');
  await phone.waitFor((st) => st.levelSelect && st.levelSelect.length > 0, 10);
  await phone.sleep(400);
  await shot('level-select');
  await phone.tapButton('Back');
  await phone.waitFor((st) => phone.buttonNamed(st, 'Play'), 10);
  await openLevel('Level01_4x4Easy');
  await phone.waitFor((st) => st.guide && st.guide.ghost, 30);
  await phone.sleep(1500);
  await shot('level01-start-undo-disabled');
  for (let i = 0; i < 40; ++i) {  // the finger half-way along its swipe
    await phone.sleep(45);
    const f = await phone.locate('Ghost Finger').catch(() => null);
    if (f) break;
  }
  await phone.sleep(650);
  await shot('level01-ghost');
  await phone.playSolution(path.join(repoRoot, 'content/solutions/Level01_4x4Easy.input'), null, {distance: 0.5});
  await phone.waitFor((st) => st.goal && st.goal.won && st.screens && st.screens.length > 0, 20);
  await phone.sleep(1500);
  await shot('level01-win');
  await phone.tapButton('Main menu');
  await phone.waitScene('MainMenu', 20);
  await openLevel('Level16_TheLongWayRound', 1);
  await phone.waitFor((st) => st.help && !st.running, 20);
  await phone.sleep(6000);
  await shot('level16');
  console.log('screens of ' + tag + ' in ' + out);
} finally {
  await phone.close();
  server.stop();
}
