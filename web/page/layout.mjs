// The page's arithmetic of places: the pixel of an element under a pointer,
// whatever the element's scale; and the program's mouse mapping between the
// dialog's client pixels and world points, its numbers taken from the
// program's facts. Where the dialog goes on a screen: screen_layout.mjs.

// The pixel of an element of `width` x `height` pixels of its own (before
// any scale) under the viewport point (x, y), the element's box on the
// screen being `box`.
export function pixelUnder(box, width, height, x, y) {
  return [Math.floor((x - box.left) * width / box.width), Math.floor((y - box.top) * height / box.height)];
}

// The world point the program's mouse mapping takes a client pixel of the
// dialog to: x = px - halfWidth - left, y = halfHeight - py + top.
export function worldOfClient(facts, px, py) {
  return [px - Math.floor(facts.pictureWidth / 2) - facts.pictureLeft,
    Math.floor(facts.pictureHeight / 2) - py + facts.pictureTop];
}

// The client pixel that the mapping takes to the world point (x, y).
export function clientOfWorld(facts, x, y) {
  return [x + Math.floor(facts.pictureWidth / 2) + facts.pictureLeft,
    Math.floor(facts.pictureHeight / 2) - y + facts.pictureTop];
}

// The world point of a pixel of the drawing area itself, whose top-left
// pixel lies where the mapping expects it; null off the drawing area.
export function worldOfPicturePixel(facts, px, py) {
  if (px < 0 || py < 0 || px >= facts.pictureWidth || py >= facts.pictureHeight) {
    return null;
  }
  return worldOfClient(facts, px + facts.pictureLeft, py + facts.pictureTop);
}

// The pixel of the drawing area that holds the world point (x, y): the one
// worldOfPicturePixel takes to it.
export function picturePixelOfWorld(facts, x, y) {
  const [px, py] = clientOfWorld(facts, x, y);
  return [px - facts.pictureLeft, py - facts.pictureTop];
}
