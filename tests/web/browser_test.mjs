// The browser build played on a phone in headless Chromium: main menu and tutorial by taps,
// Level01 won with its shipped solution as real touch swipes, the win screen checked, the page
// reloaded and the progress found again in the level selection; in portrait and in landscape,
// each with a fresh profile; a room made by touch, proven, shared and won from its link on
// another fresh profile; two tabs of one profile that both save, nothing lost. Screenshots go to build/web/screenshots/ for a person to look at.
//   node tests/web/browser_test.mjs [--site build/web/site] [--out build/web/screenshots]
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {openPhone, startServer, repoRoot} from './phone.mjs';
import {check, finish, out, site} from './test_run.mjs';

// A hidden page (another app in front, the screen off) stops the game and its sound.
async function hiddenPagePauses(phone) {
  const setHidden = (hidden) => phone.page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', {get: () => h, configurable: true});
    Object.defineProperty(document, 'visibilityState', {get: () => (h ? 'hidden' : 'visible'), configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const before = (await phone.state()).time;
  await phone.sleep(600);
  const paused = (await phone.state()).time === before;
  const quiet = await phone.page.evaluate(() => new Promise((r) => setTimeout(() => r(Module.emberAudio.state), 200)));
  await setHidden(false);
  await phone.sleep(300);
  const resumed = (await phone.state()).time > before;
  check(paused && quiet === 'suspended' && resumed,
        `hidden, the game and its sound pause; shown, they go on (paused ${paused}, sound ${quiet}, resumed ${resumed})`);
}

async function playThrough(server, orientation) {
  const portrait = orientation === 'portrait';
  const phone = await openPhone(server.url, portrait ? 390 : 844, portrait ? 844 : 390);
  const shot = (name) => phone.screenshot(path.join(out, `${orientation}-${name}.png`));
  try {
    await phone.waitReady();
    let s = await phone.state();
    check(s.scene === 'MainMenu', `${orientation}: the page opens on the main menu`);
    check(!phone.buttonNamed(s, 'Quit'), `${orientation}: no Quit button on a page`);
    await shot('main-menu');
    await phone.page.waitForFunction('window.emberpathDeferredLoaded === true', {timeout: 30000});
    check(true, `${orientation}: the pictures for later screens arrive after the menu`);
    await phone.tapButton('Settings');
    s = await phone.waitFor((st) => (st.ui.toggles || []).some((t) => t.name === 'Vibration Toggle'), 10);
    check(true, `${orientation}: the settings offer vibration`);
    await phone.sleep(300);
    await shot('settings');
    await phone.tapButton('Back');
    await phone.waitFor((st) => phone.buttonNamed(st, 'Play'), 10);
    check(await phone.page.evaluate(() => Module.emberAudio.state === 'running'),
          `${orientation}: sound starts with the first touch`);
    const blocks = await phone.page.evaluate(() => Module.emberAudioBlocks);
    await phone.sleep(500);
    const audio = await phone.page.evaluate(() => [Module.emberAudioPath, Module.emberAudioBlocks]);
    check(audio[0] === 'worklet' && audio[1] > blocks,
          `${orientation}: the sound plays through an AudioWorklet (${audio[0]}, ${audio[1] - blocks} blocks in 0.5 s)`);
    if (portrait) await hiddenPagePauses(phone);

    await phone.tapButton('Play');
    await phone.waitScene('Tutorial', 20);
    check(true, `${orientation}: Play opens the tutorial`);
    await phone.tapThroughTutorial();
    check(true, `${orientation}: the tutorial ends in Level01`);
    // The first level shows what to do: a ghost finger swipes a piece until the player does.
    s = await phone.waitFor((st) => st.guide && st.guide.ghost, 30);
    check(s.guide.ghost, `${orientation}: a ghost finger shows the first swipe`);
    await phone.sleep(500);
    await shot('level01-ghost');

    // After the first slide: a screenshot, and the keyboard's undo and redo take it back and
    // forward again (keys through the page, as a phone with a keyboard or a desktop sends them).
    const undoAndRedoByKeys = async () => {
      await shot('level');
      const slides = (await phone.state()).help.slides;
      const chord = async (key) => {
        await phone.page.keyboard.down('Control');
        await phone.page.keyboard.press(key);
        await phone.page.keyboard.up('Control');
      };
      await chord('z');
      const undone = await phone.waitFor((st) => st.help.slides === slides - 1, 5);
      await chord('y');
      const redone = await phone.waitFor((st) => st.help.slides === slides, 5);
      check(undone && redone, `${orientation}: Ctrl+Z takes the slide back and Ctrl+Y makes it again`);
    };
    // Every swipe half a tile long: a thumb's flick slides the piece.
    const solution = path.join(repoRoot, 'content/solutions/Level01_4x4Easy.bonus.input');
    const slides = fs.readFileSync(solution, 'utf8').split('\n').filter((l) => /^swipe /.test(l)).length;
    await phone.playSolution(solution, undoAndRedoByKeys, {distance: 0.5});
    check(true, `${orientation}: swipes of half a tile slide the pieces`);
    s = await phone.waitFor((st) => st.goal && st.goal.won && st.screens && st.screens.length > 0, 20);
    check(s.goal.won, `${orientation}: Level01 is won with touch swipes`);
    check(s.screens.some((n) => /win|victory|complete/i.test(n)), `${orientation}: the win screen shows (${s.screens})`);
    check(s.prefs && Object.keys(s.prefs).some((k) => k.includes('Level01')), `${orientation}: the win is stored`);
    const buzzes = (await phone.vibrations()).map((p) => p.length);
    check(buzzes.filter((n) => n === 1).length >= slides && buzzes.includes(5),
          `${orientation}: the phone buzzes on each slide and on the win (${JSON.stringify(buzzes)})`);
    await phone.sleep(1500);
    await shot('win');

    // Progress survives a reload: the level selection shows Level01's coal and its bonus.
    let level01;
    ({state: s, level01} = await phone.reloadToLevelSelection());
    check(level01 && level01.coal, `${orientation}: after a reload Level01 shows its coal`);
    check(level01 && level01.taken > 0, `${orientation}: after a reload Level01 shows its bonus taken (${level01 && level01.taken})`);
    await phone.sleep(500);
    await shot('level-select');
    // Installed for offline play: with the network gone the page still opens on the menu.
    await phone.page.evaluate(() => navigator.serviceWorker.ready);
    await phone.page.setOfflineMode(true);
    await phone.reload();
    await phone.waitReady();
    check((await phone.state()).scene === 'MainMenu', `${orientation}: offline, the page opens from its cache`);
    await phone.page.setOfflineMode(false);
    const manifest = await phone.page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
    check(manifest.display === 'fullscreen' && manifest.icons.length >= 2, `${orientation}: the manifest makes it installable`);
    const errors = s.log.filter((line) => !/^audio/.test(line));
    check(errors.length === 0, `${orientation}: nothing in the error log (${errors.join(' | ')})`);
    check(phone.pageErrors.length === 0, `${orientation}: no page errors (${phone.pageErrors.join(' | ')})`);
  } catch (e) {
    check(false, `${orientation}: ${e.message}`);
    await shot('failure').catch(() => {});
  } finally {
    await phone.close();
  }
}

// A browser without IndexedDB (some private modes): the page says progress will not be kept,
// the error log has it, and the game opens all the same.
async function withoutStorage(server) {
  const phone = await openPhone(server.url, 390, 844, {go: false});
  try {
    await phone.page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', {get: () => undefined});
    });
    await phone.page.goto(server.url, {waitUntil: 'load'});
    await phone.waitReady();
    const s = await phone.state();
    const notice = await phone.page.evaluate(() => document.getElementById('notice').textContent);
    check(s.scene === 'MainMenu' && /storage/.test(notice) && s.log.some((l) => /storage/.test(l)),
          `no storage: the game opens and says progress will not be kept (${notice})`);
  } catch (e) {
    check(false, `no storage: ${e.message}`);
  } finally {
    await phone.close();
  }
}

