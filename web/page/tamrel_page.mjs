// The page's half of Tamrel's window layer (the module's half is
// platform/web/web_backend.cpp): the dialog as elements of the page at the
// pixel rectangles the module lays it out at, the presented pictures on a
// canvas, and the browser's input queued until the module waits for it.
// The elements are those of web/page/dialog_parts.mjs, which the style sheet
// lays out for the screen; a pointer is mapped to the client pixel the
// program laid out beneath it, in whichever layout.
import { ELEMENT, controlPart, dialogPart, fitLabels, groupOf } from "./dialog_parts.mjs";
import { canTakeFocus } from "./focus_handover.mjs";
import { clientOfWorld } from "./layout.mjs";
import { clientPointOf, drawnSharp, reflowProperties } from "./screen_layout.mjs";

// An element made from its description (dialog_parts.mjs).
function elementOf({ tag, classes, attributes, properties, text, children }) {
  const element = document.createElement(tag);
  element.classList.add(...classes);
  Object.entries(attributes).forEach(([name, value]) => element.setAttribute(name, value));
  Object.entries(properties).forEach(([name, value]) => element.style.setProperty(name, value));
  if (text) {
    element.textContent = text;
  }
  element.append(...children.map(elementOf));
  return element;
}

// The rectangle of the client area that the program laid a control out at.
function templateOf(element) {
  const [x, y, width, height] = ["--x", "--y", "--w", "--h"].map((name) =>
    parseFloat(element.style.getPropertyValue(name)));
  return { x, y, width, height };
}

export class TamrelPage {
  // host: the element the dialog goes into. onPresent(canvas) follows every
  // picture put on a canvas; onEnded(exitCode) the program's end; pending()
  // is true while the rest of the page has yet to show what a picture told.
  // takeFocus: the dialog takes the focus when it shows (a restart, whose
  // button goes), as a window that opens does.
  constructor(host, { onPresent = () => {}, onEnded = () => {}, pending = () => false, takeFocus = false } = {}) {
    this.host = host;
    this.takeFocus = takeFocus;
    // The control the program gave the focus last.
    this.focusWanted = null;
    this.onPresent = onPresent;
    this.onEnded = onEnded;
    this.pending = pending;
    this.elements = new Map();
    this.events = [];
    this.wakeModule = null;
    // What waits for the program to have handled its events (settled()),
    // and the releases of clicks still to come (clickButton).
    this.settling = [];
    this.releasing = 0;
    this.dialog = null;
    this.listeners = [];
    // Pictures the module presented, drawn or not; the one waiting for the
    // browser to show the one before it; a picture drawn in this task.
    this.presented = 0;
    this.waiting = null;
    this.drawnThisTask = false;
    // Watches the canvas's size on the screen, which says whether it is
    // drawn sharp.
    this.sizes = null;
    // The program's facts (web/page_facts.cpp), once its module has started.
    this.facts = null;
  }

  static EVENT = { MOUSE_MOVE: 1, MOUSE_BUTTON: 2, MOUSE_WHEEL: 3, KEY: 4, CLOSE: 5 };
  static EVENT_FIELDS = 7;
  // The virtual-key codes of the keys the dialog manager handles itself.
  static VK = { TAB: 9, RETURN: 13, ESCAPE: 27, SPACE: 32 };
  static WHEEL_DELTA = 120;
  // A finger held this long without moving, then lifted, is a right press:
  // the goal.
  static LONG_PRESS_MS = 500;
  // A finger that moves farther than this (CSS pixels) drags the cursor.
  static TAP_SLOP = 8;

  createDialog(id, width, height, caption) {
    const frame = elementOf(dialogPart(width, height, caption));
    frame.querySelector(".tamrel-close").addEventListener("click", () => this.queue(TamrelPage.EVENT.CLOSE, id));
    const client = frame.querySelector(".tamrel-client");
    frame.hidden = true;
    this.host.append(frame);
    // A screen turned or a window resized may bring the template layout,
    // whose labels are then fitted to their rectangles.
    this.listen(window, "resize", () => this.fitLabels());
    this.elements.set(id, frame);
    this.dialog = { id, frame, client, controls: [], picture: null };
    this.listenToInput(id, client);
  }

