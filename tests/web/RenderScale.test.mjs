// The 3D picture drawn at a reduced scale and stretched over the canvas, the interface drawn at the
// screen's full resolution: on a phone at 3x the order list's text is as sharp with the renderer's
// scale policy as with the scale pinned at 1, while the table behind it is drawn at the reduced
// scale and its edges are softer. The two pictures are kept for a look by hand in
// build/web/screens/render-scale-{full,policy}.png. (The site, the browser and the helpers: game.mjs.)
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { decodePng } from "./png.mjs";
import { PHONE, firstFrame, launchChromium, renderScale, serveSite, shots, site, sleep, waitFor } from "./game.mjs";


function luminance({ pixels, channels, width }, x, y) {
    const i = (y * width + x) * channels;
    return 0.2126 * pixels[i] + 0.7152 * pixels[i + 1] + 0.0722 * pixels[i + 2];
}

// How hard the edges are in a rectangle of device pixels ([left, top, right, bottom]): the mean of
// the largest hundredth of the differences between neighbours across and down (the edges, not the
// flat paper or wood between them). Text drawn at the full resolution steps from ink to paper
// within a pixel or two; a stretched picture spreads each step over several.
function edgeContrast(shot, [left, top, right, bottom]) {
    const steps = [];
    for (let y = Math.max(0, top); y < Math.min(shot.height - 1, bottom); ++y) {
        for (let x = Math.max(0, left); x < Math.min(shot.width - 1, right); ++x) {
            const here = luminance(shot, x, y);
            steps.push(Math.abs(luminance(shot, x + 1, y) - here), Math.abs(luminance(shot, x, y + 1) - here));
        }
    }
    steps.sort((a, b) => b - a);
    const largest = steps.slice(0, Math.max(1, Math.floor(steps.length / 100)));
    return largest.reduce((sum, step) => sum + step, 0) / largest.length;
}

describe("the render scale on a phone at 3x", () => {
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

    test("the order list's text is as sharp as at full resolution while the table is drawn at the reduced scale", async () => {
        const folder = join(shots, "screens");
        mkdirSync(folder, { recursive: true });
        const seen = {};
        for (const [name, query] of [["full", "?render-scale=1"], ["policy", ""]]) {
            const context = await browser.newContext(PHONE);
            const page = await context.newPage();
            await page.goto(server.base + query);
            await firstFrame(page);
            const state = await waitFor(page, "the order list and the production panel show", (s) => s.choosing && s.ordersPanel, 30);
            await sleep(2000);  // the list has typed itself out
            const png = await page.screenshot();
            writeFileSync(join(folder, `render-scale-${name}.png`), png);
            const shot = decodePng(png);
            const density = PHONE.deviceScaleFactor;
            const [left, top, right, bottom] = state.ordersPanel.map((v) => Math.round(v * density));
            // The list's lines: the panel inside its rounded border. The table: the band of wood and
            // the planks' seams below the panel, left of the middle (the guide's hand is lower down).
            const inset = Math.round(0.08 * (right - left));
            const text = [left + inset, top + inset, right - inset, bottom - inset];
            const tableTop = bottom + Math.round(0.04 * shot.height);
            const table = [Math.round(0.05 * shot.width), tableTop, Math.round(0.45 * shot.width), tableTop + Math.round(0.12 * shot.height)];
            seen[name] = { text: edgeContrast(shot, text), table: edgeContrast(shot, table), scale: await renderScale(page) };
            await context.close();
        }
        console.log(`edge contrast: ${JSON.stringify(seen)}`);
        const { full, policy } = seen;
        assert.deepEqual(full.scale.scene, full.scale.target, "pinned at 1 the table is drawn at the canvas's resolution");
        assert.deepEqual(policy.scale.target, [PHONE.viewport.width * PHONE.deviceScaleFactor, PHONE.viewport.height * PHONE.deviceScaleFactor]);
        assert.ok(policy.scale.scene[0] * policy.scale.scene[1] <= 1.3e6 * 1.001,
                  `the policy draws the table within its pixel budget: ${policy.scale.scene}`);
        assert.ok(Math.abs(policy.text / full.text - 1) < 0.05,
                  `the text is as sharp with the policy (${policy.text.toFixed(1)}) as at full resolution (${full.text.toFixed(1)})`);
        assert.ok(policy.table < 0.85 * full.table,
                  `the table's edges are softer at the reduced scale (${policy.table.toFixed(1)} against ${full.table.toFixed(1)})`);
    });
});
