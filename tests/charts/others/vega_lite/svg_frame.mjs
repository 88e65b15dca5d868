// Reads the plot's place and the line colours back from an SVG drawn by Vega.

const TRANSLATE = /transform="translate\((-?[\d.]+),(-?[\d.]+)\)"/;

// The SVG position of the plot's origin (its top-left corner): the outer group
// is moved by the padding and the room for titles, axes and legends, and the
// root frame's content group by its own offset.
export function plotOrigin(svg) {
  const outer = svg.match(new RegExp(`<g[^>]*${TRANSLATE.source}`));
  const frame = svg.match(new RegExp(`role-frame root"[^>]*><g ${TRANSLATE.source}`));
  if (!outer || !frame) throw new Error("no plot group in the SVG");
  return { x: Number(outer[1]) + Number(frame[1]), y: Number(outer[2]) + Number(frame[2]) };
}

// The stroke colours of the line marks, in drawing order.
export function lineColours(svg) {
  const paths = svg.matchAll(/aria-roledescription="line mark"[^>]*stroke="(#[0-9a-fA-F]{6})"/g);
  return [...paths].map((m) => m[1].toLowerCase());
}
