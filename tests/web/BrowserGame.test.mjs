// The browser build in Debian's Chromium, as a phone: touch input only, a portrait screen of a
// common phone size at a high pixel density. It loads and draws, the first level is played to the
// win panel with touches alone, and the progress outlives a reload and a closed tab. Only one tab
// plays: a second one waits with a message until it is asked to play, and takes over the progress.
//
//   PACKLINE_WEB_SITE  the built site (default: build/web/site, made by scripts/web)
//   CHROMIUM           the browser to drive (default: chromium on PATH)
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { createReadStream, existsSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { delimiter, dirname, extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { colourCount, decodePng } from "./png.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.env.PACKLINE_WEB_SITE ?? join(here, "..", "..", "build", "web", "site"));
const OTHER_TAB_SHOT = join(dirname(site), "another-tab.png");  // looked at by hand: the message at phone size
const OTHER_TAB = "Packline is open in another tab";
const SLOW_COPY_MS = 2000;  // longer than a tab takes to load the game and read the progress
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };

function findChromium() {
    if (process.env.CHROMIUM) return process.env.CHROMIUM;
    for (const folder of (process.env.PATH ?? "").split(delimiter)) {
        const candidate = join(folder, "chromium");
        if (folder && existsSync(candidate)) return candidate;
    }
    throw new Error("chromium is not on PATH (scripts/setup web installs it); or set CHROMIUM");
}

// Serves the site's files, and nothing outside it, on a free loopback port.
function serveSite() {
    const server = createServer((request, response) => {
        const path = normalize(join(site, decodeURIComponent(new URL(request.url, "http://x").pathname)));
        const file = path === site || path === site + sep ? join(site, "index.html") : path;
        if (!file.startsWith(site + sep) || !existsSync(file) || !statSync(file).isFile()) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { "Content-Type": TYPES[extname(file)] ?? "application/octet-stream" });
        createReadStream(file).pipe(response);
    });
    return new Promise((done) => server.listen(0, "127.0.0.1", () => done(server)));
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function probe(page) {
    return JSON.parse(await page.evaluate(() => Module.ccall("packline_probe", "string", [], [])));
}

// Polls the game until `check(state)` holds; fails saying `what` after `seconds`.
async function waitFor(page, what, check, seconds = 15) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
        const state = await probe(page);
        if (check(state)) return state;
        if (Date.now() > end) assert.fail(`${what}: not after ${seconds} s; the game shows ${JSON.stringify(state)}`);
        await sleep(50);
    }
}

async function firstFrame(page) {
    await page.waitForFunction(() => window.Module && Module.packlineFirstFrameAt, null, { timeout: 30000 });
}

// The money label counts up to a new balance: its text once it has stopped moving.
async function settledMoney(page) {
    let last = (await probe(page)).money;
    for (let tries = 0; tries < 40; ++tries) {
        await sleep(250);
        const now = (await probe(page)).money;
        if (now === last) return now;
        last = now;
    }
    assert.fail(`the money label never settles (last ${last})`);
}

// What a tab shows while another tab plays, and that it has not loaded the game.
async function assertWaitsForOtherTab(page, what) {
    await page.waitForFunction((text) => document.getElementById("status").textContent === text, OTHER_TAB, { timeout: 10000 });
    assert.equal(await page.isVisible("#overlay"), true, `${what}: the message covers the page`);
    assert.equal(await page.isVisible("#play-here"), true, `${what}: with its button`);
    assert.equal(await page.textContent("#play-here"), "Play here");
    assert.equal(await page.isVisible("#spinner"), false, `${what}: no loading indicator`);
}

// A finger on the screen, through the browser's own touch events.
class Finger {
    constructor(session) {
        this.session = session;
    }
    async touch(type, point) {
        const touchPoints = point ? [{ x: point[0], y: point[1], id: 1 }] : [];
        await this.session.send("Input.dispatchTouchEvent", { type, touchPoints });
    }
    async tap(point) {
        await this.touch("touchStart", point);
        await sleep(60);
        await this.touch("touchEnd");
    }
    // Puts the finger down at `from`, slides it to `to` over `steps` moves a frame apart, holds it
    // there until `arrived()` (or for at most three seconds) and lifts it.
    async drag(from, to, steps, arrived = async () => true) {
        await this.touch("touchStart", from);
        for (let step = 1; step <= steps; ++step) {
            const t = step / steps;
            await sleep(16);
            await this.touch("touchMove", [from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]);
        }
        const end = Date.now() + 3000;
        while (!(await arrived()) && Date.now() < end) await sleep(50);
        await this.touch("touchEnd");
    }
}

