// The browser build as a phone app: installable (a complete manifest with icons the game painted),
// offline after one visit (a service worker with one cache per build, at a sub-path of the server),
// at home on any screen (phones, a tablet, a phone held sideways, a desktop browser), keeping every
// swipe to itself, and pausing and saving while it is hidden.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { cpSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { decodePng } from "./png.mjs";
import { Finger, PHONE, firstFrame, launchChromium, playLevel, probe, serveSite, setHidden, countSaves, shots, site, sleep, waitFor } from "./game.mjs";

const DOWNLOAD_LIMIT = 4 * 1024 * 1024;  // bytes, compressed
const MIN_TEXT_PX = 12;                  // page pixels
const BACKGROUND = [0x20, 0x24, 0x2c];   // the page behind the game: bars would show it
const SCREENS = [
    { name: "phone-390x844", viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, touch: true, fills: true },
    { name: "phone-360x780", viewport: { width: 360, height: 780 }, deviceScaleFactor: 3, touch: true, fills: true },
    { name: "tablet-820x1180", viewport: { width: 820, height: 1180 }, deviceScaleFactor: 2, touch: true, fills: true },
    { name: "phone-sideways-844x390", viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, touch: true, turn: true },
    { name: "desktop-1280x800", viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1, touch: false, column: true },
];

const phoneContext = (browser, options = {}) => browser.newContext({ ...PHONE, ...options });

async function worker(page) {
    return page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        const names = await caches.keys();
        const files = await Promise.all(names.map(async (name) => (await (await caches.open(name)).keys()).length));
        return { scope: registration?.scope, state: registration?.active?.state ?? "none", caches: names, files,
                 controlled: !!navigator.serviceWorker.controller };
    });
}

// Until the worker has the whole build in its cache (every file of the site folder but itself, and
// the folder's own address) and controls the page.
async function cachedWhole(page, root = site) {
    const expected = readdirSync(root).filter((file) => file !== "sw.js").length + 1;
    for (let tries = 0; tries < 100; ++tries) {
        const state = await worker(page);
        if (state.state === "activated" && state.controlled && state.files.length === 1 && state.files[0] === expected) return state;
        await sleep(100);
    }
    assert.fail(`the service worker never held the whole build: ${JSON.stringify(await worker(page))}`);
}

function pixel(shot, x, y) {
    const i = (y * shot.width + x) * shot.channels;
    return [shot.pixels[i], shot.pixels[i + 1], shot.pixels[i + 2]];
}

// A column of the screenshot that is the page's background from top to bottom: a dark bar.
function isBar(shot, x) {
    for (let y = 0; y < shot.height; y += 4) {
        if (pixel(shot, x, y).some((value, c) => Math.abs(value - BACKGROUND[c]) > 6)) return false;
    }
    return true;
}

