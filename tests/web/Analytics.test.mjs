// Analytics in the browser build, in Debian's Chromium: the page posts its events with fetch to the
// local collector (scripts/collector on a free loopback port), the key in the request header only,
// and an uncaught error arrives as a `crash` event at the next start, from the IndexedDB-backed data
// folder, with what the crashed session had queued. The collector's address reaches the game as on the desktop, through the environment: this
// test serves the site's page with a preRun that sets PACKLINE_ANALYTICS_URL, as a deployment would.
//
//   PACKLINE_WEB_SITE  the built site (default: build/web/site, made by scripts/web)
//   CHROMIUM           the browser to drive (default: chromium on PATH)
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { createReadStream, existsSync, mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { delimiter, dirname, extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.env.PACKLINE_WEB_SITE ?? join(here, "..", "..", "build", "web", "site"));
const collectorScript = join(here, "..", "..", "scripts", "collector");
const KEY = "browser-key-4e1b77";
const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };

function findChromium() {
    if (process.env.CHROMIUM) return process.env.CHROMIUM;
    for (const folder of (process.env.PATH ?? "").split(delimiter)) {
        const candidate = join(folder, "chromium");
        if (folder && existsSync(candidate)) return candidate;
    }
    throw new Error("chromium is not on PATH (scripts/setup web installs it); or set CHROMIUM");
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Serves the site on a free loopback port, its page with the collector's address set before the game starts.
function serveSite(collectorUrl) {
    const preRun = `preRun: [function () { ENV.PACKLINE_ANALYTICS_URL = ${JSON.stringify(collectorUrl)}; ` +
                   `ENV.PACKLINE_ANALYTICS_KEY = ${JSON.stringify(KEY)}; }],`;
    const server = createServer((request, response) => {
        const path = normalize(join(site, decodeURIComponent(new URL(request.url, "http://x").pathname)));
        const file = path === site || path === site + sep ? join(site, "index.html") : path;
        if (!file.startsWith(site + sep) || !existsSync(file) || !statSync(file).isFile()) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { "Content-Type": TYPES[extname(file)] ?? "application/octet-stream" });
        if (file.endsWith("index.html")) {
            response.end(readFileSync(file, "utf8").replace("var Module = {", "var Module = {\n" + preRun));
            return;
        }
        createReadStream(file).pipe(response);
    });
    return new Promise((done) => server.listen(0, "127.0.0.1", () => done(server)));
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
    let origin;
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
        server = await serveSite(collector.url);
        origin = `http://127.0.0.1:${server.address().port}`;
        browser = await chromium.launch({
            executablePath: findChromium(),
            args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
                   "--disable-component-update", "--disable-sync", "--no-first-run"],
        });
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
        await page.goto(origin + "/");
        const start = await arrives("the session's start", (e) => e.event === "session_start");
        assert.equal(start.platform, "web");
        const requests = readLines(join(store, "requests.jsonl"));
        assert.ok(requests.length > 0);
        for (const request of requests) assert.equal(request.key, KEY);
        for (const event of events()) assert.ok(!JSON.stringify(event).includes(KEY));

        // Once the level has started (its production panel is open), the page fails.
        const end = Date.now() + 20000;
        while (!JSON.parse(await page.evaluate(() => Module.ccall("packline_probe", "string", [], []))).choosing) {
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
