// Turns a chart of charts.mjs into the description Vega-Lite draws it from.

function isObject(v) {
  return v !== null && typeof v === "object" && !Array.isArray(v);
}

// A copy of base with every key of extra laid over it, objects merged key by key.
export function merged(base, extra) {
  const out = { ...base };
  for (const [key, value] of Object.entries(extra)) {
    out[key] = isObject(value) && isObject(out[key]) ? merged(out[key], value) : value;
  }
  return out;
}

// The scale keeps exactly the given domain: no rounding to nice values, and a
// linear one does not reach out to zero.
function scale(axis) {
  const exact = { domain: axis.domain, nice: false };
  return axis.log ? { type: "log", ...exact } : { type: "linear", ...exact, zero: false };
}

function positional(field, axis) {
  const guide = axis.format ? { title: axis.title, format: axis.format } : { title: axis.title };
  return { field, type: "quantitative", scale: scale(axis), axis: guide };
}

export function vegaLiteSpec(chart, themeConfig) {
  const values = chart.series.flatMap((s) => s.x.map((x, i) => ({ x, y: s.y[i], series: s.name })));
  const encoding = { x: positional("x", chart.x), y: positional("y", chart.y) };
  const mark = { type: "line", ...chart.mark };
  if (chart.series.length === 1) {
    mark.color = chart.series[0].colour;
  } else {
    encoding.color = {
      field: "series",
      type: "nominal",
      scale: { domain: chart.series.map((s) => s.name), range: chart.series.map((s) => s.colour) },
      legend: chart.legend ? { title: null, orient: chart.legend } : { title: null },
    };
  }
  const design = {
    $schema: "https://vega.github.io/schema/vega-lite/v6.json",
    width: chart.plot.width,
    height: chart.plot.height,
    data: { values },
    mark,
    encoding,
    config: merged(themeConfig, chart.config ?? {}),
  };
  return chart.title ? { title: chart.title, ...design } : design;
}
