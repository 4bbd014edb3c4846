// What the browser tests share: the built site on a test server at a sub-path of its own, Debian's
// Chromium, the game's probe, a finger on the touch screen and level 1 played by touch.
//
//   PACKLINE_WEB_SITE  the built site (default: build/web/site, made by scripts/web)
//   CHROMIUM           the browser to drive (default: chromium on PATH)
import assert from "node:assert/strict";
import { createReadStream, existsSync, readFileSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { delimiter, dirname, extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = dirname(fileURLToPath(import.meta.url));
export const site = resolve(process.env.PACKLINE_WEB_SITE ?? join(here, "..", "..", "build", "web", "site"));
// Pictures the tests keep, to be looked at by hand, beside the site.
export const shots = dirname(site);
// The site is served from a folder of the server, as on any static host, never from its root.
export const SUB_PATH = "/packline/";
export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const TYPES = {
    ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json", ".png": "image/png",
};

function findChromium() {
    if (process.env.CHROMIUM) return process.env.CHROMIUM;
    for (const folder of (process.env.PATH ?? "").split(delimiter)) {
        const candidate = join(folder, "chromium");
        if (folder && existsSync(candidate)) return candidate;
    }
    throw new Error("chromium is not on PATH (scripts/setup web installs it); or set CHROMIUM");
}

// `extraArgs`: further switches (the frame benchmark turns vsync and the frame-rate limit off).
export function launchChromium(extraArgs = []) {
    return chromium.launch({
        executablePath: findChromium(),
        // Software WebGL (no GPU here), and none of the browser's own network traffic.
        args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
               "--disable-component-update", "--disable-sync", "--no-first-run", ...extraArgs],
    });
}

// Serves the files of a site folder under SUB_PATH, and nothing outside it, on a free loopback port.
// `server.root` is the folder served: a test may put a newer build there. `server.requests` counts
// the requests answered. `rewritePage`, when given, changes the text of index.html as it is served
// (as a deployment would set up its page).
export function serveSite(root = site, { rewritePage } = {}) {
    const server = createServer((request, response) => {
        ++server.requests;
        const pathname = decodeURIComponent(request.url.split(/[?#]/)[0]);
        const folder = server.root;
        if (!pathname.startsWith(SUB_PATH)) {
            response.writeHead(404).end();
            return;
        }
        const path = normalize(join(folder, pathname.slice(SUB_PATH.length)));
        const file = path === folder || path === folder + sep ? join(folder, "index.html") : path;
        if (!file.startsWith(folder + sep) || !existsSync(file) || !statSync(file).isFile()) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { "Content-Type": TYPES[extname(file)] ?? "application/octet-stream" });
        if (rewritePage && file === join(folder, "index.html")) {
            response.end(rewritePage(readFileSync(file, "utf8")));
            return;
        }
        createReadStream(file).pipe(response);
    });
    server.root = root;
    server.requests = 0;
    return new Promise((done) => server.listen(0, "127.0.0.1", () => {
        server.base = `http://127.0.0.1:${server.address().port}${SUB_PATH}`;
        done(server);
    }));
}

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

export async function probe(page) {
    return JSON.parse(await page.evaluate(() => Module.ccall("packline_probe", "string", [], [])));
}

// Polls the game until `check(state)` holds; fails saying `what` after `seconds`.
export async function waitFor(page, what, check, seconds = 15) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
        const state = await probe(page);
        if (check(state)) return state;
        if (Date.now() > end) assert.fail(`${what}: not after ${seconds} s; the game shows ${JSON.stringify(state)}`);
        await sleep(50);
    }
}

// The renderer's 3D scale and the last frame's sizes: {scale, pinned, steps, scene: [w, h], target: [w, h]}.
export async function renderScale(page) {
    return JSON.parse(await page.evaluate(() => Module.ccall("packline_render_scale", "string", [], [])));
}

export async function firstFrame(page) {
    await page.waitForFunction(() => window.Module && Module.packlineFirstFrameAt, null, { timeout: 30000 });
}

// The money label counts up to a new balance: its text once it has stopped moving.
export async function settledMoney(page) {
    let last = (await probe(page)).money;
    for (let tries = 0; tries < 40; ++tries) {
        await sleep(250);
        const now = (await probe(page)).money;
        if (now === last) return now;
        last = now;
    }
    assert.fail(`the money label never settles (last ${last})`);
}

// A finger on the screen, through the browser's own touch events.
export class Finger {
    constructor(session) {
        this.session = session;
    }
    static async on(context, page) {
        return new Finger(await context.newCDPSession(page));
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
export async function playLevel(page, finger) {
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
    const { width, height } = page.viewportSize();
    for (let attempt = 0; attempt < 3 && (await probe(page)).table.canTape; ++attempt) {
        await finger.drag([width * 0.15, height * 0.5], [width * 0.95, height * 0.5], 40);
        await sleep(300);
    }
    state = await waitFor(page, "money drops after the seal", (s) => !s.table.canTape && s.table.monies.length > 0, 8);
    await sleep(500);
    await finger.tap((await probe(page)).table.monies[0]);
    return waitFor(page, "the win panel opens", (s) => s.won && s.next, 8);
}

// Tells the page it is hidden or shown, as the browser does when the phone leaves the app.
export async function setHidden(page, hidden) {
    await page.evaluate((hidden) => {
        Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (hidden ? "hidden" : "visible") });
        Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
        document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
}

// Counts the page's copies of its data folder to the browser's storage in `window.packlineSaves`.
export async function countSaves(page) {
    await page.evaluate(() => {
        window.packlineSaves = 0;
        const syncfs = FS.syncfs;
        FS.syncfs = (populate, done) => {
            if (!populate) ++window.packlineSaves;
            return syncfs.call(FS, populate, done);
        };
    });
}
