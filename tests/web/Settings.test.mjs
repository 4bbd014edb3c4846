// The settings panel in the browser build on a phone: at a first start the system's wish for reduced
// motion turns the setting on, a choice made in the panel then wins over it across a reload, and the
// vibration switch takes taps on a touch screen. A picture of the open panel is kept for a look.
// (The site, the browser and the helpers: game.mjs.)
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { join } from "node:path";
import { Finger, PHONE, firstFrame, launchChromium, probe, serveSite, shots, site, sleep, waitFor } from "./game.mjs";

const PANEL_SHOT = join(shots, "settings-phone.png");  // looked at by hand: the panel at phone size

describe("the settings in the browser", () => {
    let server;
    let browser;

    before(async () => {
        assert.ok(existsSync(join(site, "index.html")), `no browser build in ${site} (run scripts/web)`);
        server = await serveSite();
        browser = await launchChromium();
    });

    after(async () => {
        await browser?.close();
        server?.close();
    });

    // A first start on a phone whose system asks for `reducedMotion` (Playwright's name of the wish).
    async function firstStart(reducedMotion) {
        const context = await browser.newContext({ ...PHONE, reducedMotion });
        const page = await context.newPage();
        await page.goto(server.base);
        await firstFrame(page);
        const state = await waitFor(page, "the settings show", (s) => s.settings);
        return { context, page, state };
    }

    test("reduced motion follows the system at a first start, and the player's choice after that", async () => {
        const { context, page, state: atStart } = await firstStart("reduce");
        assert.equal(atStart.settings.switches.ReducedMotion.on, true, "the system asks for reduced motion");
        assert.equal(atStart.settings.switches.Vibration.available, true, "a touch screen that can vibrate");

        const finger = await Finger.on(context, page);
        await finger.tap(atStart.settings.gear);
        let state = await waitFor(page, "the panel opens", (s) => s.settings.open);
        await sleep(300);
        await page.screenshot({ path: PANEL_SHOT });
        await finger.tap(state.settings.switches.ReducedMotion.at);
        state = await waitFor(page, "reduced motion turns off", (s) => !s.settings.switches.ReducedMotion.on);
        const timeOpen = state.time;
        await sleep(500);
        assert.equal((await probe(page)).time, timeOpen, "the game stands still behind the panel");
        await finger.tap(state.settings.close);
        await waitFor(page, "the panel closes", (s) => !s.settings.open);
        await page.evaluate(() => Module.packlineStorage.flush());  // the store is in the browser's storage

        await page.reload();
        await firstFrame(page);
        state = await waitFor(page, "the settings show again", (s) => s.settings);
        assert.equal(state.settings.switches.ReducedMotion.on, false, "the stored choice wins over the system's");
        await context.close();
    });

    test("without a wish for reduced motion a first start keeps full motion", async () => {
        const { context, state } = await firstStart("no-preference");
        assert.equal(state.settings.switches.ReducedMotion.on, false);
        await context.close();
    });
});
