// The browser build's figures, in headless Chromium on a phone's screen (390x844 CSS px, ratio 3):
// the bytes sent (each file gzipped as the server sends it), the time from navigation to the
// main menu drawn on localhost and with a slow phone emulated (9 Mbit/s, 85 ms round trip,
// the CPU slowed 4x), medians of 5 fresh profiles each, and Level01's frame times.
// With --engine webkit or firefox: the time to the main menu and Level01's frame interval in
// that engine (on a virtual screen; no throttling there).
//   node bench/web_load.mjs [--runs 5] [--site build/web/site] [--engine chromium|webkit|firefox]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {openPhone, startServer, repoRoot} from '../tests/web/phone.mjs';
import {ensureDisplay, openFirefox, openWebKit} from '../tests/web/engines.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
};
const site = path.resolve(option('--site', path.join(repoRoot, 'build/web/site')));
const runs = Number(option('--runs', 5));
const engine = option('--engine', 'chromium');
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const kb = (n) => (n / 1024).toFixed(1) + ' KB';

// Transfer: what the first screen needs, then what loads after it.
const first = ['index.html', 'emberpath.js', 'emberpath.wasm', 'emberpath.data'];
const later = ['manifest.webmanifest', 'sw.js', 'deferred.json', 'icon-192.png',
               ...JSON.parse(fs.readFileSync(path.join(site, 'deferred.json'), 'utf8')).map((f) => 'deferred/' + f)];
let firstTotal = 0, laterTotal = 0;
console.log('file                              raw        gzipped');
for (const [list, add] of [[first, (n) => (firstTotal += n)], [later, (n) => (laterTotal += n)]]) {
  for (const f of list) {
    const raw = fs.readFileSync(path.join(site, f));
    const sent = /\.png$/.test(f) ? raw.length : zlib.gzipSync(raw, {level: 9}).length;
    add(sent);
    console.log(f.padEnd(32), kb(raw.length).padStart(10), kb(sent).padStart(12));
  }
}
console.log(`first screen ${kb(firstTotal)}, after it ${kb(laterTotal)}, in all ${(firstTotal + laterTotal) / 1048576 > 0 ? ((firstTotal + laterTotal) / 1048576).toFixed(2) : 0} MB`);

// Another engine: the same two figures a player feels, without the throttled run.
if (engine !== 'chromium') {
  const open = {webkit: openWebKit, firefox: openFirefox}[engine];
  if (!open) throw new Error('--engine: chromium, webkit or firefox');
  const stopDisplay = await ensureDisplay();
  const server = await startServer(site);
  try {
    const times = [];
    let frames = null;
    for (let i = 0; i < runs; ++i) {
      const phone = await open(server.url, 390, 844);
      try {
        await phone.waitReady(120000);
        times.push(await phone.run('return performance.getEntriesByName("emberpath-first-frame")[0].startTime'));
        if (i === 0) {
          await phone.tapButton('Levels');
          const s = await phone.waitFor((st) => st.levelSelect && st.levelSelect.length > 0, 10);
          const [x, y, w, h] = s.levelSelect.find((b) => b.scene === 'Level01_4x4Easy').rect;
          const p = await phone.toCss(x + w / 2, y + h / 2);
          await phone.tapAt(p.x, p.y);
          await phone.waitScene('Level01_4x4Easy', 30);
          await phone.waitGameTime(4);
          frames = await phone.run(`return new Promise((resolve) => {
            const intervals = [], work = [];
            let last = performance.now();
            const tick = (now) => {
              intervals.push(now - last); work.push(Module.emberFrameWorkMs); last = now;
              if (intervals.length < 300) requestAnimationFrame(tick); else resolve([intervals, work]);
            };
            requestAnimationFrame(tick);
          })`);
          frames.size = await phone.run('return Module.canvas.width + "x" + Module.canvas.height');
        }
      } finally {
        await phone.close();
      }
    }
    console.log(`${engine}: navigation to menu drawn (localhost): median ${median(times).toFixed(0)} ms ` +
                `[${times.map((t) => t.toFixed(0)).join(', ')}]`);
    console.log(`${engine}: Level01 frame at ${frames.size}: median interval ` +
                `${median(frames[0].slice(1)).toFixed(1)} ms, median work ${median(frames[1].slice(1)).toFixed(1)} ms`);
  } finally {
    server.stop();
    stopDisplay();
  }
  process.exit(0);
}

const server = await startServer(site);
async function timeToMenu(throttle) {
  const phone = await openPhone(server.url, 390, 844, {throttle});
  try {
    await phone.waitReady(120000);
    return await phone.page.evaluate(() => performance.getEntriesByName('emberpath-first-frame')[0].startTime);
  } finally {
    await phone.close();
  }
}
const slow = {downloadKbit: 9000, uploadKbit: 9000, latencyMs: 85, cpu: 4};
for (const [label, throttle] of [['localhost', null], ['9 Mbit/s, 85 ms, CPU 4x', slow]]) {
  const times = [];
  for (let i = 0; i < runs; ++i) times.push(await timeToMenu(throttle));
  console.log(`navigation to menu drawn (${label}): median ${median(times).toFixed(0)} ms ` +
              `[${times.map((t) => t.toFixed(0)).join(', ')}]`);
}

// Level01 from the level selection, after its intro tour: the interval between animation frames
// (what the player sees; at most 60 a second) and the page thread's work in a frame (world step
// and draw calls). (With the frame rate unlimited Chromium skips frames it cannot raster, so an
// unlimited interval tells nothing; the native figure is bench/render_bench.cpp's DrawLevel01.)
async function level01Frames(label, extraArgs) {
  const phone = await openPhone(server.url, 390, 844, {extraArgs});
  try {
    await phone.waitReady();
    await phone.tapButton('Levels');
    await phone.waitFor((s) => s.levelSelect && s.levelSelect.length > 0, 10);
    const button = (await phone.state()).levelSelect.find((b) => b.scene === 'Level01_4x4Easy');
    const [x, y, w, h] = button.rect;
    const p = await phone.toCss(x + w / 2, y + h / 2);
    await phone.tapAt(p.x, p.y);
    await phone.waitScene('Level01_4x4Easy', 30);
    await phone.waitGameTime(4);
    const sample = await phone.page.evaluate(() => new Promise((resolve) => {
      const intervals = [], work = [];
      let last = performance.now();
      const tick = (now) => {
        intervals.push(now - last);
        work.push(Module.emberFrameWorkMs);
        last = now;
        if (intervals.length < 300) requestAnimationFrame(tick); else resolve({intervals, work});
      };
      requestAnimationFrame(tick);
    }));
    const size = await phone.page.evaluate(() => Module.canvas.width + 'x' + Module.canvas.height);
    console.log(`Level01 frame in the browser at ${size} (${label}): median interval ` +
                `${median(sample.intervals.slice(1)).toFixed(1)} ms, median work ${median(sample.work.slice(1)).toFixed(1)} ms`);
  } finally {
    await phone.close();
  }
}
try {
  await level01Frames('vsync', []);
} finally {
  server.stop();
}
