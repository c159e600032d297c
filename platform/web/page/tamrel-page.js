// The page's half of Tamrel's window layer (the module's half is
// platform/web/web_backend.cpp): the dialog as elements of the page at the
// pixel rectangles the module lays it out at, the presented pictures on a
// canvas, and the browser's input queued until the module waits for it.
"use strict";

class TamrelPage {
  // host: the element the dialog goes into. onPresent(canvas) follows every
  // picture put on a canvas; onEnded(exitCode) the program's end.
  constructor(host, { onPresent = () => {}, onEnded = () => {} } = {}) {
    this.host = host;
    this.onPresent = onPresent;
    this.onEnded = onEnded;
    this.elements = new Map();
    this.events = [];
    this.wakeModule = null;
    this.dialog = null;
    this.listeners = [];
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
    this.host.append(frame);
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

  show(id) {
    const element = this.elements.get(id);
    if (element) {
      element.hidden = false;
      element.querySelectorAll(".tamrel-label").forEach(TamrelPage.fitText);
    }
  }

  // pixels: the module's memory, RGBA row by row; copied onto the canvas once.
  present(id, pixels, width, height) {
    const element = this.elements.get(id);
    if (!element || !element.canvas) {
      return;
    }
    const clamped = new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, width * height * 4);
    element.context.putImageData(new ImageData(clamped, width, height), 0, 0);
    this.onPresent(element.canvas);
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
  }

  // True while the program waits for input and none is queued: everything
  // given to it so far has been handled and drawn.
  get idle() {
    return this.wakeModule !== null && this.events.length === 0;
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
    const at = (event) => {
      const box = client.getBoundingClientRect();
      return [Math.floor(event.clientX - box.left), Math.floor(event.clientY - box.top)];
    };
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
    this.listen(client, "wheel", (event) => {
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

  listen(target, type, handler, options) {
    target.addEventListener(type, handler, options);
    this.listeners.push(() => target.removeEventListener(type, handler, options));
  }

  stopListening() {
    this.listeners.forEach((remove) => remove());
    this.listeners = [];
  }
}
