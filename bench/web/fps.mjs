// Frame rate of the turning scene in the browser while the chisel cuts, at a phone's size, for
// each quality given as a page address query (compare variants measured in one run, as ratios).
// Each variant: a fresh page at ?scene=Cutting, the lathe started, the chisel dragged into the
// wood and held there moving slowly; the game's --fps lines while it cuts are the figures.
// Usage (from build/web-test, where the browser test's npm modules are):
//   node fps.mjs SITE_DIR [--size 915x412] [--ratio 2.625] [--seconds 6] QUERY...
// A QUERY of "" is the browser's own choice; e.g. "" "scale=0.8" "ratio=1".
import { openPhone, fail } from './phone.mjs';

const args = process.argv.slice(2);
const site = args.shift();
let size = '915x412', ratio = '2.625', seconds = 6;
const queries = [];
while (args.length) {
  const a = args.shift();
  if (a === '--size') size = args.shift();
  else if (a === '--ratio') ratio = args.shift();
  else if (a === '--seconds') seconds = Number(args.shift());
  else queries.push(a);
}
if (!site || !queries.length) {
  console.error('usage: node fps.mjs SITE_DIR [--size WxH] [--ratio R] [--seconds S] QUERY...');
  process.exit(2);
}
const [width, height] = size.split('x').map(Number);
const median = (v) => {
  const s = [...v].sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)] : NaN;
};

let status = 0;
for (const q of queries) {
  const phone = await openPhone(site, { width, height, ratio, query: ['scene=Cutting', q].filter(Boolean).join('&') });
  const { page, url, log, waitForLog, call, controlRect, toPage, fraction, touch, tapAt } = phone;
  try {
    await page.goto(url);
    const quality = await waitForLog(/^window: /);
    let lathe = null;
    for (const until = Date.now() + 20000; !(lathe = await controlRect('StartStopLathe'));) {
      if (Date.now() > until) fail('no StartStopLathe within 20 s');
      await page.waitForTimeout(100);
    }
    await page.waitForTimeout(1000);
    // Tapped again while the scene is still fading in and takes no touches.
    for (let i = 0; i < 3 && (await call('quernhollow_control_text', 'string', ['StartStopLathe'])) !== 'STOP'; ++i) {
      await tapAt(await toPage(lathe[0] + lathe[2] / 2, lathe[1] + lathe[3] / 2));
      await page.waitForTimeout(1000);
    }
    const into = [[0.5, 0.1], [0.52, 0.14], [0.55, 0.2], [0.57, 0.3], [0.58, 0.4]];
    await touch('touchStart', await fraction(...into[0]));
    for (const p of into.slice(1)) {
      await page.waitForTimeout(100);
      await touch('touchMove', await fraction(...p));
    }
    // Held in the wood, sweeping a little along the piece so that it keeps cutting.
    const from = log.length, until = Date.now() + seconds * 1000;
    for (let i = 0; Date.now() < until; ++i) {
      await page.waitForTimeout(150);
      await touch('touchMove', await fraction(0.58 + 0.04 * Math.sin(i / 6), 0.4 + 0.01 * i / 40));
    }
    await touch('touchEnd', null);
    // The first line may hold frames from before the chisel went in.
    const lines = log.slice(from).filter((l) => /^fps [0-9.]+ /.test(l)).slice(1);
    if (!lines.length) fail('no --fps line while cutting');
    const fps = lines.map((l) => Number(/^fps ([0-9.]+)/.exec(l)[1]));
    const ms = lines.map((l) => Number(/frame median ([0-9.]+) ms/.exec(l)?.[1]));
    const uploads = lines.some((l) => !/uploads 0 KB/.test(l));
    const canvas = await page.evaluate(() => `${document.getElementById('canvas').width}x${document.getElementById('canvas').height}`);
    console.log(`${q || '(browser\'s choice)'}: canvas ${canvas}, fps median ${median(fps).toFixed(1)} ` +
                `(${Math.min(...fps).toFixed(1)}..${Math.max(...fps).toFixed(1)}), frame median ${median(ms).toFixed(1)} ms` +
                `${uploads ? '' : ', NOT CUTTING'}; ${(/((no|\d+x) multisampling.*)$/.exec(quality) || [quality])[0]}`);
  } catch (e) {
    console.error(`${q}: FAILED: ${e.message}`);
    status = 1;
  } finally {
    await phone.close();
  }
}
process.exit(status);
