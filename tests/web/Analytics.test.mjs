// Analytics in the browser build, in Debian's Chromium: the page posts its events with fetch to the
// local collector (scripts/collector on a free loopback port), the key in the request header only,
// and an uncaught error arrives as a `crash` event at the next start, from the IndexedDB-backed data
// folder, with what the crashed session had queued. The collector's address reaches the game as on
// the desktop, through the environment: this test serves the site's page with a preRun that sets
// PACKLINE_ANALYTICS_URL, as a deployment would.
//
//   PACKLINE_WEB_SITE  the built site (default: build/web/site, made by scripts/web)
//   CHROMIUM           the browser to drive (default: chromium on PATH)
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { launchChromium, probe, serveSite, site, sleep } from "./game.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const collectorScript = join(here, "..", "..", "scripts", "collector");
const KEY = "browser-key-4e1b77";

// The site's page with the collector's address and key set before the game starts.
function servePageFor(collectorUrl) {
    const preRun = `preRun: [function () { ENV.PACKLINE_ANALYTICS_URL = ${JSON.stringify(collectorUrl)}; ` +
                   `ENV.PACKLINE_ANALYTICS_KEY = ${JSON.stringify(KEY)}; }],`;
    return serveSite(site, { rewritePage: (page) => page.replace("var Module = {", "var Module = {\n" + preRun) });
}

// scripts/collector on a free port, its store in `folder`.
async function startCollector(folder) {
    const portFile = join(folder, "port");
    const child = spawn("python3", [collectorScript, "0", "--store", folder, "--port-file", portFile], { stdio: "ignore" });
    for (let tries = 0; tries < 200 && !existsSync(portFile); ++tries) await sleep(25);
    const port = Number(readFileSync(portFile, "utf8"));
    return { child, url: `http://127.0.0.1:${port}/` };
}

function readLines(path) {
    if (!existsSync(path)) return [];
    return readFileSync(path, "utf8").split("\n").filter((line) => line).map((line) => JSON.parse(line));
}

describe("analytics in the browser", () => {
    let store;
    let collector;
    let server;
    let browser;
    const events = () => readLines(join(store, "events.jsonl"));

    // Waits until the collector holds an event that `match` accepts.
    async function arrives(what, match, seconds = 20) {
        const end = Date.now() + seconds * 1000;
        for (;;) {
            const found = events().find(match);
            if (found) return found;
            assert.ok(Date.now() < end, `${what} never reached the collector; it holds ${JSON.stringify(events())}`);
            await sleep(100);
        }
    }

    before(async () => {
        assert.ok(existsSync(join(site, "index.html")), `no browser build in ${site} (run scripts/web)`);
        store = mkdtempSync(join(tmpdir(), "packline-collector-"));
        collector = await startCollector(store);
        server = await servePageFor(collector.url);
        browser = await launchChromium();
    });

    after(async () => {
        await browser?.close();
        server?.close();
        collector?.child.kill();
        if (store) rmSync(store, { recursive: true, force: true });
    });

    test("the page posts its events with the key in the header only; an uncaught error is a crash event at the next start", async () => {
        const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
        const page = await context.newPage();
        await page.goto(server.base);
        const start = await arrives("the session's start", (e) => e.event === "session_start");
        assert.equal(start.platform, "web");
        const requests = readLines(join(store, "requests.jsonl"));
        assert.ok(requests.length > 0);
        for (const request of requests) assert.equal(request.key, KEY);
        for (const event of events()) assert.ok(!JSON.stringify(event).includes(KEY));

        // Once the level has started (its production panel is open), the page fails.
        const end = Date.now() + 20000;
        while (!(await probe(page)).choosing) {
            assert.ok(Date.now() < end, "the level never started");
            await sleep(100);
        }
        await page.evaluate(() => { setTimeout(() => { throw new Error("thrown by the analytics test"); }, 0); });
        await sleep(1500);  // the report reaches IndexedDB
        await page.reload();
        const crash = await arrives("the crash", (e) => e.event === "crash");
        assert.notEqual(crash.session, start.session);
        assert.equal(crash.platform, "web");
        assert.equal(crash.signal_name, "error");
        assert.match(crash.error, /thrown by the analytics test/);
        assert.ok(crash.backtrace.length > 0);
        assert.equal(crash.level, 1);
        assert.equal(crash.events.at(-1).event, "level_start");
        assert.equal(crash.events.at(-1).session, start.session);
        // The crashed session's level start, queued after its first post, is sent by the next start.
        await arrives("the crashed session's level start", (e) => e.event === "level_start" && e.session === start.session);
        await context.close();
    });
});