  addControl(dialogId, id, kind, x, y, width, height, border, align, visible, text) {
    const element = elementOf(controlPart({ id, kind, x, y, width, height, border, align, visible, text }));
    if (kind === ELEMENT.BUTTON) {
      // A click that came without a press and a release (element.click(), a
      // screen reader's or voice control's activation) presses the button
      // as the mouse would; Enter and Space are the dialog manager's keys.
      element.addEventListener("click", (event) => {
        if (event.detail === 0) {
          this.clickButton(dialogId, x + width / 2, y + height / 2);
        }
      });
    } else if (kind === ELEMENT.PICTURE) {
      element.canvas = element.querySelector("canvas");
      element.context = element.canvas.getContext("2d");
    }
    const dialog = this.elements.get(dialogId);
    dialog.querySelector(`.${groupOf(kind)}`).append(element);
    this.elements.set(id, element);
    if (this.dialog && dialogId === this.dialog.id) {
      this.dialog.controls.push({ id, kind, x, y, width, height, border });
      if (kind === ELEMENT.PICTURE && !this.dialog.picture) {
        // The client pixel of the canvas's top-left pixel, inside the border.
        this.dialog.picture = { canvas: element.canvas, x: x + border, y: y + border };
      }
    }
  }

  // The labels fitted to their rectangles once the dialog is shown, when the
  // browser has laid them out.
  fitLabels() {
    if (this.dialog && !this.dialog.frame.hidden) {
      fitLabels(this.dialog.client);
    }
  }

  show(id) {
    const element = this.elements.get(id);
    if (!element) {
      return;
    }
    element.hidden = false;
    if (this.dialog && id === this.dialog.id) {
      this.arrange();
      // The dialog that stood in place while the program loaded goes.
      this.host.querySelectorAll(".tamrel-stand-in").forEach((standIn) => standIn.remove());
      this.watchCanvas();
      if (this.takeFocus && (document.activeElement === document.body || !canTakeFocus(document.activeElement))) {
        // The program gave its focus while the dialog was hidden.
        const wanted = this.elements.get(this.focusWanted) || this.dialog.client.querySelector("button, input");
        if (wanted) {
          wanted.focus({ preventScroll: true });
        }
      }
    }
    this.fitLabels();
    TamrelPage.nameEditBoxes(element);
  }

  // Where each control goes when the dialog is reflowed for a small screen:
  // the labelled edit boxes on the grid their rectangles make, the buttons
  // in the order the template shows them.
  arrange() {
    const { controls, client } = this.dialog;
    const set = (element, properties) =>
      Object.entries(properties).forEach(([name, value]) => element.style.setProperty(name, value));
    const placed = reflowProperties(controls);
    set(client.querySelector(".tamrel-fields"), placed.fields);
    placed.controls.forEach((properties, id) => set(this.elements.get(id), properties));
  }

  // The canvas is drawn sharp while each of its pixels covers a device pixel
  // at least, and smoothed below that, so that no line drops out.
  watchCanvas() {
    const { picture } = this.dialog;
    if (!picture || this.sizes) {
      return;
    }
    const { canvas } = picture;
    const judge = () => canvas.classList.toggle("tamrel-smoothed",
      !drawnSharp(canvas.getBoundingClientRect().width, canvas.width, devicePixelRatio));
    this.sizes = new ResizeObserver(judge);
    this.sizes.observe(canvas);
    // A zoom changes the device pixels under a CSS pixel.
    this.listen(window, "resize", judge);
  }

  // The client pixel under the screen point (x, y), over `target`: over a
  // control, the same place in the rectangle the program laid it out at;
  // elsewhere, where the drawing area's own mapping takes it, whatever the
  // canvas's scale. In the template layout both are the client area's own
  // pixel. `onControl` says which it was.
  clientPointAt(target, x, y) {
    const { client, picture } = this.dialog;
    const control = target instanceof Element ? target.closest(".tamrel-control") : null;
    if (control && client.contains(control) && !control.classList.contains("tamrel-picture")) {
      return { point: clientPointOf(control.getBoundingClientRect(), templateOf(control), x, y), onControl: true };
    }
    if (!picture) {
      return { point: clientPointOf(client.getBoundingClientRect(), { x: 0, y: 0, width: client.offsetWidth,
        height: client.offsetHeight }, x, y), onControl: false };
    }
    const { canvas } = picture;
    const rect = { x: picture.x, y: picture.y, width: canvas.width, height: canvas.height };
    return { point: clientPointOf(canvas.getBoundingClientRect(), rect, x, y), onControl: target === canvas };
  }

  // The dialog reflowed for a small screen has no client area between its
  // controls: nothing the program laid out is under a press there.
  get reflowed() {
    return getComputedStyle(this.dialog.client.querySelector(".tamrel-buttons")).display !== "contents";
  }

