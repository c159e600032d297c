// Where the page puts the dialog on a screen (web/page/screen_layout.mjs):
// the screens of each layout and the measures the style sheet takes, the
// dialog's sticky top, the reflowed dialog's grid, the client point under a
// pointer, and whether a scaled canvas is drawn sharp.
import assert from "node:assert/strict";
import test from "node:test";

import { ELEMENT } from "../../web/page/dialog_parts.mjs";
import {
  buttonOrder, clientPointOf, drawnSharp, fieldGrid, layoutOf, reflowProperties, stickyTop, withQueries,
} from "../../web/page/screen_layout.mjs";

const { BUTTON, EDIT, LABEL, PICTURE } = ELEMENT;
const control = (id, kind, x, y, width, height, border = 0) => ({ id, kind, x, y, width, height, border });

// A dialog laid out as the program's is: two buttons on the right, labels
// naming rows of edit boxes, two labels over the boxes' columns, a row of
// one box, and the drawing area below.
const FORM = [
  control(1, BUTTON, 300, 40, 60, 20),
  control(2, BUTTON, 300, 10, 60, 20),
  control(3, LABEL, 105, 5, 30, 14),
  control(4, LABEL, 150, 4, 30, 14),
  control(5, LABEL, 10, 30, 80, 14),
  control(6, EDIT, 100, 28, 40, 20, 1),
  control(7, EDIT, 150, 28, 40, 20, 1),
  control(8, LABEL, 10, 60, 80, 14),
  control(9, EDIT, 100, 58, 40, 20, 1),
  control(10, PICTURE, 10, 90, 202, 102, 1),
];
const DIALOG = { width: 370, height: 200, controls: FORM };
const SPACING = { caption: 20, border: 2, margin: 10, gap: 6, sideMin: 100, roomBelow: 50, compactMargin: 4,
  compactGap: 3, compactSideMin: 80, compactPictureMin: 90 };

test("the window, the drawing area's frame and the screens come from the dialog and the page's measures", () => {
  const layout = layoutOf(DIALOG, SPACING);
  assert.deepEqual(layout.window, { width: 374, height: 224 });
  // The frame's top: the window's border, the caption, the control's top.
  assert.deepEqual(layout.frame, { top: 112, bottom: 214, width: 202, height: 102 });
  // Beside the panel: margins, the window, the gap, the panel at its narrowest.
  assert.equal(layout.queries.wide, "(not (pointer: coarse)) and (min-width: 500px) and (min-height: 122px)");
  assert.equal(layout.queries.template,
    "(not (pointer: coarse)) and (min-width: 394px) and (min-height: 152px), " + layout.queries.wide);
  assert.equal(layout.queries.compactLandscape, "(orientation: landscape) and (min-width: 181px)");
  assert.equal(layout.properties["--window-width"], "374px");
  assert.equal(layout.properties["--caption-height"], "20px");
  assert.equal(layout.properties["--picture-aspect"], "200 / 100");
  assert.equal(layout.properties["--picture-ratio"], "2");
});

test("the style sheet's custom media become the layout's screens, and an unknown one is refused", () => {
  const queries = { wide: "(min-width: 9px)", compactLandscape: "(orientation: landscape)" };
  assert.equal(withQueries("@media (--wide) { a {} }\n@media (--compact-landscape) { b {} }\n@media print { c {} }",
    queries), "@media (min-width: 9px) { a {} }\n@media (orientation: landscape) { b {} }\n@media print { c {} }");
  assert.throws(() => withQueries("@media (--narrow) {}", queries), /unknown screen: @media \(--narrow\)/);
});

test("the stage's sticky top keeps its whole drawing area in view", () => {
  const cases = [
    // [columns, screen height, frame's top in the stage, stage's height, margin, sticky top]
    // Above the panel the drawing area alone stays, at the very top.
    [1, 800, 187, 540, 16, -187],
    [1, 300, 187, 540, 16, -187],
    // Beside it the stage stays where it stood while it fits the screen...
    [2, 768, 187, 540, 16, 16],
    [2, 556, 187, 540, 16, 0],
    // ...else its bottom a margin above the screen's...
    [2, 390, 265, 529, 8, -147],
    // ...and never so high that the frame's top leaves the screen.
    [2, 200, 265, 529, 8, -265],
  ];
  for (const [columns, screenHeight, pictureTop, height, margin, wanted] of cases) {
    assert.equal(stickyTop({ columns, screenHeight, pictureTop, height, margin }), wanted,
      JSON.stringify([columns, screenHeight, pictureTop, height]));
  }
});

