// make web-test: plays build/web in a headless Chromium with a phone's screen (390 x 844 CSS
// pixels at 3 device pixels each, touch) and compares what it shows with the native game's
// pictures of the same states (tools/web/test/reference.txt, run headless first):
//   the title screen after the first frame; a touch on 開始調查; the phone's back gesture;
//   a reload, after which the saves are still in the browser's storage.
// The console must show no error. Prints the page's load and frame times beside the native
// build's figures (tools/web/test/budgets.js).
"use strict";
const { spawn, execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { launch, openPage } = require("./devtools");
const { reportBudgets } = require("./budgets");

const root = path.resolve(__dirname, "../../..");
const viewport = { width: 390, height: 844, pixelRatio: 3 };
const canvas = { width: 1125, height: 2436 }; // the game's reference canvas
// Where the tests touch, in canvas pixels: the centre of Canvas/Button_Start on the title.
const startButton = { x: 562, y: 1452 };
// Pictures count as the same when at most this share of their pixels differ by more than
// kChannelTolerance in a channel: the page's canvas is resampled to the native size, so the
// edges of shapes and glyphs differ a little.
const kDifferingShare = 0.03;
const kChannelTolerance = 48;

function nativeReferences(folder) {
  const script = path.join(folder, "script.txt");
  fs.writeFileSync(script, fs.readFileSync(path.join(__dirname, "reference.txt"), "utf8")
    .replaceAll("REFERENCE", folder));
  execFileSync(path.join(root, "build/dev/app/casebook"),
    ["--data-dir", path.join(folder, "data"), "--headless", "--script", script],
    { stdio: ["ignore", "ignore", "inherit"] });
}

function serve() {
  const server = spawn("/usr/bin/python3",
    [path.join(__dirname, "../serve.py"), path.join(root, "build/web"), "--port", "0"],
    { stdio: ["ignore", "pipe", "ignore"] });
  return new Promise((resolve, reject) => {
    server.stdout.once("data", (line) => resolve({ url: String(line).trim(), server }));
    server.on("exit", (code) => reject(new Error(`the page server ended (${code})`)));
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitFor(page, expression, what, seconds = 30) {
  for (let i = 0; i < seconds * 10; i++) {
    // A page between two documents answers nothing; the next try finds the new one.
    if (await page.evaluate(expression).catch(() => false)) return;
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${what}`);
}

// Frames of the game with nothing in them that moves on its own for `ms`.
async function settle(page, ms = 2500) {
  await sleep(ms);
}

// The page's picture and a native one, compared in the page: the game's letterboxed area
// of the screenshot, scaled to the native canvas, pixel by pixel.
async function differingShare(page, reference) {
  const shot = await page.send("Page.captureScreenshot", { format: "png" });
  const native = fs.readFileSync(reference).toString("base64");
  return page.evaluate(`(async () => {
    const load = (data) => new Promise((ok, fail) => {
      const image = new Image();
      image.onload = () => ok(image);
      image.onerror = fail;
      image.src = "data:image/png;base64," + data;
    });
    const [page, native] = await Promise.all([load(${JSON.stringify(shot.data)}),
                                              load(${JSON.stringify(native)})]);
    const w = ${canvas.width}, h = ${canvas.height};
    const scale = Math.min(page.width / w, page.height / h);
    const box = [(page.width - w * scale) / 2, (page.height - h * scale) / 2, w * scale, h * scale];
    const pixels = (image, from) => {
      const c = document.createElement("canvas");
      c.width = w;
      c.height = h;
      const g = c.getContext("2d");
      if (from) g.drawImage(image, ...from, 0, 0, w, h); else g.drawImage(image, 0, 0);
      return g.getImageData(0, 0, w, h).data;
    };
    const a = pixels(page, box), b = pixels(native, null);
    let differing = 0;
    for (let i = 0; i < a.length; i += 4) {
      if (Math.abs(a[i] - b[i]) > ${kChannelTolerance} ||
          Math.abs(a[i + 1] - b[i + 1]) > ${kChannelTolerance} ||
          Math.abs(a[i + 2] - b[i + 2]) > ${kChannelTolerance}) differing++;
    }
    return differing / (w * h);
  })()`);
}

async function touch(page, at) {
  const scale = Math.min(viewport.width / canvas.width, viewport.height / canvas.height);
  const point = {
    x: (viewport.width - canvas.width * scale) / 2 + at.x * scale,
    y: (viewport.height - canvas.height * scale) / 2 + at.y * scale,
  };
  await page.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
  await sleep(80);
  await page.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

const results = [];
function check(what, ok, detail = "") {
  results.push({ what, ok });
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${detail ? " (" + detail + ")" : ""}`);
}

async function expectLooksLike(page, folder, name, what) {
  const share = await differingShare(page, path.join(folder, name));
  check(what, share <= kDifferingShare, `${(share * 100).toFixed(2)} % of the pixels differ`);
}

async function main() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "casebook-web-test-"));
  nativeReferences(folder);
  const { url, server } = await serve();
  const browser = await launch();
  try {
    const page = await openPage(browser, viewport);
    await page.send("Page.navigate", { url });
    await waitFor(page, "typeof Module !== 'undefined' && Module.casebookFirstFrameAt !== undefined",
      "the first frame");
    // performance.now() counts from the start of the navigation.
    const firstFrameMs = await page.evaluate("Module.casebookFirstFrameAt");
    await settle(page);
    await expectLooksLike(page, folder, "title.png", "the title screen looks as the native one");

    await touch(page, startButton);
    await settle(page);
    await expectLooksLike(page, folder, "after-start.png", "a touch on 開始調查 opens the case list");

    await page.evaluate("history.back(), true");
    await settle(page);
    await expectLooksLike(page, folder, "after-back.png", "the back gesture goes back to the title");

    // The frames so far: the first screen, a touch, two screen changes.
    const frames = await page.evaluate("Module.casebookFrameTimes");
    // What the game committed, byte for byte, against what the reloaded page reads back: the
    // reloaded game writes on (its log only grows until a checkpoint), so the files then
    // begin with what was saved.
    const savesDigest = (lengths) => `(async () => {
      const lengths = ${JSON.stringify(lengths || {})};
      const out = {};
      for (const name of ["casebook.db", "casebook.db-wal"]) {
        try {
          const all = FS.readFile("/save/" + name);
          const bytes = all.subarray(0, lengths[name] === undefined ? all.length : lengths[name]);
          const digest = await crypto.subtle.digest("SHA-256", bytes);
          out[name] = { length: bytes.length,
            digest: Array.from(new Uint8Array(digest)).map((b) => b.toString(16)).join("") };
        } catch (e) {
          out[name] = { length: -1, digest: "" };
        }
      }
      return JSON.stringify(out);
    })()`;
    const saved = JSON.parse(await page.evaluate(savesDigest()));
    await page.evaluate("window.casebookBeforeReload = true");
    await page.send("Page.reload", {});
    await waitFor(page, "!window.casebookBeforeReload && typeof Module !== 'undefined' && " +
      "Module.casebookFirstFrameAt !== undefined", "the first frame after the reload");
    const lengths = Object.fromEntries(Object.entries(saved).map(([n, f]) => [n, f.length]));
    const kept = JSON.parse(await page.evaluate(savesDigest(lengths)));
    const same = Object.keys(saved).every((n) =>
      saved[n].length > 0 && kept[n].digest === saved[n].digest);
    check("the saves are still there after a reload, byte for byte", same,
      Object.keys(saved).map((n) => `${n} ${saved[n].length} bytes`).join(", "));
    await settle(page, 1000);

    const errors = page.events.filter((e) =>
      (e.method === "Runtime.consoleAPICalled" && e.params.type === "error") ||
      e.method === "Runtime.exceptionThrown" ||
      (e.method === "Log.entryAdded" && e.params.entry.level === "error"));
    for (const e of errors) console.log("  console:", JSON.stringify(e.params).slice(0, 300));
    check("the console shows no error", errors.length === 0, `${errors.length} errors`);
    const memoryBytes = await page.evaluate("HEAPU8.length");
    reportBudgets({ firstFrameMs, frames, memoryBytes, folder: path.join(root, "build/web") });
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(folder, { recursive: true, force: true });
  }
  const failed = results.filter((r) => !r.ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