// A page that cannot run says why on its loading screen: a browser without WebGL 2, and the
// game's data pack that does not arrive.
async function cannotStart(server) {
  const cases = [
    {what: 'no WebGL 2', want: /WebGL 2/, prepare: (page) => page.evaluateOnNewDocument(() => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function(kind, ...rest) {
        return kind === 'webgl2' ? null : get.call(this, kind, ...rest);
      };
    })},
    {what: 'the data pack fails to download', want: /could not be downloaded/, prepare: async (page) => {
      await page.setRequestInterception(true);
      page.on('request', (r) => (/emberpath\.data/.test(r.url()) ? r.abort() : r.continue()));
    }},
  ];
  for (const c of cases) {
    const phone = await openPhone(server.url, 390, 844, {go: false});
    try {
      await c.prepare(phone.page);
      await phone.page.goto(server.url, {waitUntil: 'load'});
      let status = '';
      for (let i = 0; i < 100 && !c.want.test(status); ++i) {
        await phone.sleep(150);
        status = await phone.page.evaluate(() => document.getElementById('status').textContent + ' ' +
                                                 document.getElementById('advice').textContent);
      }
      check(c.want.test(status) && /reload|browser/i.test(status),
            `cannot start, ${c.what}: the loading screen says so (${status.trim()})`);
    } catch (e) {
      check(false, `cannot start, ${c.what}: ${e.message}`);
    } finally {
      await phone.close();
    }
  }
}

