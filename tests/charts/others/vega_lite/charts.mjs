// The charts of this folder: their data, axes and look. All data are computed
// from closed formulas, so every run draws the same pictures.

// Vega-Lite's default categorical scheme (tableau10), in domain order.
const TABLEAU = ["#4c78a8", "#f58518", "#e45756"];

const round = (v, digits) => Number(v.toFixed(digits));

// n evenly spaced values from a to b, both included.
function steps(n, a, b) {
  return Array.from({ length: n }, (_, i) => a + ((b - a) * i) / (n - 1));
}

// n values spaced evenly in log10 from a to b.
function logSteps(n, a, b) {
  return steps(n, Math.log10(a), Math.log10(b)).map((e) => 10 ** e);
}

function series(name, colour, xs, f, digits = 4) {
  return { name, colour, x: xs.map((x) => round(x, 6)), y: xs.map((x) => round(f(x), digits)) };
}

const logistic = (x, mid, rate) => 1 / (1 + Math.exp(-(x - mid) * rate));
const days = steps(81, 0, 10);
const quarters = steps(61, 2005, 2020);
const months = steps(181, 2005, 2020);
const minutes = steps(121, 0, 60);

export const charts = [
  {
    file: "default_growth.png",
    style: "default",
    notes: "default look, title, legend right",
    plot: { width: 480, height: 300 },
    title: "Culture growth",
    x: { title: "Time (days)", domain: [0, 10] },
    y: { title: "Biomass (g)", domain: [0, 140] },
    series: [
      series("Measured", TABLEAU[0], days, (x) => 6 + 118 * logistic(x, 5, 1.1) + 3 * Math.sin(3.1 * x)),
      series("Model", TABLEAU[1], days, (x) => 4 + 125 * logistic(x, 5.4, 0.9)),
    ],
  },
  {
    file: "years_revenue.png",
    style: "default",
    notes: "x years (format d), y thousands separators (format ,.0f), three series",
    plot: { width: 640, height: 360 },
    title: "Revenue by region",
    x: { title: "Year", domain: [2005, 2020], format: "d" },
    y: { title: "Revenue (USD)", domain: [0, 260000], format: ",.0f" },
    series: [
      series("North", TABLEAU[0], quarters, (t) => 40000 + 11000 * (t - 2005) + 6000 * Math.sin(2 * Math.PI * t), 0),
      series("South", TABLEAU[1], quarters, (t) => 90000 + 4000 * (t - 2005) - 30000 * logistic(t, 2009, 2.5), 0),
      series("West", TABLEAU[2], quarters, (t) => 15000 + 900 * (t - 2005) ** 2, 0),
    ],
    jpeg: 75,
  },
  {
    file: "log_y_decay.png",
    style: "default",
    notes: "log y 1..100,000, axis domain lines off",
    plot: { width: 520, height: 320 },
    title: "Decay of two tracers",
    config: { axis: { domain: false } },
    x: { title: "Hours after injection", domain: [0, 48] },
    y: { title: "Activity (counts/min)", domain: [1, 100000], log: true },
    series: [
      series("Tracer A", TABLEAU[0], steps(97, 0, 48), (t) => 80000 * Math.exp(-t / 6) + 20, 2),
      series("Tracer B", TABLEAU[1], steps(97, 0, 48), (t) => 30000 * Math.exp(-t / 20) + 5, 2),
    ],
  },
  {
    file: "log_x_response.png",
    style: "default",
    notes: "log x 10..100,000 Hz, negative y in dB",
    plot: { width: 600, height: 340 },
    title: "Low-pass filter response",
    x: { title: "Frequency (Hz)", domain: [10, 100000], log: true },
    y: { title: "Gain (dB)", domain: [-90, 10] },
    series: [
      series("First order", TABLEAU[0], logSteps(121, 10, 100000), (f) => -10 * Math.log10(1 + (f / 1000) ** 2)),
      series("Second order", TABLEAU[1], logSteps(121, 10, 100000), (f) => -10 * Math.log10(1 + (f / 1000) ** 4)),
    ],
    jpeg: 60,
  },
  {
    file: "percent_share.png",
    style: "default",
    notes: "percent y (format %), years x, legend inside top-left",
    plot: { width: 560, height: 320 },
    title: "Internet access at home",
    legend: "top-left",
    x: { title: "Year", domain: [2005, 2020], format: "d" },
    y: { title: "Share of households", domain: [0, 0.7], format: "%" },
    series: [
      series("Broadband", TABLEAU[0], quarters, (t) => 0.1 + 0.52 * logistic(t, 2011, 0.6)),
      series("Dial-up", TABLEAU[1], quarters, (t) => 0.01 + 0.34 * (1 - logistic(t, 2008, 0.9))),
    ],
  },
  {
    file: "small_decimals.png",
    style: "default",
    notes: "no gridlines, line with markers, stroke width 3.5, small decimals (format .3f), one series",
    plot: { width: 440, height: 280 },
    title: "Tensile test",
    config: { axis: { grid: false } },
    mark: { strokeWidth: 3.5, point: true },
    x: { title: "Strain", domain: [0, 1] },
    y: { title: "Stress (GPa)", domain: [0, 0.05], format: ".3f" },
    series: [series("Specimen A", TABLEAU[0], steps(31, 0, 1), (e) => 0.046 * (1 - Math.exp(-4 * e)) + 0.002, 5)],
  },
  {
    file: "hidpi_damped.png",
    style: "default",
    scale: 2,
    notes: "rasterized at scale 2 (high dpi), negative values, 200 points per series",
    plot: { width: 560, height: 340 },
    title: "Damped oscillators",
    x: { title: "Time (s)", domain: [0, 20] },
    y: { title: "Displacement (m)", domain: [-1.2, 1.2] },
    series: [
      series("Heavy damping", TABLEAU[0], steps(200, 0, 20), (t) => Math.exp(-0.15 * t) * Math.cos(2 * t)),
      series("Light damping", TABLEAU[1], steps(200, 0, 20), (t) => 0.8 * Math.exp(-0.05 * t) * Math.sin(1.3 * t)),
    ],
  },
  {
    file: "ggplot2_anomaly.png",
    style: "ggplot2",
    notes: "vega-themes ggplot2 with the panel filled grey (view fill), white grid, no axis lines; years 1960..2020",
    plot: { width: 600, height: 330 },
    config: { view: { fill: "#e5e5e5" } },
    title: "Temperature anomaly",
    x: { title: "Year", domain: [1960, 2020], format: "d" },
    y: { title: "Anomaly (°C)", domain: [-0.6, 1.4] },
    series: [
      series("Land", "#d62728", steps(61, 1960, 2020), (t) => -0.25 + 0.00035 * (t - 1960) ** 2 + 0.12 * Math.sin(1.7 * t)),
      series("Ocean", "#1f77b4", steps(61, 1960, 2020), (t) => -0.2 + 0.0002 * (t - 1960) ** 2 + 0.06 * Math.cos(1.3 * t)),
    ],
  },
  {
    file: "excel_cycles.png",
    style: "excel",
    notes: "vega-themes excel: black gridlines 0.5 px, negative values",
    plot: { width: 520, height: 300 },
    title: "Phase comparison",
    x: { title: "Sample", domain: [0, 100] },
    y: { title: "Amplitude (mV)", domain: [-50, 50] },
    series: [
      series("Channel 1", "#4572a7", steps(101, 0, 100), (i) => 45 * Math.sin(i / 8)),
      series("Channel 2", "#aa4643", steps(101, 0, 100), (i) => 30 * Math.cos(i / 8) - 5),
    ],
  },
  {
    file: "fte_unemployment.png",
    style: "fivethirtyeight",
    notes: "vega-themes fivethirtyeight: grey background, one thick series (width 4), large picture, monthly years",
    plot: { width: 1150, height: 680 },
    title: "Unemployment rate",
    mark: { strokeWidth: 4 },
    x: { title: "Year", domain: [2005, 2020], format: "d" },
    y: { title: "Rate (%)", domain: [3, 11] },
    series: [
      series("Unemployment", "#30a2da", months, (t) => 4.6 + 5 * Math.exp(-(((t - 2010) / 2.2) ** 2)) - 0.1 * (t - 2005) + 0.15 * Math.sin(6 * t) + 0.5),
    ],
    jpeg: 85,
  },
  {
    file: "dark_sensors.png",
    style: "dark",
    notes: "vega-themes dark: dark background, light series colours",
    plot: { width: 500, height: 300 },
    title: "Room sensors",
    x: { title: "Minutes", domain: [0, 60] },
    y: { title: "Temperature (°C)", domain: [15, 35] },
    series: [
      series("Server room", "#4fc3f7", minutes, (m) => 27 + 4 * Math.sin(m / 7) + 0.03 * m),
      series("Office", "#ffb74d", minutes, (m) => 20 + 2.5 * logistic(m, 25, 0.2) + 0.4 * Math.cos(m / 3)),
    ],
  },
  {
    file: "quartz_load.png",
    style: "quartz",
    notes: "vega-themes quartz: legend below the plot, thousands separators, three series",
    plot: { width: 620, height: 300 },
    title: "Electricity load",
    legend: "bottom",
    x: { title: "Hour of day", domain: [0, 24] },
    y: { title: "Load (MW)", domain: [0, 1800], format: ",.0f" },
    series: [
      series("Winter", "#ab5787", steps(97, 0, 24), (h) => 1100 + 450 * Math.exp(-(((h - 18) / 2.5) ** 2)) + 200 * Math.exp(-(((h - 8) / 2) ** 2)) - 250 * Math.exp(-(((h - 3) / 3) ** 2)), 1),
      series("Summer", "#51b2e5", steps(97, 0, 24), (h) => 800 + 500 * Math.exp(-(((h - 15) / 3.5) ** 2)) - 200 * Math.exp(-(((h - 4) / 3) ** 2)), 1),
      series("Spring", "#703c5c", steps(97, 0, 24), (h) => 700 + 250 * Math.sin(((h - 9) * Math.PI) / 12), 1),
    ],
  },
  {
    file: "small_plain.png",
    style: "default",
    notes: "small picture, no title, no view box, no gridlines, one series",
    plot: { width: 420, height: 290 },
    config: { view: { stroke: null }, axis: { grid: false } },
    x: { title: "x", domain: [-10, 10] },
    y: { title: "f(x)", domain: [-30, 30] },
    series: [series("f", TABLEAU[2], steps(41, -10, 10), (x) => 0.02 * x ** 3 - 0.1 * x ** 2 + 0.5 * x + 12)],
  },
];
