// The page's arithmetic of places (web/page/layout.mjs): the pixel under a
// pointer on a scaled element, and the program's mouse mapping both ways.
import assert from "node:assert/strict";
import test from "node:test";

import {
  clientOfWorld, picturePixelOfWorld, pixelUnder, worldOfClient, worldOfPicturePixel,
} from "../../web/page/layout.mjs";

// The program's drawing area, as its facts give it; and a small odd one, where
// the halves are rounded down.
const PROGRAM = { pictureLeft: 11, pictureTop: 163, pictureWidth: 664, pictureHeight: 339 };
const SMALL = { pictureLeft: 2, pictureTop: 3, pictureWidth: 5, pictureHeight: 7 };

test("the pixel under a pointer, at every scale of the element", () => {
  const cases = [
    // [box, width, height, x, y, pixel]
    [{ left: 10, top: 20, width: 100, height: 50 }, 100, 50, 10, 20, [0, 0]],
    [{ left: 10, top: 20, width: 100, height: 50 }, 100, 50, 10.99, 20.5, [0, 0]],
    [{ left: 10, top: 20, width: 100, height: 50 }, 100, 50, 109.99, 69.99, [99, 49]],
    [{ left: 10, top: 20, width: 100, height: 50 }, 100, 50, 9.5, 20, [-1, 0]],
    // Shrunk to half: two of its pixels under each CSS pixel.
    [{ left: 0, top: 0, width: 50, height: 25 }, 100, 50, 10.25, 10.75, [20, 21]],
    // Enlarged three times on a HiDPI screen.
    [{ left: 4, top: 4, width: 300, height: 150 }, 100, 50, 7.5, 9, [1, 1]],
  ];
  for (const [box, width, height, x, y, pixel] of cases) {
    assert.deepEqual(pixelUnder(box, width, height, x, y), pixel, JSON.stringify([box, x, y]));
  }
});

test("the mouse mapping: x = px - halfWidth - left, y = halfHeight - py + top", () => {
  const cases = [
    // [facts, client pixel, world point]
    [PROGRAM, [11, 163], [-332, 169]],
    [PROGRAM, [11 + 332, 163 + 169], [0, 0]],
    [PROGRAM, [11 + 663, 163 + 338], [331, -169]],
    [SMALL, [2, 3], [-2, 3]],
    [SMALL, [6, 9], [2, -3]],
    // Off the drawing area the mapping goes on.
    [SMALL, [0, 0], [-4, 6]],
  ];
  for (const [facts, client, world] of cases) {
    assert.deepEqual(worldOfClient(facts, ...client), world, `client ${client}`);
    assert.deepEqual(clientOfWorld(facts, ...world), client, `world ${world}`);
  }
});

test("a world point made from a client pixel maps back to that pixel, across the whole dialog", () => {
  for (let px = -20; px < 700; px += 7) {
    for (let py = -20; py < 520; py += 11) {
      assert.deepEqual(clientOfWorld(PROGRAM, ...worldOfClient(PROGRAM, px, py)), [px, py]);
    }
  }
});

test("a pixel of the drawing area itself, and none beside it", () => {
  const cases = [
    [SMALL, 0, 0, [-2, 3]],
    [SMALL, 4, 6, [2, -3]],
    [SMALL, 5, 0, null],
    [SMALL, 0, 7, null],
    [SMALL, -1, 3, null],
    [SMALL, 2, -1, null],
    [PROGRAM, 332, 169, [0, 0]],
  ];
  for (const [facts, px, py, world] of cases) {
    assert.deepEqual(worldOfPicturePixel(facts, px, py), world, `pixel ${px}, ${py}`);
    if (world) {
      assert.deepEqual(picturePixelOfWorld(facts, ...world), [px, py], `world ${world}`);
    }
  }
});
