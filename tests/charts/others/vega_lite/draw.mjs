// Draws the charts of charts.mjs with vl2svg, rasterizes them with rsvg-convert,
// and writes truth.json with the data, the axes' limits and the plot's pixels.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";
import { fileURLToPath, pathToFileURL } from "node:url";
import { charts } from "./charts.mjs";
import { vegaLiteSpec } from "./design.mjs";
import { lineColours, plotOrigin } from "./svg_frame.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const nodeModules = process.env.VEGA_NODE || "/tmp/vega-node/node_modules";
const resolve = createRequire(path.join(nodeModules, "..", "draw.cjs")).resolve;
const load = async (name) => import(pathToFileURL(resolve(name)).href);
const vega = await load("vega");
const vegaLite = await load("vega-lite");
const themes = await load("vega-themes");

const run = (program, args) => execFileSync(program, args, { encoding: "utf8" });
const packageVersion = (name) =>
  JSON.parse(fs.readFileSync(path.join(nodeModules, name, "package.json"), "utf8")).version;

function pngSize(file) {
  const header = fs.readFileSync(file).subarray(16, 24);
  return { width: header.readUInt32BE(0), height: header.readUInt32BE(4) };
}

function sameNumbers(a, b) {
  return a.length === b.length && a.every((v, i) => Math.abs(v - b[i]) < 1e-9);
}

// Vega's own scales after layout must be the domains asked for over the plot's size.
async function checkScales(design, theme, chart) {
  const view = new vega.View(vega.parse(vegaLite.compile(design).spec, theme), { renderer: "none" });
  await view.runAsync();
  const { width, height } = chart.plot;
  for (const [name, axis, range] of [["x", chart.x, [0, width]], ["y", chart.y, [height, 0]]]) {
    const s = view.scale(name);
    if (!sameNumbers(s.domain(), axis.domain) || !sameNumbers(s.range(), range)) {
      throw new Error(`${chart.file}: ${name} scale ${s.domain()} -> ${s.range()}`);
    }
  }
  view.finalize();
}

function checkColours(svg, chart) {
  const drawn = new Set(lineColours(svg));
  const wanted = new Set(chart.series.map((s) => s.colour));
  if (drawn.size !== wanted.size || [...wanted].some((c) => !drawn.has(c))) {
    throw new Error(`${chart.file}: lines drawn in ${[...drawn]}, expected ${[...wanted]}`);
  }
}

// The SVG's user unit u lands on u * scale in the raster, where pixel k spans
// [k, k + 1]; truth.json puts a pixel's centre at whole numbers, hence the - 0.5.
function plotArea(origin, plot, scale) {
  const at = (u) => u * scale - 0.5;
  return {
    left: at(origin.x),
    right: at(origin.x + plot.width),
    top: at(origin.y),
    bottom: at(origin.y + plot.height),
  };
}

function entry(chart, file, size, area, jpegOf) {
  return {
    file,
    style: chart.style,
    ...size,
    log_x: Boolean(chart.x.log),
    log_y: Boolean(chart.y.log),
    category_x: false,
    x_min: chart.x.domain[0],
    x_max: chart.x.domain[1],
    y_min: chart.y.domain[0],
    y_max: chart.y.domain[1],
    area,
    jpeg_of: jpegOf,
    notes: chart.notes,
    series: chart.series.map((s) => ({
      name: s.name,
      colour: s.colour,
      drawn: chart.mark?.point ? "line+markers" : "line",
      x: s.x,
      y: s.y,
    })),
  };
}

// A theme configures both Vega-Lite's compiler and Vega's renderer, as vega-embed
// applies it: some of its keys (the plot's fill) only Vega reads.
async function draw(chart, work) {
  const theme = chart.style === "default" ? {} : themes[chart.style];
  const design = vegaLiteSpec(chart, theme);
  await checkScales(design, theme, chart);
  const base = path.basename(chart.file, ".png");
  const designFile = path.join(work, `${base}.vl.json`);
  const themeFile = path.join(work, `${base}.theme.json`);
  const svgFile = path.join(work, `${base}.svg`);
  fs.writeFileSync(designFile, JSON.stringify(design));
  fs.writeFileSync(themeFile, JSON.stringify(theme));
  run(path.join(nodeModules, ".bin", "vl2svg"), ["--config", themeFile, designFile, svgFile]);
  const svg = fs.readFileSync(svgFile, "utf8");
  checkColours(svg, chart);
  const scale = chart.scale ?? 1;
  const png = path.join(here, chart.file);
  run("rsvg-convert", ["--zoom", String(scale), "--output", png, svgFile]);
  const size = pngSize(png);
  const area = plotArea(plotOrigin(svg), chart.plot, scale);
  const entries = [entry(chart, chart.file, size, area, null)];
  if (chart.jpeg) {
    const jpeg = `${base}.jpg`;
    run("convert", ["-quality", String(chart.jpeg), png, path.join(here, jpeg)]);
    entries.push(entry(chart, jpeg, size, area, chart.file));
    entries[1].notes = `JPEG quality ${chart.jpeg} of ${chart.file}`;
  }
  return entries;
}

// JSON with one chart field per line, the area and the data arrays each on one line.
function truthText(truth) {
  const text = JSON.stringify(truth, null, 1)
    .replace(/"area": \{\s*([^{}]*?)\s*\}/g, (_, inner) => `"area": {${inner.split(/,\s*/).join(", ")}}`);
  return text.replace(/\[\s*(-?[\d.e+-]+(?:,\s*-?[\d.e+-]+)*)\s*\]/g, (_, inner) => `[${inner.split(/,\s*/).join(", ")}]`);
}

for (const old of fs.readdirSync(here).filter((f) => /\.(png|jpg)$/.test(f))) fs.rmSync(path.join(here, old));
const work = fs.mkdtempSync(path.join(os.tmpdir(), "vega-lite-charts-"));
const entries = [];
for (const chart of charts) entries.push(...(await draw(chart, work)));
fs.rmSync(work, { recursive: true });

const rsvg = run("rsvg-convert", ["--version"]).trim().split(" ").pop();
const truth = {
  producer: "vega_lite",
  program: `Vega-Lite ${vegaLite.version}, Vega ${vega.version}, vega-cli ${packageVersion("vega-cli")} vl2svg, vega-themes ${packageVersion("vega-themes")}, rsvg-convert ${rsvg}`,
  charts: entries,
};
fs.writeFileSync(path.join(here, "truth.json"), truthText(truth) + "\n");
console.log(`${entries.length} pictures drawn`);
