// The page's half of Tamrel's window layer (the module's half is
// platform/web/web_backend.cpp): the dialog as elements of the page at the
// pixel rectangles the module lays it out at, the presented pictures on a
// canvas, and the browser's input queued until the module waits for it.
import { clientOfWorld, fitting, pixelUnder } from "./layout.mjs";

export class TamrelPage {
  // host: the element the dialog goes into. onPresent(canvas) follows every
  // picture put on a canvas; onEnded(exitCode) the program's end; pending()
  // is true while the rest of the page has yet to show what a picture told.
  constructor(host, { onPresent = () => {}, onEnded = () => {}, pending = () => false } = {}) {
    this.host = host;
    this.onPresent = onPresent;
    this.onEnded = onEnded;
    this.pending = pending;
    this.elements = new Map();
    this.events = [];
    this.wakeModule = null;
    this.dialog = null;
    this.listeners = [];
    // Pictures the module presented, drawn or not; the one waiting for the
    // browser to show the one before it; a picture drawn in this task.
    this.presented = 0;
    this.waiting = null;
    this.drawnThisTask = false;
    this.fitted = null;
    // The program's facts (web/page_facts.cpp), once its module has started.
    this.facts = null;
  }

  // The numbers the module uses; the same are in web_backend.cpp.
  static ELEMENT = { BUTTON: 1, EDIT: 2, LABEL: 3, PICTURE: 4 };
  // The class each kind of element has, which the page's style sheet names.
  static KIND_CLASS = {
    [TamrelPage.ELEMENT.BUTTON]: "tamrel-button",
    [TamrelPage.ELEMENT.EDIT]: "tamrel-edit",
    [TamrelPage.ELEMENT.LABEL]: "tamrel-label",
    [TamrelPage.ELEMENT.PICTURE]: "tamrel-picture",
  };
  static EVENT = { MOUSE_MOVE: 1, MOUSE_BUTTON: 2, MOUSE_WHEEL: 3, KEY: 4, CLOSE: 5 };
  static EVENT_FIELDS = 7;
  static ALIGNMENT = ["left", "center", "right"];
  // The virtual-key codes of the keys the dialog manager handles itself.
  static VK = { TAB: 9, RETURN: 13, ESCAPE: 27, SPACE: 32 };
  static WHEEL_DELTA = 120;
  // A finger held this long without moving, then lifted, is a right press:
  // the goal.
  static LONG_PRESS_MS = 500;
  // A finger that moves farther than this (CSS pixels) drags the cursor.
  static TAP_SLOP = 8;

  createDialog(id, width, height, caption) {
    const frame = document.createElement("section");
    frame.className = "tamrel-window";
    frame.setAttribute("aria-label", caption);
    const title = document.createElement("header");
    title.className = "tamrel-caption";
    const text = document.createElement("span");
    text.textContent = caption;
    const close = document.createElement("button");
    close.className = "tamrel-close";
    close.type = "button";
    close.tabIndex = -1;
    close.setAttribute("aria-label", "Close");
    close.textContent = "\u00d7";
    close.addEventListener("click", () => this.queue(TamrelPage.EVENT.CLOSE, id));
    title.append(text, close);
    const client = document.createElement("div");
    client.className = "tamrel-client";
    client.style.width = `${width}px`;
    client.style.height = `${height}px`;
    frame.append(title, client);
    frame.hidden = true;
    // The dialog is scaled down to fit a narrow screen; its box on the
    // page is the scaled one.
    const fitted = document.createElement("div");
    fitted.className = "tamrel-fitted";
    fitted.append(frame);
    this.host.append(fitted);
    this.fitted = fitted;
    this.listen(window, "resize", () => this.fitToScreen());
    this.elements.set(id, frame);
    this.dialog = { id, frame, client };
    this.listenToInput(id, client);
  }

  addControl(dialogId, id, kind, x, y, width, height, border, align, visible, text) {
    const { ELEMENT } = TamrelPage;
    let element;
    if (kind === ELEMENT.BUTTON) {
      element = document.createElement("button");
      element.type = "button";
      element.textContent = text;
      // A click that came without a press and a release (element.click(), a
      // screen reader's or voice control's activation) presses the button
      // as the mouse would; Enter and Space are the dialog manager's keys.
      element.addEventListener("click", (event) => {
        if (event.detail === 0) {
          this.pressButton(dialogId, x + width / 2, y + height / 2);
        }
      });
    } else if (kind === ELEMENT.EDIT) {
      element = document.createElement("input");
      element.type = "text";
      element.spellcheck = false;
    } else if (kind === ELEMENT.PICTURE) {
      // The frame is the control; its client area, inside the border, is the
      // canvas, one canvas pixel to a screen pixel.
      element = document.createElement("div");
      const canvas = document.createElement("canvas");
      canvas.width = width - 2 * border;
      canvas.height = height - 2 * border;
      canvas.setAttribute("role", "img");
      canvas.setAttribute("aria-label", "The drawing area");
      element.append(canvas);
      element.canvas = canvas;
      element.context = canvas.getContext("2d");
    } else {
      element = document.createElement("div");
      element.textContent = text;
      element.style.textAlign = TamrelPage.ALIGNMENT[align];
    }
    element.classList.add("tamrel-control", TamrelPage.KIND_CLASS[kind]);
    if (border > 0) {
      element.classList.add("tamrel-bordered");
    }
    element.dataset.window = String(id);
    Object.assign(element.style, { left: `${x}px`, top: `${y}px`, width: `${width}px`, height: `${height}px` });
    element.hidden = !visible;
    this.elements.get(dialogId).querySelector(".tamrel-client").append(element);
    this.elements.set(id, element);
  }