// The first level, by touch: picks from the panel, each product into the box, the tape, the money.
async function playLevel(page, finger) {
    let state = await waitFor(page, "the production panel opens", (s) => s.choosing && s.picks);
    for (let pick = 0; pick < state.picks.length; ++pick) {
        state = await probe(page);
        if (!state.picks[pick].groupShown) {
            await finger.tap(state.picks[pick].tab);
            state = await waitFor(page, "the group of pick " + pick + " opens", (s) => s.picks[pick].groupShown, 3);
            await sleep(350);  // a person looks at the opened group before picking
        }
        await finger.tap(state.picks[pick].chooser);
        await sleep(150);
    }
    await waitFor(page, "the box comes", (s) => s.table.boxReady, 10);
    await sleep(500);
    for (let attempt = 0; attempt < 6; ++attempt) {
        state = await probe(page);
        if (state.table.loose.length === 0 || state.table.canTape) break;
        for (const product of state.table.loose) {
            const drop = (await probe(page)).table.drop;
            // The held product trails the finger; it is let go once it hangs over the drop place.
            const over = async () => (await probe(page)).table.loose.some((p) => Math.hypot(p[0] - drop[0], p[1] - drop[1]) < 20);
            await finger.drag(product, drop, 25, over);
            await sleep(800);
        }
    }
    await waitFor(page, "the box closes for the tape", (s) => s.table.canTape, 6);
    const width = PHONE.viewport.width;
    const height = PHONE.viewport.height;
    for (let attempt = 0; attempt < 3 && (await probe(page)).table.canTape; ++attempt) {
        await finger.drag([width * 0.15, height * 0.5], [width * 0.95, height * 0.5], 40);
        await sleep(300);
    }
    state = await waitFor(page, "money drops after the seal", (s) => !s.table.canTape && s.table.monies.length > 0, 8);
    await sleep(500);
    await finger.tap((await probe(page)).table.monies[0]);
    return waitFor(page, "the win panel opens", (s) => s.won && s.next, 8);
}