  // Each edit box is named by the labels that stand for it: the one to its
  // left on its row and, where the row has more than one box, the one above
  // its column ("Camera Direction X").
  static nameEditBoxes(dialog) {
    const rect = (element) => {
      const { x, y, width, height } = templateOf(element);
      return { left: x, top: y, right: x + width, bottom: y + height };
    };
    const labels = [...dialog.querySelectorAll(".tamrel-label")].filter((label) => label.textContent);
    const edits = [...dialog.querySelectorAll(".tamrel-edit")];
    const middle = (r) => (r.top + r.bottom) / 2;
    const onRow = (a, b) => middle(a) >= b.top && middle(a) <= b.bottom;
    edits.forEach((edit) => {
      const box = rect(edit);
      const rowLabel = labels.map((label) => [label, rect(label)])
        .filter(([, r]) => r.right <= box.left && onRow(r, box))
        .sort(([, a], [, b]) => b.right - a.right)[0];
      const sharesRow = edits.some((other) => other !== edit && onRow(rect(other), box));
      const columnLabel = labels.map((label) => [label, rect(label)])
        .filter(([, r]) => r.bottom <= box.top && r.left < box.right && r.right > box.left)
        .sort(([, a], [, b]) => b.bottom - a.bottom)[0];
      const words = [rowLabel && rowLabel[0].textContent, sharesRow && columnLabel && columnLabel[0].textContent];
      edit.setAttribute("aria-label", words.filter(Boolean).join(" "));
    });
  }