// A room made by touch from the main menu, proven and shared; its link opened on a fresh profile
// plays the room, and one slide and the fire win it.
async function roomByTouch(server) {
  const maker = await openPhone(server.url, 390, 844);
  const shot = (phone, name) => phone.screenshot(path.join(out, `room-${name}.png`));
  let link = '';
  try {
    await maker.waitReady();
    await maker.tapButton('My rooms');
    await maker.waitScene('Rooms', 20);
    const tapNode = async (name) => {
      const p = await maker.locateSoon(name);
      await maker.tapAt(p.x, p.y);
      await maker.sleep(150);
    };
    await maker.waitFor((st) => st.rooms && st.rooms.page === 'list', 10);
    // A tap in the first frames of a screen may be taken as one carried over from the screen
    // before: tap again until the editor opens.
    for (let i = 0; i < 5; ++i) {
      await tapNode('New Room');
      const st = await maker.waitFor((x) => x.rooms && x.rooms.page === 'editor', 2).catch(() => null);
      if (st) break;
    }
    for (const name of ['Narrower', 'Shallower', 'Shallower', 'Shallower', 'Tool Piece',
                        'Cell 1 0', 'Cell 2 1', 'Cell 3 0']) {
      await tapNode(name);
    }
    let s = await maker.state();
    check(s.rooms.page === 'editor',
          `room: the editor opens from the main menu (${s.rooms.status})`);
    await shot(maker, 'editor');
    await tapNode('Prove');
    s = await maker.waitFor((st) => st.rooms.proof !== 'running' && st.rooms.proof !== 'none', 20);
    check(s.rooms.proof === 'proven' && s.rooms.par === 1, `room: proven by touch, par ${s.rooms.par} (${s.rooms.status})`);
    await shot(maker, 'proven');
    await tapNode('Save');
    await tapNode('Share');
    s = await maker.waitFor((st) => st.rooms.storedId > 0, 10);
    link = await maker.page.evaluate(() => Module.emberLastCopied || '');
    check(link.startsWith(server.url) && /#room=R1\./.test(link), `room: Share copies a link to the page (${link})`);
  } catch (e) {
    check(false, `room, making it: ${e.message}`);
    await shot(maker, 'failure').catch(() => {});
  } finally {
    await maker.close();
  }
  if (!link) return;

  const player = await openPhone(link, 390, 844);
  try {
    await player.waitReady();
    let s = await player.waitFor((st) => /^Room_/.test(st.scene), 20);
    check(true, `room: the link opens the room on a fresh profile (${s.scene})`);
    await player.sleep(1500);
    await shot(player, 'from-link');
    const script = path.join(os.tmpdir(), `emberpath-room-${process.pid}.input`);
    fs.writeFileSync(script, 'wait-input-ready\ntouch-swipe "Furniture/Stool 2" South\nwait 0.5\ntouch-tap-node "Start Object"\n');
    try {
      await player.playSolution(script);
    } finally {
      fs.rmSync(script, {force: true});
    }
    s = await player.waitFor((st) => st.goal && st.goal.won, 20);
    check(s.goal.won, 'room: won from its link with one slide');
    const errors = s.log.filter((line) => !/^audio/.test(line));
    check(errors.length === 0 && player.pageErrors.length === 0,
          `room: nothing in the error log (${errors.concat(player.pageErrors).join(' | ')})`);
    // A damaged link opened in the open page: the page says why, and the room stays.
    await player.page.evaluate(() => { location.hash = '#room=R1.damaged'; });
    let notice = '';
    for (let i = 0; i < 50 && !/room code/i.test(notice); ++i) {
      await player.sleep(200);
      notice = await player.page.evaluate(() => document.getElementById('notice').textContent);
    }
    s = await player.state();
    check(/room code/i.test(notice) && /^Room_/.test(s.scene),
          `room: a damaged link in the open page is refused with its reason (${notice})`);
  } catch (e) {
    check(false, `room, playing its link: ${e.message}`);
    await shot(player, 'link-failure').catch(() => {});
  } finally {
    await player.close();
  }
}

// The page's stored folder as IndexedDB holds it: file path to text.
async function storedFolder(phone) {
  return phone.page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/prefs');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const files = {};
      const cursor = open.result.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = (e) => {
        const c = e.target.result;
        if (!c) { resolve(files); return; }
        if (c.value.contents) files[c.key] = new TextDecoder().decode(c.value.contents);
        c.continue();
      };
    };
  }));
}