  // The browser's sans face runs wider than the dialog font it stands for: a
  // label that would not fit its rectangle is set a little smaller (once it
  // is shown, when the browser has laid it out).
  static fitText(label) {
    const SMALLEST = 8;
    for (let size = 11; size > SMALLEST && label.scrollWidth > label.clientWidth; --size) {
      label.style.fontSize = `${size - 1}px`;
    }
  }

  // The dialog as large as it is, or smaller where the page is narrower.
  fitToScreen() {
    if (!this.dialog || this.dialog.frame.hidden) {
      return;
    }
    const { frame } = this.dialog;
    frame.style.transform = "";
    const room = document.documentElement.clientWidth - 2 * this.fitted.getBoundingClientRect().left;
    const { scale, width, height, sharp } = fitting(room, frame.offsetWidth, frame.offsetHeight, devicePixelRatio);
    frame.style.transform = scale < 1 ? `scale(${scale})` : "";
    this.fitted.style.width = `${width}px`;
    this.fitted.style.height = `${height}px`;
    // The dialog's own box, before its scale, would still widen the page, and
    // a phone would then show the whole page shrunk.
    this.fitted.style.overflow = scale < 1 ? "hidden" : "";
    // Enlarged on the screen the canvas keeps its pixels sharp; shrunk below
    // a device pixel to a canvas pixel, it is smoothed so that no line drops.
    const canvas = frame.querySelector(".tamrel-picture canvas");
    if (canvas) {
      canvas.style.imageRendering = sharp ? "pixelated" : "auto";
    }
  }

  show(id) {
    const element = this.elements.get(id);
    if (element) {
      element.hidden = false;
      this.fitToScreen();
      element.querySelectorAll(".tamrel-label").forEach(TamrelPage.fitText);
      TamrelPage.nameEditBoxes(element);
    }
  }

  // Each edit box is named by the labels that stand for it: the one to its
  // left on its row and, where the row has more than one box, the one above
  // its column ("Camera Direction X").
  static nameEditBoxes(dialog) {
    const rect = (element) => {
      const left = parseFloat(element.style.left);
      const top = parseFloat(element.style.top);
      return { left, top, right: left + parseFloat(element.style.width), bottom: top + parseFloat(element.style.height) };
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
    const x = parseFloat(button.style.left) + parseFloat(button.style.width) / 2;
    const y = parseFloat(button.style.top) + parseFloat(button.style.height) / 2;
    this.pressButton(this.dialog.id, x, y);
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
      this.dropFitting();
    }
  }

  dropFitting() {
    if (this.fitted) {
      this.fitted.remove();
      this.fitted = null;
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
    this.dropFitting();
  }

  // True while the program waits for input and none is queued: everything
  // given to it so far has been handled and drawn, and the rest of the page
  // (pending()) has nothing left to show of it.
  get idle() {
    return this.wakeModule !== null && this.events.length === 0 && this.waiting === null && !this.pending();
  }

  // Resolves when an event is queued (at once when one is).
  nextEvent() {
    if (this.events.length > 0) {
      return Promise.resolve();
    }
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
    // A client pixel from the element's box, whatever the dialog's scale.
    const at = (event) => pixelUnder(client.getBoundingClientRect(), client.offsetWidth, client.offsetHeight,
      event.clientX, event.clientY);
    const time = (event) => Math.floor(event.timeStamp) >>> 0;
    const inDialog = (event) => this.dialog && this.dialog.frame.contains(event.target);
    this.listen(window, "mousemove", (event) => this.queue(EVENT.MOUSE_MOVE, id, ...at(event)));
    this.listen(window, "mousedown", (event) => {
      if (!inDialog(event)) {
        return;
      }
      // Right and middle presses are the program's alone: no focus, menu or scrolling.
      if (event.button !== 0) {
        event.preventDefault();
      }
      this.queue(EVENT.MOUSE_BUTTON, id, event.button, 1, ...at(event), time(event));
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
  }
}