  // pixels: the module's memory, RGBA row by row. A picture stays on the
  // canvas for at least one of the browser's frames: one presented in the
  // same task as the picture before it (the frame that follows the black of
  // "Clear") waits for the next frame, and only the latest waiting picture
  // is drawn, so that a flood of pictures coalesces instead of queuing.
  present(id, pixels, width, height) {
    const element = this.elements.get(id);
    if (!element || !element.canvas) {
      return;
    }
    this.presented += 1;
    const clamped = new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, width * height * 4);
    if (!this.drawnThisTask) {
      this.draw(element, new ImageData(clamped, width, height));
      return;
    }
    const waitedFor = this.waiting !== null;
    this.waiting = { element, image: new ImageData(new Uint8ClampedArray(clamped), width, height) };
    if (!waitedFor) {
      // The first frame shows what is on the canvas; the next one draws.
      requestAnimationFrame(() => requestAnimationFrame(() => {
        const { element: shownOn, image } = this.waiting;
        this.waiting = null;
        if (shownOn.isConnected) {
          this.draw(shownOn, image);
        }
      }));
    }
  }

  draw(element, image) {
    element.context.putImageData(image, 0, 0);
    this.drawnThisTask = true;
    queueMicrotask(() => { this.drawnThisTask = false; });
    this.onPresent(element.canvas);
  }

  // What the drawing area shows, for screen readers.
  describe(text) {
    const picture = this.dialog && this.dialog.client.querySelector(".tamrel-picture canvas");
    if (picture && picture.getAttribute("aria-label") !== text) {
      picture.setAttribute("aria-label", text);
    }
  }

  // The program's own input at a world point of the drawing area, as a
  // shared link replays it: a left or right click there (0 or 2), or the
  // mouse moved there, at the client point the program's mouse mapping
  // takes to it.
  atWorldPoint(x, y, button) {
    const { EVENT } = TamrelPage;
    const [px, py] = clientOfWorld(this.facts, x, y);
    this.queue(EVENT.MOUSE_MOVE, this.dialog.id, px, py);
    if (button !== undefined) {
      this.pressButton(this.dialog.id, px, py, button);
    }
  }

  // "Check Tamrel" and the like, pressed as the mouse presses them.
  pressButtonNamed(text) {
    const button = [...this.dialog.client.querySelectorAll("button")].find((b) => b.textContent === text);
    const { x, y, width, height } = templateOf(button);
    this.pressButton(this.dialog.id, x + width / 2, y + height / 2);
  }

  // A left click at a client point as a mouse makes one: the release in a
  // task of its own once the program has handled the press, so that what
  // the press drew is on the screen before what the release does ("Clear"'s
  // black, which the next picture would otherwise replace unseen).
  clickButton(dialogId, x, y) {
    const { EVENT } = TamrelPage;
    const time = Math.floor(performance.now()) >>> 0;
    this.queue(EVENT.MOUSE_BUTTON, dialogId, 0, 1, Math.floor(x), Math.floor(y), time);
    this.releasing += 1;
    this.settled().then(() => setTimeout(() => {
      this.releasing -= 1;
      if (this.dialog && this.dialog.id === dialogId) {
        this.queue(EVENT.MOUSE_BUTTON, dialogId, 0, 0, Math.floor(x), Math.floor(y), time);
      }
    }, 0));
  }

  // A press and a release of a mouse button (the left one unless said) at a
  // client point.
  pressButton(dialogId, x, y, button = 0) {
    const { EVENT } = TamrelPage;
    const time = Math.floor(performance.now()) >>> 0;
    this.queue(EVENT.MOUSE_BUTTON, dialogId, button, 1, Math.floor(x), Math.floor(y), time);
    this.queue(EVENT.MOUSE_BUTTON, dialogId, button, 0, Math.floor(x), Math.floor(y), time);
  }

  focus(id) {
    const element = this.elements.get(id);
    if (this.dialog && id === this.dialog.id) {
      if (this.dialog.frame.contains(document.activeElement)) {
        document.activeElement.blur();
      }
    } else if (element && document.activeElement !== element) {
      this.focusWanted = id;
      element.focus({ preventScroll: true });
    }
  }

  destroy(id) {
    const element = this.elements.get(id);
    if (!element) {
      return;
    }
    element.remove();
    this.elements.delete(id);
    if (this.dialog && id === this.dialog.id) {
      this.stopListening();
      this.dialog = null;
    }
  }

  ended(exitCode) {
    this.removeAll();
    this.onEnded(exitCode);
  }

  // What the program left on the page goes with it, as a process's windows do.
  removeAll() {
    this.stopListening();
    this.elements.forEach((element) => element.remove());
    this.elements.clear();
    this.dialog = null;
    this.hearSettled();
  }

  // True while the program waits for input and none is queued: everything
  // given to it so far has been handled and drawn, and the rest of the page
  // (pending()) has nothing left to show of it.
  get idle() {
    return this.wakeModule !== null && this.events.length === 0 && this.waiting === null && this.releasing === 0
      && !this.pending();
  }

  // Resolves once the program has handled every event given it so far and
  // waits for the next, or has ended.
  settled() {
    if (!this.dialog || (this.wakeModule !== null && this.events.length === 0)) {
      return Promise.resolve();
    }
    return new Promise((resolve) => this.settling.push(resolve));
  }

  hearSettled() {
    const settling = this.settling;
    this.settling = [];
    settling.forEach((resolve) => resolve());
  }

  // Resolves when an event is queued (at once when one is).
  nextEvent() {
    if (this.events.length > 0) {
      return Promise.resolve();
    }
    this.hearSettled();
    return new Promise((resolve) => {
      this.wakeModule = resolve;
    });
  }

  // Writes the oldest event into heap[at...]; 0 when none is left.
  takeEvent(heap, at) {
    const event = this.events.shift();
    if (!event) {
      return 0;
    }
    heap.fill(0, at, at + TamrelPage.EVENT_FIELDS);
    heap.set(event, at);
    return 1;
  }

  queue(...event) {
    this.events.push(event);
    if (this.wakeModule) {
      const wake = this.wakeModule;
      this.wakeModule = null;
      wake();
    }
  }

  // The mouse is followed over the whole page, in the dialog's client
  // coordinates: the module keeps what a window system would (outside the
  // dialog only while a pressed button holds the capture).
  listenToInput(id, client) {
    const { EVENT, VK } = TamrelPage;
    const at = (event) => this.clientPointAt(event.target, event.clientX, event.clientY).point;
    const time = (event) => Math.floor(event.timeStamp) >>> 0;
    const inDialog = (event) => this.dialog && this.dialog.frame.contains(event.target);
    this.listen(window, "mousemove", (event) => this.queue(EVENT.MOUSE_MOVE, id, ...at(event)));
    this.listen(window, "mousedown", (event) => {
      if (!inDialog(event)) {
        return;
      }
      const { point, onControl } = this.clientPointAt(event.target, event.clientX, event.clientY);
      if (!onControl && this.reflowed) {
        return;
      }
      // Right and middle presses are the program's alone: no focus, menu or scrolling.
      if (event.button !== 0) {
        event.preventDefault();
      }
      this.queue(EVENT.MOUSE_BUTTON, id, event.button, 1, ...point, time(event));
    });
    this.listen(window, "mouseup", (event) =>
      this.queue(EVENT.MOUSE_BUTTON, id, event.button, 0, ...at(event), time(event)));
    this.listen(client, "contextmenu", (event) => event.preventDefault());
    this.listenToTouch(id, client, at);
    // Over the drawing area the wheel is the program's; elsewhere it scrolls
    // the page, and with Ctrl (a trackpad's pinch too) it zooms the page.
    this.listen(client, "wheel", (event) => {
      if (event.ctrlKey || !event.target.closest(".tamrel-picture")) {
        return;
      }
      event.preventDefault();
      if (event.deltaY !== 0) {
        this.queue(EVENT.MOUSE_WHEEL, id, ...at(event), -Math.sign(event.deltaY) * TamrelPage.WHEEL_DELTA);
      }
    }, { passive: false });
    const key = (pressed) => (event) => {
      const focused = document.activeElement;
      if (focused !== document.body && !this.dialog.frame.contains(focused)) {
        return;
      }
      const windowId = focused && focused.dataset.window ? Number(focused.dataset.window) : 0;
      // Tab from the dialog's last stop (Shift+Tab from its first) leaves it
      // for the rest of the page, as a keyboard user expects of a page; in
      // between, the dialog keeps its own order.
      if (event.keyCode === VK.TAB && this.leavesDialog(focused, event.shiftKey)) {
        return;
      }
      // keyCode is the Windows virtual-key code the dialog manager expects.
      const code = event.keyCode;
      const onButton = focused instanceof HTMLButtonElement;
      if (code === VK.TAB || code === VK.ESCAPE || code === VK.RETURN || (code === VK.SPACE && onButton)) {
        event.preventDefault();
      }
      this.queue(EVENT.KEY, id, code, pressed ? 1 : 0, event.shiftKey ? 1 : 0, windowId);
    };
    this.listen(document, "keydown", key(true));
    this.listen(document, "keyup", key(false));
  }

  // A finger on the drawing area: a tap is a left click (the start), a long
  // press a right click (the goal), a finger moving drags the cursor marker;
  // none of it scrolls or zooms the page. What the touch was is known when
  // the finger lifts: one that moved past the slop at any time was a drag,
  // however slowly it moved, and sets neither point. A second finger makes
  // it a pinch, which sets nothing either, and a touch the browser cancels
  // sets nothing. A finger held still long enough marks the picture
  // (data-press="long"), so that the visitor sees that lifting it now places
  // the goal. Elsewhere touch is the browser's.
  listenToTouch(id, client, at) {
    const { EVENT } = TamrelPage;
    let touch = null;
    const time = () => Math.floor(performance.now()) >>> 0;
    const click = (button, point) => {
      this.queue(EVENT.MOUSE_BUTTON, id, button, 1, ...point, time());
      this.queue(EVENT.MOUSE_BUTTON, id, button, 0, ...point, time());
    };
    const forget = () => {
      if (touch) {
        clearTimeout(touch.timer);
        touch.picture.removeAttribute("data-press");
      }
      touch = null;
    };
    this.listen(client, "touchstart", (event) => {
      if (event.touches.length !== 1 || !event.target.closest(".tamrel-picture")) {
        forget();
        return;
      }
      event.preventDefault();
      forget();
      const finger = event.touches[0];
      const point = at(finger);
      const picture = event.target.closest(".tamrel-picture");
      const held = { x: finger.clientX, y: finger.clientY, point, picture, moved: false, long: false };
      held.timer = setTimeout(() => {
        if (touch === held && !held.moved) {
          held.long = true;
          picture.setAttribute("data-press", "long");
        }
      }, TamrelPage.LONG_PRESS_MS);
      touch = held;
      this.queue(EVENT.MOUSE_MOVE, id, ...point);
    }, { passive: false });
    this.listen(client, "touchmove", (event) => {
      if (!touch) {
        return;
      }
      event.preventDefault();
      const finger = event.touches[0];
      if (Math.hypot(finger.clientX - touch.x, finger.clientY - touch.y) > TamrelPage.TAP_SLOP) {
        touch.moved = true;
        touch.picture.removeAttribute("data-press");
      }
      touch.point = at(finger);
      this.queue(EVENT.MOUSE_MOVE, id, ...touch.point);
    }, { passive: false });
    const lift = (event) => {
      if (!touch) {
        return;
      }
      event.preventDefault();
      if (!touch.moved && event.type === "touchend") {
        click(touch.long ? 2 : 0, touch.point);
      }
      forget();
    };
    this.listen(client, "touchend", lift, { passive: false });
    this.listen(client, "touchcancel", lift, { passive: false });
  }

  leavesDialog(focused, backwards) {
    const stops = [...this.dialog.client.querySelectorAll("button, input")].filter((stop) => !stop.hidden);
    return stops.length > 0 && focused === (backwards ? stops[0] : stops[stops.length - 1]);
  }

  listen(target, type, handler, options) {
    target.addEventListener(type, handler, options);
    this.listeners.push(() => target.removeEventListener(type, handler, options));
  }

  stopListening() {
    this.listeners.forEach((remove) => remove());
    this.listeners = [];
    if (this.sizes) {
      this.sizes.disconnect();
      this.sizes = null;
    }
  }
}