test("the labelled edit boxes become a grid: row labels, then a column for each column of boxes", () => {
  const { cells, editColumns } = fieldGrid(FORM);
  assert.equal(editColumns, 2);
  assert.deepEqual(Object.fromEntries(cells), {
    // The labels over the columns are the first row.
    3: { row: 1, column: 2 },
    4: { row: 1, column: 3 },
    5: { row: 2, column: 1 },
    6: { row: 2, column: 2 },
    7: { row: 2, column: 3 },
    8: { row: 3, column: 1 },
    9: { row: 3, column: 2 },
  });
});

test("without labels over the columns there is no header row; a label that names nothing gets a row of its own", () => {
  const form = [
    control(1, LABEL, 0, 0, 20, 10),
    control(2, EDIT, 30, 0, 40, 10),
    control(3, EDIT, 32, 20, 40, 10),
    // Beside a box but not left of the boxes' column, and one below them all.
    control(4, LABEL, 80, 20, 30, 10),
    control(5, LABEL, 0, 50, 90, 10),
  ];
  const { cells, editColumns } = fieldGrid(form);
  assert.equal(editColumns, 1);
  assert.deepEqual(Object.fromEntries(cells), {
    1: { row: 1, column: 1 },
    2: { row: 1, column: 2 },
    3: { row: 2, column: 2 },
    4: { row: 3, column: 1, span: 2 },
    5: { row: 4, column: 1, span: 2 },
  });
  assert.deepEqual(fieldGrid([control(1, BUTTON, 0, 0, 5, 5)]), { cells: new Map(), editColumns: 0 });
});

test("the buttons keep the template's order, top to bottom, then left to right", () => {
  const buttons = [control(1, BUTTON, 50, 30, 5, 5), control(2, BUTTON, 50, 10, 5, 5), control(3, BUTTON, 0, 30, 5, 5)];
  assert.deepEqual(Object.fromEntries(buttonOrder(buttons)), { 1: 3, 2: 1, 3: 2 });
});

test("the reflowed dialog's custom properties: each field's cell, each button's order, the grid's columns", () => {
  const { controls, fields } = reflowProperties(FORM);
  assert.deepEqual(fields, { "--edit-columns": "2" });
  assert.deepEqual(controls.get(7), { "--row": "2", "--column": "3" });
  assert.deepEqual(controls.get(1), { "--order": "2" });
  assert.deepEqual(controls.get(2), { "--order": "1" });
  assert.equal(controls.has(10), false);
});

test("the client point under a pointer is the same place in the element's own rectangle, however it is shown", () => {
  const cases = [
    // [box on the screen, rectangle in the client area, x, y, client point]
    // As laid out: the client point is the screen point less the box's corner, plus the rectangle's.
    [{ left: 100, top: 50, width: 89, height: 21 }, { x: 588, y: 46, width: 89, height: 21 }, 100, 50, [588, 46]],
    [{ left: 100, top: 50, width: 89, height: 21 }, { x: 588, y: 46, width: 89, height: 21 }, 188.9, 70.9, [676, 66]],
    // Reflowed wider and taller for a finger.
    [{ left: 0, top: 0, width: 178, height: 42 }, { x: 588, y: 46, width: 89, height: 21 }, 89.5, 41, [632, 66]],
    // The canvas shrunk to half: its mapping goes on beyond it.
    [{ left: 10, top: 10, width: 332, height: 170 }, { x: 11, y: 163, width: 664, height: 340 }, 5, 5, [1, 153]],
  ];
  for (const [box, rect, x, y, point] of cases) {
    assert.deepEqual(clientPointOf(box, rect, x, y), point, JSON.stringify([box, x, y]));
  }
});

test("a scaled canvas is drawn sharp while each of its pixels covers a device pixel at least", () => {
  const cases = [
    // [CSS pixels shown, canvas pixels, device pixel ratio, sharp]
    [664, 664, 1, true],
    [354, 664, 3, true],
    [354, 664, 1, false],
    [332, 664, 2, true],
    [331.5, 664, 2, false],
  ];
  for (const [shown, pixels, ratio, sharp] of cases) {
    assert.equal(drawnSharp(shown, pixels, ratio), sharp, JSON.stringify([shown, ratio]));
  }
});
