// The browser build in Debian's Chromium, as a phone: touch input only, a portrait screen of a
// common phone size at a high pixel density. It loads and draws, the first level is played to the
// win panel with touches alone, and the progress outlives a reload and a closed tab. Only one tab
// plays: a second one waits with a message until it is asked to play, and takes over the progress.
// (The site, the browser and the helpers: game.mjs.)
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { join } from "node:path";
import { colourCount, decodePng } from "./png.mjs";
import { Finger, PHONE, countSaves, firstFrame, launchChromium, playLevel, probe, serveSite, setHidden, settledMoney, shots, site, sleep, waitFor } from "./game.mjs";

const OTHER_TAB_SHOT = join(shots, "another-tab.png");  // looked at by hand: the message at phone size
const OTHER_TAB = "Packline is open in another tab";
const SLOW_COPY_MS = 2000;  // longer than a tab takes to load the game and read the progress

// What a tab shows while another tab plays, and that it has not loaded the game.
async function assertWaitsForOtherTab(page, what) {
    await page.waitForFunction((text) => document.getElementById("status").textContent === text, OTHER_TAB, { timeout: 10000 });
    assert.equal(await page.isVisible("#overlay"), true, `${what}: the message covers the page`);
    assert.equal(await page.isVisible("#play-here"), true, `${what}: with its button`);
    assert.equal(await page.textContent("#play-here"), "Play here");
    assert.equal(await page.isVisible("#spinner"), false, `${what}: no loading indicator`);
}

describe("the browser build on a phone", () => {
    let server;
    let browser;
    let base;

    before(async () => {
        assert.ok(existsSync(join(site, "index.html")), `no browser build in ${site} (run scripts/web)`);
        server = await serveSite();
        base = server.base;
        browser = await launchChromium();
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

        await page.goto(base);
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

        const finger = await Finger.on(context, page);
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
        await page.goto(base);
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
            await page.goto(base);
            return { page, requested };
        };

        const a = await open();
        await firstFrame(a.page);
        const finger = await Finger.on(context, a.page);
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
        // Hidden now (the player went to the other tab), it copies nothing over the other tab's progress.
        await countSaves(a.page);
        await setHidden(a.page, true);
        await sleep(200);
        assert.equal(await a.page.evaluate(() => window.packlineSaves), 0, "the first tab, hidden, leaves the storage alone");
        await setHidden(a.page, false);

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
            await page.goto(base);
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
        await page.goto(base);
        await page.waitForTimeout(500);
        assert.match(await page.textContent("#status"), /needs WebGL 2/);
        assert.equal(await page.isVisible("#overlay"), true);
        assert.ok(!requested.some((path) => path.endsWith(".wasm") || path.endsWith(".data")), "nothing more is downloaded");
        await context.close();
    });
});
