// Where the page puts the program's dialog and the Explore panel on a
// screen, worked out from the dialog the program lays out: which screens
// keep the dialog's template layout (with the panel beside it when there is
// room, below it otherwise) and which get it reflowed for touch; how far the
// dialog may scroll away so that its whole drawing area stays in view; where
// a pointer falls in the program's client area, whatever the layout; and
// whether the canvas, scaled, is drawn sharp.

import { ELEMENT } from "./dialog_parts.mjs";
import { pixelUnder } from "./layout.mjs";

// The page's own measures, CSS pixels. The style sheet takes them from the
// custom properties that `layoutOf` gives, so that each is written once.
export const SPACING = {
  // The dialog's caption bar and its window's border, around the client area.
  caption: 24,
  border: 1,
  // Around the page and between its columns, where the template is kept.
  margin: 16,
  gap: 24,
  // The narrowest the panel may be beside the dialog.
  sideMin: 360,
  // What a screen must show below the drawing area, stuck at its top, for
  // the panel's controls to be used beside the picture in one column.
  roomBelow: 240,
  // The same on a small screen, whose dialog is laid out for touch.
  compactMargin: 8,
  compactGap: 12,
  compactSideMin: 320,
  // The narrowest drawing area beside the panel on a small screen turned sideways.
  compactPictureMin: 280,
};

const px = (value) => `${value}px`;
// A screen whose pointer is not a finger (a mouse, a pen, or none).
const TOUCH_FREE = "(not (pointer: coarse))";

// The dialog's window and drawing area, the screens of each layout as media
// queries, and the custom properties the style sheet lays the page out with.
// dialog: { width, height, controls } as the program lays it out (its client
// area's size and each control's rectangle).
export function layoutOf(dialog, spacing = SPACING) {
  const picture = dialog.controls.find((control) => control.kind === ELEMENT.PICTURE);
  const window = { width: dialog.width + 2 * spacing.border,
    height: dialog.height + spacing.caption + 2 * spacing.border };
  // The drawing area's frame, border included, in the window.
  const pictureTop = spacing.border + spacing.caption + picture.y;
  const frame = { top: pictureTop, bottom: pictureTop + picture.height, width: picture.width, height: picture.height };
  // Beside the panel, the whole frame must fit the screen's height; above
  // it, with room below it for the panel. A touch screen (a coarse pointer)
  // gets the layout for touch, however large: its targets are a finger's.
  const wide = `${TOUCH_FREE} and (min-width: ${2 * spacing.margin + window.width + spacing.gap + spacing.sideMin}px)`
    + ` and (min-height: ${frame.height + 2 * spacing.margin}px)`;
  const narrow = `${TOUCH_FREE} and (min-width: ${window.width + 2 * spacing.margin}px)`
    + ` and (min-height: ${frame.height + spacing.roomBelow}px)`;
  const compactLandscape = "(orientation: landscape) and "
    + `(min-width: ${2 * spacing.compactMargin + spacing.compactPictureMin + spacing.compactGap
      + spacing.compactSideMin}px)`;
  const inner = { width: picture.width - 2 * picture.border, height: picture.height - 2 * picture.border };
  return {
    window,
    frame,
    queries: { template: `${narrow}, ${wide}`, wide, compactLandscape },
    properties: {
      "--window-width": px(window.width),
      "--window-height": px(window.height),
      "--caption-height": px(spacing.caption),
      "--window-border": px(spacing.border),
      "--page-margin": px(spacing.margin),
      "--column-gap": px(spacing.gap),
      "--side-min": px(spacing.sideMin),
      "--compact-margin": px(spacing.compactMargin),
      "--compact-gap": px(spacing.compactGap),
      "--compact-side-min": px(spacing.compactSideMin),
      "--picture-border": px(picture.border),
      // The drawing area's width over its height, which a scaled canvas keeps.
      "--picture-aspect": `${inner.width} / ${inner.height}`,
      "--picture-ratio": String(inner.width / inner.height),
    },
  };
}

// The style sheet's custom media queries (`@media (--wide)`) as the screens
// of this layout.
export function withQueries(css, queries) {
  return css.replace(/@media \(--([a-z-]+)\)/g, (whole, name) => {
    const key = name.replace(/-([a-z])/g, (_, letter) => letter.toUpperCase());
    if (!(key in queries)) {
      throw new Error(`the style sheet asks for an unknown screen: ${whole}`);
    }
    return `@media ${queries[key]}`;
  });
}

