// A small client of Chromium's DevTools protocol: starts a headless Chromium with a phone's
// screen, opens a page in it, and sends commands to that page.
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const WebSocket = require("ws");

function findChromium() {
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    for (const dir of (process.env.PATH || "").split(":")) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error("no Chromium on PATH (tools/web/debian-packages.txt installs it)");
}

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "casebook-chromium-"));
  const args = [
    "--headless=new", "--remote-debugging-port=0", `--user-data-dir=${profile}`,
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--no-first-run", "--disable-quic", "--disable-gpu", "--mute-audio",
    "--autoplay-policy=no-user-gesture-required", "about:blank",
  ];
  // Chromium's sandbox refuses to run as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.unshift("--no-sandbox");
  const child = spawn(findChromium(), args, { stdio: ["ignore", "ignore", "pipe"] });
  const endpoint = await new Promise((resolve, reject) => {
    let text = "";
    const timer = setTimeout(() => reject(new Error("Chromium did not start:\n" + text)), 30000);
    child.stderr.on("data", (chunk) => {
      text += chunk;
      const found = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (found) {
        clearTimeout(timer);
        resolve(found[1]);
      }
    });
    child.on("exit", (code) => reject(new Error(`Chromium ended (${code}):\n${text}`)));
  });
  const browser = new Connection(new WebSocket(endpoint, { perMessageDeflate: false }));
  await browser.opened;
  browser.close = async () => {
    const ended = new Promise((resolve) => child.once("exit", resolve));
    child.kill("SIGKILL");
    await ended;
    // Chromium's helper processes may still be writing its profile for a moment.
    for (let attempt = 0; attempt < 20 && fs.existsSync(profile); attempt++) {
      try {
        fs.rmSync(profile, { recursive: true, force: true });
      } catch (error) {
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    }
  };
  return browser;
}

class Connection {
  constructor(socket) {
    this.socket = socket;
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    this.opened = new Promise((resolve, reject) => {
      socket.on("open", resolve);
      socket.on("error", reject);
    });
    socket.on("message", (data) => {
      const message = JSON.parse(data);
      if (message.id && this.waiting.has(message.id)) {
        const { resolve, reject, method } = this.waiting.get(message.id);
        this.waiting.delete(message.id);
        if (message.error) reject(new Error(`${method}: ${message.error.message}`));
        else resolve(message.result);
      } else if (message.method) {
        for (const listener of this.listeners) listener(message);
      }
    });
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject, method });
      this.socket.send(JSON.stringify(message));
    });
  }

  on(listener) {
    this.listeners.push(listener);
  }
}

// A page of the browser: its own session, with commands and the events it sent.
async function openPage(browser, viewport) {
  const { targetId } = await browser.send("Target.createTarget", { url: "about:blank" });
  const { sessionId } = await browser.send("Target.attachToTarget", { targetId, flatten: true });
  const page = {
    send: (method, params) => browser.send(method, params, sessionId),
    events: [],
  };
  browser.on((message) => {
    if (message.sessionId === sessionId) page.events.push(message);
  });
  await page.send("Page.enable");
  await page.send("Runtime.enable");
  await page.send("Log.enable");
  await page.send("Emulation.setDeviceMetricsOverride", {
    width: viewport.width, height: viewport.height,
    deviceScaleFactor: viewport.pixelRatio, mobile: true,
  });
  await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  page.evaluate = async (expression) => {
    const reply = await page.send("Runtime.evaluate", {
      expression, awaitPromise: true, returnByValue: true,
    });
    if (reply.exceptionDetails) throw new Error(`${expression}: ${reply.exceptionDetails.text}`);
    return reply.result.value;
  };
  return page;
}

module.exports = { launch, openPage };
