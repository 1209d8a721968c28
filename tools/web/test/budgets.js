// The page's figures against its budgets: load to the first drawn frame, the frames' own
// times, the WebAssembly memory and the whole download compressed.
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const budgets = {
  firstFrameMs: 1500,
  steadyFrameMs: 16.7,
  worstFrameMs: 33,
  memoryMB: 150,
  downloadMB: 20,
};

function percentile(values, share) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
}

function compressedMB(folder) {
  let bytes = 0;
  for (const name of fs.readdirSync(folder)) {
    const data = fs.readFileSync(path.join(folder, name));
    bytes += zlib.gzipSync(data, { level: 9 }).length;
  }
  return bytes / 1e6;
}

function reportBudgets({ firstFrameMs, frames, memoryBytes, folder }) {
  const steady = frames.length > 20 ? frames.slice(10) : frames;
  const rows = [
    ["load to the first drawn frame", firstFrameMs, budgets.firstFrameMs, "ms"],
    ["frames, 95th percentile", percentile(steady, 0.95), budgets.steadyFrameMs, "ms"],
    ["longest frame (screen changes included)", Math.max(...steady), budgets.worstFrameMs, "ms"],
    ["WebAssembly memory", memoryBytes / 1e6, budgets.memoryMB, "MB"],
    ["whole download, compressed", compressedMB(folder), budgets.downloadMB, "MB"],
  ];
  console.log("budgets of the page:");
  for (const [what, value, budget, unit] of rows) {
    const mark = value <= budget ? "within" : "OVER";
    console.log(`  ${what}: ${value.toFixed(1)} ${unit} (budget ${budget} ${unit}, ${mark})`);
  }
  return rows.every(([, value, budget]) => value <= budget);
}

module.exports = { reportBudgets, budgets };
