// The dialog's elements as descriptions (web/page/dialog_parts.mjs), which
// the page's backend and the page's build both make elements of: the
// drawing area's canvas inside its border, each control's rectangle and
// group, a hidden control hidden, the client area's groups in the order a
// small screen shows them.
import assert from "node:assert/strict";
import test from "node:test";

import { ELEMENT, GROUP, PICTURE_LABEL, controlPart, dialogPart, groupOf } from "../../web/page/dialog_parts.mjs";

const at = { x: 10, y: 162, width: 666, height: 341, align: 0, visible: true, text: "" };

test("the drawing area is a frame whose client area, inside its border, is the canvas", () => {
  const picture = controlPart({ ...at, id: 5, kind: ELEMENT.PICTURE, border: 1 });
  assert.deepEqual(picture.classes, ["tamrel-control", "tamrel-picture", "tamrel-bordered"]);
  assert.deepEqual(picture.properties, { "--x": "10px", "--y": "162px", "--w": "666px", "--h": "341px" });
  const [canvas] = picture.children;
  assert.equal(canvas.tag, "canvas");
  assert.deepEqual(canvas.attributes, { width: "664", height: "339", role: "img", "aria-label": PICTURE_LABEL });
  assert.equal(groupOf(ELEMENT.PICTURE), GROUP.DRAWING);
});

test("each kind of control is its element, in its group; a hidden one is hidden", () => {
  const cases = [
    // [kind, border, align, visible, tag, group, attributes, text]
    [ELEMENT.BUTTON, 0, 0, true, "button", GROUP.BUTTONS, { "data-window": "2", type: "button" }, "Quit"],
    [ELEMENT.EDIT, 1, 0, true, "input", GROUP.FIELDS, { "data-window": "2", type: "text", spellcheck: "false" }, ""],
    [ELEMENT.LABEL, 0, 2, false, "div", GROUP.FIELDS, { "data-window": "2", hidden: "" }, "Quit"],
  ];
  for (const [kind, border, align, visible, tag, group, attributes, text] of cases) {
    const part = controlPart({ ...at, id: 2, kind, border, align, visible, text: "Quit" });
    assert.equal(part.tag, tag);
    assert.deepEqual(part.attributes, attributes, tag);
    assert.equal(part.text, text, tag);
    assert.equal(part.classes.includes("tamrel-bordered"), border > 0, tag);
    assert.equal(groupOf(kind), group);
  }
  assert.equal(controlPart({ ...at, id: 3, kind: ELEMENT.LABEL, border: 0, align: 2, text: "X" })
    .properties["--align"], "right");
});

test("the window holds its caption, with a close box out of the tab order, and its client area's groups", () => {
  const window = dialogPart(687, 514, "Tamrel");
  assert.equal(window.attributes["aria-label"], "Tamrel");
  const [caption, client] = window.children;
  assert.equal(caption.children[0].text, "Tamrel");
  assert.deepEqual(caption.children[1].attributes, { type: "button", tabindex: "-1", "aria-label": "Close" });
  assert.deepEqual(client.properties, { "--client-width": "687px", "--client-height": "514px" });
  assert.deepEqual(client.children.map((group) => group.classes[0]), [GROUP.BUTTONS, GROUP.FIELDS, GROUP.DRAWING]);
});
