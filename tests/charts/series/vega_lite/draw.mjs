// Draws the designs with Vega-Lite (vl2svg), rasterizes them with rsvg-convert and writes
// the frames: the domains set here and the plot's place read back from the SVG.
// Usage: node draw.mjs DESIGNS FRAMES
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { plotOrigin } from "../../others/vega_lite/svg_frame.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const nodeModules = process.env.VEGA_NODE || "/tmp/vega-node/node_modules";
const [designsFile, framesFile] = process.argv.slice(2);

// Vega's default category colours
const PALETTE = ["#4c78a8", "#f58518", "#e45756", "#72b7b2", "#54a24b", "#eeca3b"];
// Vega's "cross" is a plus sign; its x is drawn as a path.
const SHAPES = {
  circle: "circle", square: "square", triangle: "triangle-up", diamond: "diamond",
  plus: "cross", cross: "M-0.7,-0.7L0.7,0.7M-0.7,0.7L0.7,-0.7",
};
const DASHES = { solid: [1, 0], dashed: [6, 4], dotted: [1, 3] };
const LEGENDS = {
  "upper left": "top-left", "upper right": "top-right", "lower left": "bottom-left",
  "lower right": "bottom-right", "outside right": "right",
};

const colourOf = (s) => (typeof s.colour === "string" ? s.colour : PALETTE[s.colour]);

function padded(values, share) {
  const lo = Math.min(...values);
  const hi = Math.max(...values);
  const pad = share * (hi - lo);
  return [Number((lo - pad).toFixed(6)), Number((hi + pad).toFixed(6))];
}

// The domain as set, not widened to round numbers.
const axis = (domain) => ({ domain, nice: false, zero: false });

function chart_of(fig, plot) {
  const series = fig.series.map((s, i) => ({ ...s, label: s.name ?? `series ${i + 1}` }));
  const rows = series.flatMap((s) => s.x.map((x, i) => ({ x, y: s.y[i], series: s.label })));
  const x = padded(series.flatMap((s) => s.x), 0.03);
  const y = padded(series.flatMap((s) => s.y.filter((v) => v !== null)), 0.05);
  const legend = fig.legend === "none" ? null : { orient: LEGENDS[fig.legend], title: null };
  const scale = (field, range) => ({
    field: "series", type: "nominal", legend,
    scale: { domain: series.map((s) => s.label), range: series.map(range) },
  });
  const encoding = {
    x: { field: "x", type: "quantitative", title: fig.xlabel, scale: axis(x) },
    y: { field: "y", type: "quantitative", title: fig.ylabel, scale: axis(y) },
    color: scale("series", colourOf),
  };
  const lines = series.filter((s) => s.kind !== "markers").map((s) => s.label);
  const points = series.filter((s) => s.kind !== "line");
  const layers = [];
  if (lines.length) {
    layers.push({
      mark: { type: "line", invalid: null, strokeWidth: 1.5 },
      transform: [{ filter: { field: "series", oneOf: lines } }],
      encoding: { strokeDash: { ...scale("series", (s) => DASHES[s.dash]), legend: null } },
    });
  }
  if (points.length) {
    layers.push({
      mark: { type: "point", size: 60, strokeWidth: 1.5, opacity: 1 },
      transform: [{ filter: { field: "series", oneOf: points.map((s) => s.label) } }],
      encoding: {
        shape: { ...scale("series", (s) => SHAPES[s.marker ?? "circle"]) },
        fillOpacity: { value: 1 },
      },
    });
    layers[layers.length - 1].encoding.fill = {
      ...scale("series", (s) => (s.filled === false ? "transparent" : colourOf(s))),
    };
  }
  return {
    $schema: "https://vega.github.io/schema/vega-lite/v5.json",
    width: plot.width, height: plot.height, title: fig.title ?? undefined,
    data: { values: rows }, encoding, layer: layers,
    config: { background: "white" },
  };
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), "vega-series-"));
const frames = {};
for (const fig of JSON.parse(fs.readFileSync(designsFile, "utf8"))) {
  const room = fig.legend === "outside right" ? 190 : 110;
  const plot = { width: fig.width - room, height: fig.height - 110 };
  const design = chart_of(fig, plot);
  const vl = path.join(work, `${fig.name}.vl.json`);
  const svg = path.join(work, `${fig.name}.svg`);
  fs.writeFileSync(vl, JSON.stringify(design));
  execFileSync(path.join(nodeModules, ".bin", "vl2svg"), [vl, svg]);
  const origin = plotOrigin(fs.readFileSync(svg, "utf8"));
  execFileSync("rsvg-convert", ["--output", path.join(here, `${fig.name}.png`), svg]);
  const [x, y] = [design.encoding.x.scale.domain, design.encoding.y.scale.domain];
  // An SVG unit u lands on pixel edge u; the corpus puts a pixel's centre at whole numbers.
  frames[fig.name] = {
    style: "default", x_min: x[0], x_max: x[1], y_min: y[0], y_max: y[1],
    area: {
      left: origin.x - 0.5, right: origin.x + plot.width - 0.5,
      top: origin.y - 0.5, bottom: origin.y + plot.height - 0.5,
    },
  };
}
fs.rmSync(work, { recursive: true });
fs.writeFileSync(framesFile, JSON.stringify({ palette: PALETTE, frames }));