describe("the browser build on a phone", () => {
    let server;
    let browser;
    let origin;

    before(async () => {
        assert.ok(existsSync(join(site, "index.html")), `no browser build in ${site} (run scripts/web)`);
        server = await serveSite();
        origin = `http://127.0.0.1:${server.address().port}`;
        browser = await chromium.launch({
            executablePath: findChromium(),
            // Software WebGL (no GPU here), and none of the browser's own network traffic.
            args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
                   "--disable-component-update", "--disable-sync", "--no-first-run"],
        });
    });

    after(async () => {
        await browser?.close();
        server?.close();
    });

    test("loads, draws a frame that is not blank, and plays level 1 to the win by touch; a reload and a closed tab keep the progress", async () => {
        const context = await browser.newContext(PHONE);
        let page = await context.newPage();
        const errors = [];
        page.on("pageerror", (error) => errors.push(error.message));

        await page.goto(origin + "/");
        assert.equal(await page.title(), "Packline");
        await firstFrame(page);
        console.log(`first frame ${Math.round(await page.evaluate(() => Module.packlineFirstFrameAt))} ms after navigation`);
        assert.equal(await page.isVisible("#overlay"), false, "the loading indicator is gone");
        await sleep(1000);
        const shot = decodePng(await page.screenshot());
        assert.equal(shot.width, PHONE.viewport.width * PHONE.deviceScaleFactor, "the canvas fills the screen's width");
        assert.ok(colourCount(shot) > 50, `a drawn frame has many colours, this one ${colourCount(shot)}`);
        let state = await probe(page);
        assert.equal(state.level, "Level 1");
        assert.ok(Math.abs(state.scale - 1 / PHONE.deviceScaleFactor) < 1e-6, "the canvas draws at the screen's pixel density");

        const finger = new Finger(await context.newCDPSession(page));
        state = await playLevel(page, finger);
        // The page may only start its sound from a touch: level 1's touches have started it.
        const audio = await page.evaluate(() => Module.packlineAudioStates());
        assert.ok(audio.length >= 1, "the page made an audio context");
        assert.deepEqual(audio.filter((state) => state !== "running"), [], `every audio context runs: ${JSON.stringify(audio)}`);
        await finger.tap(state.next);
        state = await waitFor(page, "level 2 starts", (s) => s.level === "Level 2", 8);
        await sleep(1000);  // the money label counts up to the new balance
        const money = (await probe(page)).money;
        assert.notEqual(money, "$0.0", "level 1 paid");
        await page.waitForFunction(() => !Module.packlineStorage.copying, null, { timeout: 5000 });

        await page.reload();
        await firstFrame(page);
        state = await probe(page);
        assert.equal(state.level, "Level 2", "the level outlives a reload");
        assert.equal(state.money, money, "the money outlives a reload");

        await page.close();
        page = await context.newPage();
        await page.goto(origin + "/");
        await firstFrame(page);
        state = await probe(page);
        assert.deepEqual([state.level, state.money], ["Level 2", money], "and a closed tab");
        assert.deepEqual(errors, []);
        await context.close();
    });

    test("one tab plays: a second tab waits without loading the game, and Play here hands the game and its progress over both ways", async () => {
        const context = await browser.newContext(PHONE);
        const errors = [];
        const open = async () => {
            const page = await context.newPage();
            page.on("pageerror", (error) => errors.push(error.message));
            const requested = [];
            page.on("request", (request) => requested.push(new URL(request.url()).pathname));
            await page.goto(origin + "/");
            return { page, requested };
        };

        const a = await open();
        await firstFrame(a.page);
        const finger = new Finger(await context.newCDPSession(a.page));
        let state = await playLevel(a.page, finger);
        const money = await settledMoney(a.page);
        assert.notEqual(money, "$0.0", "level 1 paid");

        const b = await open();
        await assertWaitsForOtherTab(b.page, "the second tab");
        const game = b.requested.filter((path) => /\/index\.(js|wasm|data)$/.test(path));
        assert.deepEqual(game, [], "the second tab downloads no part of the game");
        assert.equal(await b.page.evaluate(() => Module.packlineStorage), undefined, "nor opens the saved progress");
        await b.page.screenshot({ path: OTHER_TAB_SHOT });
        for (const element of ["#status", "#play-here"]) {
            const box = await b.page.locator(element).boundingBox();
            assert.ok(box.x >= 0 && box.x + box.width <= PHONE.viewport.width, `${element} fits the phone's width: ${JSON.stringify(box)}`);
        }
        assert.ok((await b.page.locator("#play-here").boundingBox()).height >= 44, "the button is big enough for a finger");

        // The first tab goes on playing, and hands over right after its last change (the level's
        // advance, written when Next is tapped) while a slow disk still copies it to IndexedDB.
        assert.equal(await a.page.isVisible("#overlay"), false, "the first tab still shows the game");
        await a.page.evaluate((ms) => {
            const syncfs = FS.syncfs;
            FS.syncfs = (populate, done) => setTimeout(() => syncfs.call(FS, populate, done), ms);
        }, SLOW_COPY_MS);
        await finger.tap(state.next);
        await waitFor(a.page, "level 2 starts in the first tab", (s) => s.level === "Level 2", 8);
        await b.page.tap("#play-here");
        await firstFrame(b.page);
        state = await probe(b.page);
        assert.deepEqual([state.level, state.money], ["Level 2", money], "the second tab plays on from the first tab's progress");
        await assertWaitsForOtherTab(a.page, "the first tab, once the second took over");
        assert.equal(await a.page.evaluate(() => Module.packlineStorage.copying), false, "with its progress stored");

        // And back: the first tab reloads itself and plays on at the same place.
        await a.page.tap("#play-here");
        // Until the reload the old page, stopped after its first frame, is still there to be asked.
        await a.page.waitForFunction(() => window.Module && Module.packlineFirstFrameAt && !Module.packlineStopped, null, { timeout: 30000 });
        state = await probe(a.page);
        assert.deepEqual([state.level, state.money], ["Level 2", money], "the first tab takes its game back");
        await assertWaitsForOtherTab(b.page, "the second tab, once the first took the game back");
        assert.deepEqual(errors, []);
        await context.close();
    });

    test("a browser without Web Locks plays in every tab, and says so once in the console", async () => {
        const context = await browser.newContext(PHONE);
        await context.addInitScript(() => Object.defineProperty(Navigator.prototype, "locks", { get: () => undefined }));
        const notes = [];
        for (let tab = 0; tab < 2; ++tab) {
            const page = await context.newPage();
            page.on("console", (message) => notes.push(message.text()));
            await page.goto(origin + "/");
            await firstFrame(page);
            assert.equal((await probe(page)).level, "Level 1", `tab ${tab + 1} plays`);
        }
        assert.equal(notes.filter((text) => /no Web Locks/.test(text)).length, 2, `one line a tab: ${JSON.stringify(notes)}`);
        await context.close();
    });

    test("without WebGL 2 the page says so instead of starting", async () => {
        const context = await browser.newContext(PHONE);
        const page = await context.newPage();
        await page.addInitScript(() => {
            const getContext = HTMLCanvasElement.prototype.getContext;
            HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
                return kind === "webgl2" ? null : getContext.call(this, kind, ...rest);
            };
        });
        const requested = [];
        page.on("request", (request) => requested.push(new URL(request.url()).pathname));
        await page.goto(origin + "/");
        await page.waitForTimeout(500);
        assert.match(await page.textContent("#status"), /needs WebGL 2/);
        assert.equal(await page.isVisible("#overlay"), true);
        assert.ok(!requested.some((path) => path.endsWith(".wasm") || path.endsWith(".data")), "nothing more is downloaded");
        await context.close();
    });
});
