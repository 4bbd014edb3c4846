// The browser build's frame time as a phone would see it: Debian's headless Chromium with software
// WebGL (SwiftShader), 390 x 844 CSS pixels at a density of 3, vsync and the frame-rate limit off,
// so that the interval between animation frames is the frame's whole cost. In the choosing phase of
// level 1, then in its packing phase (the picks on the table, the box waiting) and then while a
// product is dragged round over the table (the whole 3D picture changing every frame), 300 intervals
// each; for the renderer's own policy and for the 3D picture pinned at the full resolution (as it
// was drawn before the policy). Prints one JSON object; scripts/bench makes its table rows of it.
//   node bench/web/BrowserFrames.mjs   (the site built by scripts/web; see tests/web/game.mjs)
import { Finger, PHONE, firstFrame, launchChromium, probe, renderScale, serveSite, sleep, waitFor } from "../../tests/web/game.mjs";

const SAMPLES = 300;
// Seconds the policy gets to settle before a phase is sampled (it steps at most once a second).
const SETTLE_SECONDS = 6;

// The next `count` intervals between animation frames, milliseconds.
function sampleFrames(page, count) {
    return page.evaluate((count) => new Promise((done) => {
        const intervals = [];
        let last = null;
        const frame = (now) => {
            if (last !== null) intervals.push(now - last);
            last = now;
            if (intervals.length < count) requestAnimationFrame(frame);
            else done(intervals);
        };
        requestAnimationFrame(frame);
    }), count);
}

function summary(intervals) {
    const sorted = [...intervals].sort((a, b) => a - b);
    const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
    return { median: at(0.5), p95: at(0.95), max: sorted[sorted.length - 1] };
}


async function measure(browser, base, query) {
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    await page.goto(base + query);
    await firstFrame(page);
    const result = {};
    let state = await waitFor(page, "the production panel opens", (s) => s.choosing && s.picks, 30);
    await sleep(SETTLE_SECONDS * 1000);
    result.choosing = { ...summary(await sampleFrames(page, SAMPLES)), ...(await renderScale(page)) };

    // The picks, then the box: the packing phase, products waiting on the table.
    const finger = await Finger.on(context, page);
    for (let pick = 0; pick < state.picks.length; ++pick) {
        state = await probe(page);
        if (!state.picks[pick].groupShown) {
            await finger.tap(state.picks[pick].tab);
            state = await waitFor(page, "the group of pick " + pick + " opens", (s) => s.picks[pick].groupShown, 10);
            await sleep(350);
        }
        await finger.tap(state.picks[pick].chooser);
        await sleep(300);
    }
    await waitFor(page, "the box comes", (s) => s.table.boxReady, 30);
    await sleep(SETTLE_SECONDS * 1000);
    result.packing = { ...summary(await sampleFrames(page, SAMPLES)), ...(await renderScale(page)) };

    // A drag: the finger holds the first product and circles over the table with it, a move a frame.
    const held = (await probe(page)).table.loose[0];
    await finger.touch("touchStart", held);
    let dragging = true;
    const circling = (async () => {
        for (let turn = 0; dragging; turn += 0.06) {
            await finger.touch("touchMove", [held[0] + 50 * Math.sin(turn), held[1] - 50 + 50 * Math.cos(turn)]);
            await sleep(16);
        }
    })();
    await sleep(SETTLE_SECONDS * 1000);
    result.dragging = { ...summary(await sampleFrames(page, SAMPLES)), ...(await renderScale(page)) };
    dragging = false;
    await circling;
    await finger.touch("touchEnd");
    await context.close();
    return result;
}

const server = await serveSite();
const browser = await launchChromium(["--disable-gpu-vsync", "--disable-frame-rate-limit"]);
try {
    const results = {
        viewport: PHONE.viewport,
        density: PHONE.deviceScaleFactor,
        policy: await measure(browser, server.base, ""),
        full: await measure(browser, server.base, "?render-scale=1"),
    };
    console.log(JSON.stringify(results));
} finally {
    await browser.close();
    server.close();
}