// Two tabs on one profile: an old tab in the background and a newer one opened from a shared
// link, which keeps its room and changes a setting. Then the old tab, on the copy of the folder
// it read when it opened, keeps a room of its own (under the same number, as it knows no other
// room) and changes a setting: nothing the newer tab kept is lost.
async function twoTabs(server) {
  // Two small rooms (the boards of the first levels), as share links carry them.
  const codes = ['R1.bJKJJJJJJIbAhgJIIRCQIrBIKC88okAAZ4U', 'R1.jJJJJJJJJJJIMAwyBIhQASIA0zU'];
  const older = await openPhone(server.url, 390, 844);
  // Frames first: a change is saved at the end of the frame after it.
  const idle = async (phone) => {
    await phone.frames();
    await phone.frames();
    await phone.page.waitForFunction('Module.emberStorage.state === 0', {timeout: 20000});
  };
  const toggle = async (phone, name) => {
    await phone.tapButton('Settings');
    await phone.waitFor((st) => (st.ui.toggles || []).some((t) => t.name === name), 10);
    const p = await phone.locateSoon(name);
    await phone.tapAt(p.x, p.y);
    await idle(phone);
  };
  try {
    await older.waitReady();
    const newer = await older.openTab(server.url + '#room=' + codes[0]);
    await newer.waitReady();
    await newer.waitFor((st) => /^Room_/.test(st.scene), 20);
    await idle(newer);
    await newer.page.goto(server.url, {waitUntil: 'load'});
    await newer.waitReady();
    await toggle(newer, 'Left Handed Toggle');
    await newer.close();
    // The old tab comes to the front again, still on its first read of the folder.
    await older.page.bringToFront();
    await older.page.evaluate((c) => { location.hash = '#room=' + c; }, codes[1]);
    await older.waitFor((st) => /^Room_/.test(st.scene), 20);
    await idle(older);
    await older.page.goto(server.url, {waitUntil: 'load'});
    await older.waitReady();
    await toggle(older, 'Music Toggle');
    const files = await storedFolder(older);
    const rooms = Object.keys(files).filter((p) => /\/rooms\/room-\d+\.scene$/.test(p));
    const both = codes.every((c) => rooms.some((p) => files[p].includes(c)));
    check(rooms.length === 2 && both, `two tabs: both tabs' rooms are kept (${rooms.join(', ')})`);
    const prefs = JSON.parse(files['/prefs/prefs.json'] || '{}');
    const ints = prefs.ints || {};
    check(ints.SettingsLeftHanded === 1 && ints.SettingsMusic === 0,
          `two tabs: each tab's setting is kept (${JSON.stringify(ints)})`);
  } catch (e) {
    check(false, `two tabs: ${e.message}`);
  } finally {
    await older.close();
  }
}

const server = await startServer(site);
try {
  await playThrough(server, 'portrait');
  await playThrough(server, 'landscape');
  await withoutStorage(server);
  await cannotStart(server);
  await roomByTouch(server);
  await twoTabs(server);
} finally {
  server.stop();
}
finish('browser');
