// A phone in headless Chromium for the browser build: a fresh profile, a touch screen of the
// given CSS size at device pixel ratio 3, real touch events (DevTools' Input.dispatchTouchEvent);
// what the test does with the game is game_driver.mjs's, as in the other engines.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';
import {makePhone, sleep} from './game_driver.mjs';

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

// The site served by the game's own server on a free port of 127.0.0.1.
export function startServer(site) {
  const server = spawn('/usr/bin/python3', [path.join(repoRoot, 'tools/web-serve/serve.py'),
                                            '--site', site, '--port', '0'],
                       {stdio: ['ignore', 'pipe', 'inherit']});
  return new Promise((resolve, reject) => {
    const lines = readline.createInterface({input: server.stdout});
    lines.once('line', (line) => {
      const m = /http:\/\/[\d.]+:\d+\//.exec(line);
      if (!m) { server.kill(); reject(new Error('server said: ' + line)); return; }
      resolve({url: m[0], stop: () => server.kill()});
    });
    server.once('exit', (code) => reject(new Error('server exited with ' + code)));
  });
}

// `throttle`: {downloadKbit, uploadKbit, latencyMs, cpu} to emulate a slow phone on a slow network.
export async function openPhone(url, width, height, {throttle = null, go = true, extraArgs = []} = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'emberpath-chromium-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                '--no-first-run', '--no-default-browser-check', '--mute-audio', ...extraArgs];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // root has no sandbox
  const browser = await puppeteer.launch({executablePath: chromium, headless: true,
                                          userDataDir: profile, args, protocolTimeout: 120000});
  const phone = await phoneOn(browser, url, width, height, {throttle, go});
  phone.close = async () => {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  // Another tab of the same browser (its storage, its profile), as a second phone.
  phone.openTab = (tabUrl, {go: goTab = true} = {}) => phoneOn(browser, tabUrl, width, height, {go: goTab});
  return phone;
}

async function phoneOn(browser, url, width, height, {throttle = null, go = true} = {}) {
  const page = await browser.newPage();
  await page.emulate({
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
               'Chrome/156.0.0.0 Mobile Safari/537.36',
    viewport: {width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
               isLandscape: width > height},
  });
  const cdp = await page.createCDPSession();
  if (throttle) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: throttle.latencyMs,
      downloadThroughput: throttle.downloadKbit * 1000 / 8, uploadThroughput: throttle.uploadKbit * 1000 / 8,
    });
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: throttle.cpu});
  }
  // Vibrations are recorded (headless Chromium has no motor to ask).
  await page.evaluateOnNewDocument(() => {
    window.emberpathVibrations = [];
    navigator.vibrate = (pattern) => { window.emberpathVibrations.push(pattern); return true; };
  });
  const pageErrors = [];
  page.on('pageerror', (e) => pageErrors.push(String(e.message || e)));
  if (go) await page.goto(url, {waitUntil: 'load', timeout: 120000});

  // Two animation frames: the game has stepped at least once since.
  const frames = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const touch = async (type, points) => {
    await cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points.map((p) => ({x: p.x, y: p.y, id: 1}))});
    await frames();
  };
  const engine = {
    name: 'chromium', input: 'touch', page, cdp, pageErrors, frames,
    run: (body, ...args) => page.evaluate((b, a) => Function(b).apply(null, a), body, args),
    // Real touch events through DevTools, a couple of frames between each.
    async gesture(points, {holdMs = 0} = {}) {
      const [first, ...rest] = points;
      await touch('touchStart', [first]);
      if (holdMs) await sleep(holdMs);
      for (const p of rest) await touch('touchMove', [p]);
      await touch('touchEnd', []);
    },
    reload: () => page.reload({waitUntil: 'load', timeout: 120000}),
    screenshot: (file) => page.screenshot({path: file}),
    async close() { await page.close(); },
  };
  const phone = makePhone(engine, width, height);
  phone.vibrations = () => page.evaluate(() => window.emberpathVibrations);
  return phone;
}
