// The program's dialog as elements of the page, described without touching
// a page: the window, its caption and client area, and each control with the
// rectangle the program lays it out at. The page's backend makes elements of
// these descriptions (tamrel_page.mjs), and the page's build writes the same
// ones into index.html (web/make_page.mjs), so that the dialog the page shows
// while the program loads is the very one it gets, box for box.
//
// A description: { tag, classes, attributes, properties, text, children },
// properties being the element's CSS custom properties. The style sheet lays
// the dialog out from them: at the template's rectangles on a screen that
// has room for it, reflowed for touch on a small one.

// The numbers the module uses; the same are in platform/web/web_backend.cpp.
export const ELEMENT = { BUTTON: 1, EDIT: 2, LABEL: 3, PICTURE: 4 };
// The class each kind of element has, which the page's style sheet names.
const KIND_CLASS = {
  [ELEMENT.BUTTON]: "tamrel-button",
  [ELEMENT.EDIT]: "tamrel-edit",
  [ELEMENT.LABEL]: "tamrel-label",
  [ELEMENT.PICTURE]: "tamrel-picture",
};
// The client area's groups, in the order a small screen shows them: the
// buttons, the labelled edit boxes, and the drawing area last, where it
// stays in view as the page scrolls.
export const GROUP = { BUTTONS: "tamrel-buttons", FIELDS: "tamrel-fields", DRAWING: "tamrel-drawing" };
const KIND_GROUP = {
  [ELEMENT.BUTTON]: GROUP.BUTTONS,
  [ELEMENT.EDIT]: GROUP.FIELDS,
  [ELEMENT.LABEL]: GROUP.FIELDS,
  [ELEMENT.PICTURE]: GROUP.DRAWING,
};
const ALIGNMENT = ["left", "center", "right"];
// What the drawing area is called until the page describes what it shows.
export const PICTURE_LABEL = "The drawing area";

function part(tag, classes, { attributes = {}, properties = {}, text = "", children = [] } = {}) {
  return { tag, classes, attributes, properties, text, children };
}

const px = (value) => `${value}px`;

// The dialog's window: `width` x `height` is its client area.
export function dialogPart(width, height, caption) {
  return part("section", ["tamrel-window"], {
    attributes: { "aria-label": caption },
    children: [
      part("header", ["tamrel-caption"], {
        children: [
          part("span", [], { text: caption }),
          part("button", ["tamrel-close"], { attributes: { type: "button", tabindex: "-1", "aria-label": "Close" },
            text: "\u00d7" }),
        ],
      }),
      part("div", ["tamrel-client"], {
        properties: { "--client-width": px(width), "--client-height": px(height) },
        children: Object.values(GROUP).map((group) => part("div", [group])),
      }),
    ],
  });
}

// A control, at its rectangle in the client area: a button, an edit box, a
// label, or the drawing area (a frame whose client area, inside the border,
// is the canvas, one canvas pixel to a screen pixel).
export function controlPart({ id, kind, x, y, width, height, border, align, visible, text }) {
  const classes = ["tamrel-control", KIND_CLASS[kind]];
  if (border > 0) {
    classes.push("tamrel-bordered");
  }
  const attributes = { "data-window": String(id) };
  if (!visible) {
    attributes.hidden = "";
  }
  const properties = { "--x": px(x), "--y": px(y), "--w": px(width), "--h": px(height) };
  if (kind === ELEMENT.BUTTON) {
    return part("button", classes, { attributes: { ...attributes, type: "button" }, properties, text });
  }
  if (kind === ELEMENT.EDIT) {
    return part("input", classes, { attributes: { ...attributes, type: "text", spellcheck: "false" }, properties });
  }
  if (kind === ELEMENT.PICTURE) {
    const canvas = part("canvas", [], { attributes: { width: String(width - 2 * border),
      height: String(height - 2 * border), role: "img", "aria-label": PICTURE_LABEL } });
    return part("div", classes, { attributes, properties, children: [canvas] });
  }
  return part("div", classes, { attributes, properties: { ...properties, "--align": ALIGNMENT[align] }, text });
}

// The group of the client area that a control of this kind goes into.
export function groupOf(kind) {
  return KIND_GROUP[kind];
}

// The browser's sans face runs wider than the dialog font it stands for: a
// label of the dialog in `root` that would not fit its rectangle is set a
// little smaller. The dialog must be laid out (shown).
export function fitLabels(root) {
  const SMALLEST = 8;
  for (const label of root.querySelectorAll(".tamrel-label")) {
    label.style.removeProperty("--fitted-size");
    for (let size = 11; size > SMALLEST && label.scrollWidth > label.clientWidth; --size) {
      label.style.setProperty("--fitted-size", `${size - 1}px`);
    }
  }
}