// How far from the top of the screen the stage (the dialog, `height` tall)
// stays as the page scrolls (its sticky top), given where its drawing area's
// frame begins in it (`pictureTop`). Above the panel, in one column, only
// the drawing area stays, at the very top, the panel scrolling below it.
// Beside the panel, the stage stays where it first stood (`margin` from the
// top) while it fits the screen, else its bottom stays `margin` above the
// screen's, as the page's own bottom is at the end, so that the end never
// pushes it; and never so high that the frame's top leaves the screen.
export function stickyTop({ columns, screenHeight, pictureTop, height, margin }) {
  if (columns === 1) {
    return -pictureTop;
  }
  return Math.min(margin, Math.max(-pictureTop, screenHeight - margin - height));
}

// The labels and edit boxes of the dialog as rows and columns of a grid, as
// their rectangles stand in the template: a column for the labels that name
// rows, then one for each column of edit boxes; a row for the labels above
// those columns, then one for each row of edit boxes. Each control's grid
// row and column (from 1), by its id, and the number of edit columns. A
// label that is neither gets a row of its own below, across the grid.
export function fieldGrid(controls) {
  const edits = controls.filter((control) => control.kind === ELEMENT.EDIT);
  const labels = controls.filter((control) => control.kind === ELEMENT.LABEL);
  const middle = (c) => c.y + c.height / 2;
  // Edit boxes overlapping across (down) share a column (a row).
  const bands = (items, start, size) => {
    const found = [];
    for (const item of [...items].sort((a, b) => a[start] - b[start])) {
      const band = found.find((b) => item[start] < b.end && item[start] + item[size] > b.start);
      if (band) {
        band.end = Math.max(band.end, item[start] + item[size]);
      } else {
        found.push({ start: item[start], end: item[start] + item[size] });
      }
    }
    return found;
  };
  const columns = bands(edits, "x", "width");
  const rows = bands(edits, "y", "height");
  const top = rows.length ? rows[0].start : Infinity;
  const left = columns.length ? columns[0].start : Infinity;
  const header = labels.some((label) => label.y + label.height <= top
    && columns.some((c) => label.x < c.end && label.x + label.width > c.start)) ? 1 : 0;
  const rowOf = (y) => rows.findIndex((r) => y >= r.start && y < r.end);
  const cells = new Map();
  edits.forEach((edit) => {
    cells.set(edit.id, { row: header + 1 + rowOf(edit.y), column: 2 + columns.findIndex((c) => edit.x >= c.start
      && edit.x < c.end) });
  });
  let extra = header + rows.length;
  labels.forEach((label) => {
    const row = rowOf(middle(label));
    const above = columns.findIndex((c) => label.x < c.end && label.x + label.width > c.start);
    if (label.x + label.width <= left && row >= 0) {
      cells.set(label.id, { row: header + 1 + row, column: 1 });
    } else if (header && label.y + label.height <= top && above >= 0) {
      cells.set(label.id, { row: 1, column: 2 + above });
    } else {
      extra += 1;
      cells.set(label.id, { row: extra, column: 1, span: 1 + columns.length });
    }
  });
  return { cells, editColumns: columns.length };
}

// The buttons' order on a small screen, by id: as the template shows them,
// top to bottom, then left to right.
export function buttonOrder(controls) {
  const buttons = controls.filter((control) => control.kind === ELEMENT.BUTTON)
    .sort((a, b) => a.y - b.y || a.x - b.x);
  return new Map(buttons.map((button, k) => [button.id, k + 1]));
}

// The custom properties that place each control when the dialog is reflowed
// for a small screen, by id, and the edit boxes' grid's own.
export function reflowProperties(controls) {
  const { cells, editColumns } = fieldGrid(controls);
  const placed = new Map();
  cells.forEach(({ row, column, span }, id) => {
    placed.set(id, { "--row": String(row), "--column": String(column), ...(span ? { "--span": String(span) } : {}) });
  });
  buttonOrder(controls).forEach((order, id) => placed.set(id, { "--order": String(order) }));
  return { controls: placed, fields: { "--edit-columns": String(editColumns) } };
}

// The point of the client area under the screen point (x, y), on an element
// whose box on the screen is `box` and whose place in the client area is
// `rect` ({ x, y, width, height }): the same place in its own rectangle,
// however the element is scaled or moved. Beyond the box the element's
// mapping goes on.
export function clientPointOf(box, rect, x, y) {
  const [px, py] = pixelUnder(box, rect.width, rect.height, x, y);
  return [rect.x + px, rect.y + py];
}

// Whether a canvas of `pixels` across, shown `shown` CSS pixels wide, is
// drawn with each of its pixels a block of whole or more device pixels
// (sharp), or smoothed so that no line drops out where a canvas pixel is
// less than a device pixel.
export function drawnSharp(shown, pixels, devicePixelRatio) {
  return shown * devicePixelRatio >= pixels;
}
