// The browser build in WebKit and in Firefox, as a phone's browser runs it: the page loads and
// the main menu gets ready, Play leads through the tutorial to Level01, Level01 is won with
// swipes (touch in WebKit; the mouse in Firefox, whose driver gives no touch here), and after a reload the level selection still shows the win. Screenshots go to
// build/web/screenshots/<engine>-*.png for a person to look at.
//   node tests/web/engines_test.mjs [--site build/web/site] [--out build/web/screenshots] [--engine webkit|firefox]
import path from 'node:path';
import {startServer, repoRoot} from './phone.mjs';
import {check, finish, option, out, site} from './test_run.mjs';
import {enginesAvailable, ensureDisplay, openFirefox, openWebKit} from './engines.mjs';

const only = option('--engine', null);

async function playThrough(server, name, open) {
  const started = Date.now();
  const phone = await open(server.url, 390, 844);
  const shot = (what) => phone.screenshot(path.join(out, `${name}-${what}.png`));
  try {
    await phone.waitReady();
    let s = await phone.state();
    check(s.scene === 'MainMenu', `${name}: the page opens on the main menu (${Date.now() - started} ms)`);
    await shot('main-menu');
    await phone.tapButton('Play');
    await phone.waitScene('Tutorial', 20);
    check(true, `${name}: a tap on Play opens the tutorial`);
    const before = await phone.run('return Module.emberAudioBlocks');
    await phone.sleep(600);
    const [state, audioPath, blocks] = await phone.run(
        'return [Module.emberAudio.state, Module.emberAudioPath, Module.emberAudioBlocks]');
    // Firefox on this machine finds no sound device: its context stays suspended, and the game
    // must go on silently all the same.
    const sounding = state === 'running' && blocks > before;
    check(audioPath === 'worklet' && (sounding || name === 'firefox'),
          `${name}: sound goes through an AudioWorklet after the first tap (${audioPath}, ${state})`);
    await phone.tapThroughTutorial();
    check(true, `${name}: the tutorial ends in Level01`);
    await phone.playSolution(path.join(repoRoot, 'content/solutions/Level01_4x4Easy.input'),
                             () => shot('level'));
    s = await phone.waitFor((st) => st.goal && st.goal.won && st.screens && st.screens.length > 0, 30);
    check(s.goal.won, `${name}: Level01 is won with ${phone.input} swipes`);
    await phone.sleep(1200);
    await shot('win');

    let level01;
    ({state: s, level01} = await phone.reloadToLevelSelection());
    check(level01 && level01.coal, `${name}: after a reload the level selection shows Level01 won`);
    await shot('level-select');
    const errors = s.log.filter((line) => !/^audio/.test(line));
    check(errors.length === 0 && phone.pageErrors.length === 0,
          `${name}: nothing in the error log (${errors.concat(phone.pageErrors).join(' | ')})`);
  } catch (e) {
    check(false, `${name}: ${e.message}`);
    await shot('failure').catch(() => {});
  } finally {
    await phone.close();
  }
}

const missing = enginesAvailable();
if (missing.length) {
  console.log(`FAILED engines missing: ${missing.join(', ')} (scripts/install-deps)`);
  process.exit(1);
}
const stopDisplay = await ensureDisplay();
const server = await startServer(site);
try {
  for (const [name, open] of [['webkit', openWebKit], ['firefox', openFirefox]])
    if (!only || only === name) await playThrough(server, name, open);
} finally {
  server.stop();
  stopDisplay();
}
finish('engines');