describe("the browser build as a phone app", () => {
    let server;
    let browser;

    before(async () => {
        server = await serveSite();
        browser = await launchChromium();
    });

    after(async () => {
        await browser?.close();
        server?.close();
    });

    test("is installable: a complete manifest, icons at their declared sizes, and tags for phones that read no manifest; the download stays small", async () => {
        const context = await phoneContext(browser);
        const page = await context.newPage();
        await page.goto(server.base);
        await firstFrame(page);
        const manifestUrl = await page.evaluate(() => document.querySelector("link[rel=manifest]").href);
        const response = await fetch(manifestUrl);
        assert.equal(response.status, 200);
        assert.match(response.headers.get("content-type"), /manifest\+json/);
        const manifest = await response.json();
        assert.equal(manifest.name, "Packline");
        assert.equal(manifest.short_name, "Packline");
        assert.equal(manifest.display, "fullscreen");
        assert.deepEqual(manifest.display_override, ["fullscreen", "standalone"], "full screen, else standalone");
        assert.equal(manifest.orientation, "portrait");
        for (const colour of ["theme_color", "background_color"]) assert.match(manifest[colour], /^#[0-9a-f]{6}$/, colour);
        assert.equal(new URL(manifest.start_url, manifestUrl).href, server.base, "the app starts at the site's own folder");

        const session = await context.newCDPSession(page);
        const parsed = await session.send("Page.getAppManifest");
        assert.deepEqual(parsed.errors, [], "Chromium reads the manifest without a complaint");

        const icons = manifest.icons.map((icon) => ({ ...icon, purpose: icon.purpose ?? "any" }));
        const sizes = (purpose) => icons.filter((icon) => icon.purpose.split(" ").includes(purpose)).map((icon) => icon.sizes);
        assert.ok(sizes("any").includes("192x192") && sizes("any").includes("512x512"), JSON.stringify(icons));
        assert.ok(sizes("maskable").length >= 1, "and a maskable icon");
        const appleIcon = await page.evaluate(() => document.querySelector("link[rel=apple-touch-icon]").href);
        for (const icon of [...icons, { src: appleIcon, sizes: "180x180", purpose: "maskable" }]) {
            const file = await fetch(new URL(icon.src, manifestUrl));
            assert.equal(file.status, 200, icon.src);
            const png = decodePng(Buffer.from(await file.arrayBuffer()));
            assert.equal(`${png.width}x${png.height}`, icon.sizes, `${icon.src} is as large as declared`);
            // A maskable icon (and the one a phone rounds itself) is coloured to its corners.
            const corner = png.channels === 4 ? png.pixels[3] : 255;
            assert.equal(corner, icon.purpose === "maskable" ? 255 : 0, `${icon.src}: its corner`);
        }
        const meta = await page.evaluate(() => Object.fromEntries([...document.querySelectorAll("meta[name]")].map((m) => [m.name, m.content])));
        assert.equal(meta["apple-mobile-web-app-capable"], "yes");
        assert.equal(meta["mobile-web-app-capable"], "yes");
        assert.ok(meta["apple-mobile-web-app-status-bar-style"], "a status bar style");
        assert.equal(meta["theme-color"], manifest.theme_color);

        let compressed = 0;
        for (const file of readdirSync(site)) compressed += gzipSync(readFileSync(join(site, file)), { level: 9 }).length;
        console.log(`the site: ${(compressed / 1048576).toFixed(2)} MB compressed with gzip -9`);
        assert.ok(compressed < DOWNLOAD_LIMIT, `the download is ${compressed} bytes compressed`);
        await context.close();
    });

    test("a service worker keeps the site from its sub-path: with the network off, a reload starts the game and level 1 plays to the win", async () => {
        const context = await phoneContext(browser);
        const page = await context.newPage();
        const errors = [];
        page.on("pageerror", (error) => errors.push(error.message));
        await page.goto(server.base);
        await firstFrame(page);
        const state = await cachedWhole(page);
        assert.equal(state.scope, server.base, "the worker's scope is the site's folder, not the server's root");
        assert.equal(state.caches.length, 1);
        assert.match(state.caches[0], /^packline-[0-9a-f]{16}$/, "the cache is named after the build");

        await context.setOffline(true);
        const before = server.requests;
        await page.reload();
        await firstFrame(page);
        console.log(`offline: first frame ${Math.round(await page.evaluate(() => Module.packlineFirstFrameAt))} ms after navigation`);
        assert.equal(server.requests, before, "nothing reached the server");
        assert.equal((await probe(page)).level, "Level 1");
        await playLevel(page, await Finger.on(context, page));
        assert.deepEqual(errors, []);
        await context.close();
    });

    test("a new build replaces the old cache once it holds the whole build: the page playing keeps its build, the next start is the new one", async () => {
        const next = mkdtempSync(join(tmpdir(), "packline-next-build-"));
        try {
            cpSync(site, next, { recursive: true });
            // A new build: another version in its worker and its page, as scripts/web stamps them.
            const NEXT = "0123456789abcdef";
            const FIRST = /const BUILD = "([0-9a-f]{16})"/.exec(readFileSync(join(site, "sw.js"), "utf8"))[1];
            for (const file of ["sw.js", "index.html"]) {
                const text = readFileSync(join(next, file), "utf8");
                assert.ok(text.includes(`"${FIRST}"`), `${file} carries the build's version`);
                writeFileSync(join(next, file), text.replaceAll(`"${FIRST}"`, `"${NEXT}"`));
            }
            const buildOf = (tab) => tab.evaluate(() => document.querySelector("meta[name=packline-build]").content);

            const context = await phoneContext(browser);
            const tab = await context.newPage();
            await tab.goto(server.base);
            await firstFrame(tab);
            const first = (await cachedWhole(tab)).caches;
            assert.equal(await buildOf(tab), FIRST);
            assert.deepEqual(first, [`packline-${FIRST}`], "the cache is the page's build");
            server.root = next;

            // The app started again finds the new build (the browser looks for one when the page
            // opens, in its own time; here the test asks it to look at once). Its worker takes over
            // with its whole build and deletes the old cache; the page, whose game had loaded, plays on.
            await tab.reload();
            await firstFrame(tab);
            await tab.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
            for (let tries = 0; (await caches(tab)).join() !== `packline-${NEXT}`; ++tries) {
                assert.ok(tries < 200, `the new build's cache replaces the old one: ${await caches(tab)}`);
                await sleep(100);
            }
            assert.equal(await buildOf(tab), FIRST);
            const time = (await probe(tab)).time;
            await sleep(300);
            assert.ok((await probe(tab)).time > time, "the old build's game plays on");

            // The next start is of the new build, whole.
            await tab.reload();
            await firstFrame(tab);
            assert.equal(await buildOf(tab), NEXT);
            assert.deepEqual(await caches(tab), [`packline-${NEXT}`]);
            await cachedWhole(tab, next);
            assert.equal((await probe(tab)).level, "Level 1");
            await context.close();
        } finally {
            server.root = site;
            rmSync(next, { recursive: true, force: true });
        }
    });

    test("fills a phone's and a tablet's screen with text of at least 12 page pixels, asks to turn a phone held sideways, and keeps the column on a desktop", async () => {
        const folder = join(shots, "screens");
        mkdirSync(folder, { recursive: true });
        for (const screen of SCREENS) {
            const context = await browser.newContext({ viewport: screen.viewport, deviceScaleFactor: screen.deviceScaleFactor,
                                                       isMobile: screen.touch, hasTouch: screen.touch });
            const page = await context.newPage();
            await page.goto(server.base);
            const file = join(folder, `${screen.name}.png`);
            const { width, height } = screen.viewport;
            if (screen.turn) {
                await page.waitForSelector("#turn", { state: "visible", timeout: 15000 });
                await page.waitForFunction(() => window.Module && Module.packlinePaused === true, null, { timeout: 15000 });
                await page.screenshot({ path: file });
                console.log(`${screen.name}: ${file}`);
                assert.equal(await page.textContent("#turn div"), "Turn your phone upright");
                assert.ok(await page.isVisible("#turn svg"), "with its picture");
                const px = await page.evaluate(() => parseFloat(getComputedStyle(document.querySelector("#turn div")).fontSize));
                assert.ok(px >= MIN_TEXT_PX, `${screen.name}: the message is ${px} px`);
                // Turned upright, the game starts.
                await page.setViewportSize({ width: height, height: width });
                await firstFrame(page);
                assert.equal(await page.isVisible("#turn"), false);
                await context.close();
                continue;
            }
            await firstFrame(page);
            assert.equal(await page.isVisible("#turn"), false, `${screen.name}: no turn message`);
            const canvas = await page.locator("#canvas").boundingBox();
            if (screen.column) {
                assert.deepEqual([canvas.width, canvas.height], [Math.round(height * 9 / 16), height], `${screen.name}: a portrait column`);
                await page.screenshot({ path: file });
                console.log(`${screen.name}: ${file}`);
                await context.close();
                continue;
            }
            assert.deepEqual(canvas, { x: 0, y: 0, width, height }, `${screen.name}: the canvas covers the viewport`);
            const state = await waitFor(page, `${screen.name}: the panel opens`, (s) => s.choosing);
            await sleep(400);  // the undo button grows in
            await page.screenshot({ path: file });
            console.log(`${screen.name}: ${file}`);
            const shot = decodePng(readFileSync(file));
            assert.ok(!isBar(shot, 0) && !isBar(shot, shot.width - 1), `${screen.name}: no dark bar at the sides`);
            const smallest = (await probe(page)).smallestLabel;
            console.log(`${screen.name}: smallest label "${smallest.text}", ${smallest.px.toFixed(1)} px`);
            assert.ok(smallest.px >= MIN_TEXT_PX, `${screen.name}: "${smallest.text}" is drawn ${smallest.px.toFixed(1)} px high`);
            assert.ok(state.picks.length > 0);
            await context.close();
        }
    });

    test("a swipe from an edge of the screen stays in the game: no scroll, zoom, pull to reload or navigation", async () => {
        const context = await phoneContext(browser);
        const page = await context.newPage();
        await page.goto(server.base);
        await firstFrame(page);
        for (const element of ["html", "body", "#canvas"]) {
            const style = await page.evaluate((selector) => {
                const computed = getComputedStyle(document.querySelector(selector));
                return [computed.touchAction, computed.overscrollBehaviorX, computed.overscrollBehaviorY];
            }, element);
            // Overscrolling is a scrolling box's: the page's own boxes.
            const expected = element === "#canvas" ? ["none", style[1], style[2]] : ["none", "none", "none"];
            assert.deepEqual(style, expected, element);
        }
        await page.evaluate(() => { window.packlineStayed = true; });
        const where = async () => page.evaluate(() => [location.href, history.length, window.packlineStayed, scrollX, scrollY]);
        const before = await where();
        const finger = await Finger.on(context, page);
        const { width, height } = PHONE.viewport;
        const swipes = [
            [[0, height / 2], [width * 0.8, height / 2]],          // from the left edge: back
            [[width - 1, height / 2], [width * 0.2, height / 2]],  // from the right edge: forward
            [[width / 2, 0], [width / 2, height * 0.7]],           // from the top: pull to reload
            [[width / 2, height - 1], [width / 2, height * 0.2]],  // from the bottom
        ];
        for (const [from, to] of swipes) {
            await finger.drag(from, to, 12);
            await sleep(300);
            assert.deepEqual(await where(), before, `a swipe from ${from} to ${to}`);
        }
        assert.ok((await probe(page)).level, "the game is still there");
        await context.close();
    });

    test("hidden, the game stops its time and its sound and saves; shown again, it goes on without a jump", async () => {
        const context = await phoneContext(browser);
        const page = await context.newPage();
        await page.goto(server.base);
        await firstFrame(page);
        const finger = await Finger.on(context, page);
        await finger.tap([PHONE.viewport.width / 2, PHONE.viewport.height * 0.45]);  // the table: starts the sound
        await page.waitForFunction(() => Module.packlineAudioStates().length > 0 && Module.packlineAudioStates().every((s) => s === "running"), null, { timeout: 5000 });
        await countSaves(page);

        await setHidden(page, true);
        const hiddenAt = (await probe(page)).time;
        await sleep(1500);
        assert.equal((await probe(page)).time, hiddenAt, "no game time passes while hidden");
        await page.waitForFunction(() => Module.packlineAudioStates().every((s) => s === "suspended"), null, { timeout: 3000 });
        assert.ok(await page.evaluate(() => window.packlineSaves) >= 1, "the progress was written to the browser's storage");

        const shownAt = Date.now();
        await setHidden(page, false);
        await sleep(500);
        const after = (await probe(page)).time;
        const wall = (Date.now() - shownAt) / 1000;
        assert.ok(after > hiddenAt, "the game goes on");
        assert.ok(after - hiddenAt <= wall + 0.05, `no jump: ${(after - hiddenAt).toFixed(3)} s of game time in ${wall.toFixed(3)} s`);
        await page.waitForFunction(() => Module.packlineAudioStates().every((s) => s === "running"), null, { timeout: 3000 });

        const saves = await page.evaluate(() => window.packlineSaves);
        await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent("pagehide", { persisted: false })));
        assert.equal(await page.evaluate(() => window.packlineSaves), saves + 1, "put away, it saves");
        await context.close();
    });
});

async function caches(page) {
    return page.evaluate(() => caches.keys());
}
