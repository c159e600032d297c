// Keeps the page's layout still while a world is explored or edited: the
// stage (the program's dialog) stays on the screen with its whole drawing
// area as the page scrolls (its sticky top, screen_layout.mjs); what the
// panel says as the world changes never gets shorter, nor does the page, so
// that nothing below it moves up and the browser never pulls the scroll
// back; and the dialog that stands in place while the program loads is put
// back for each start. The style sheet does the rest (tamrel.css).
import { fitLabels } from "./dialog_parts.mjs";
import { stickyTop } from "./screen_layout.mjs";

// What the panel says as the world and the walk change: its live regions,
// and the obstacle picker's words.
const HELD = "main, #explore [aria-live], #explore [role=\"status\"], #explore-picker";

export class PageLayout {
  constructor() {
    this.main = document.querySelector("main");
    this.stage = document.getElementById("stage");
    this.program = document.getElementById("program");
    const standIn = this.program.querySelector(".tamrel-stand-in");
    this.standIn = standIn ? standIn.cloneNode(true) : null;
    // The dialog standing in is the program's to the label's size.
    this.program.querySelectorAll(".tamrel-stand-in").forEach(fitLabels);
    this.screenWidth = innerWidth;
    new ResizeObserver(() => this.place()).observe(this.stage);
    addEventListener("resize", () => {
      if (innerWidth !== this.screenWidth) {
        // Another width, another layout: every height is held afresh.
        this.screenWidth = innerWidth;
        this.held.forEach((element) => element.style.removeProperty("min-height"));
      }
      this.place();
    });
    this.held = document.querySelectorAll(HELD);
    const holding = new ResizeObserver((entries) => entries.forEach((entry) => this.hold(entry)));
    this.held.forEach((element) => holding.observe(element));
    this.showWholePicture();
  }

  // The first view holds the whole drawing area: on a screen too short for
  // all that stands above it, the page starts scrolled just far enough, the
  // heading and the dialog's controls above the picture the first to go
  // (the stage's sticky top lets it go that far). A page already scrolled
  // (the browser's own memory of it) is left where it is.
  showWholePicture() {
    const picture = this.stage.querySelector(".tamrel-picture");
    if (!picture || scrollY !== 0) {
      return;
    }
    const { top, bottom } = picture.getBoundingClientRect();
    const margin = parseFloat(getComputedStyle(this.main).paddingTop) || 0;
    const by = Math.min(top, bottom + margin - innerHeight);
    if (by > 0) {
      this.place();
      scrollTo(0, Math.ceil(by));
    }
  }

  // The dialog as it stands while the program loads, put in place where no
  // dialog is; false when the page has none to put.
  standInDialog() {
    if (this.standIn && !this.program.firstElementChild) {
      this.program.append(this.standIn.cloneNode(true));
      fitLabels(this.program);
    }
    return Boolean(this.standIn);
  }

  // An element's height only ever grows while it is shown; hidden, it lets
  // its height go.
  hold(entry) {
    const height = entry.contentBoxSize[0].blockSize;
    const element = entry.target;
    if (height === 0) {
      element.style.removeProperty("min-height");
    } else if (height > (parseFloat(element.style.minHeight) || 0)) {
      element.style.minHeight = `${height}px`;
    }
  }

  // The stage's sticky top, from where its drawing area lies in it; in one
  // column the page scrolls the focused control clear of the drawing area
  // stuck above it.
  place() {
    const picture = this.stage.querySelector(".tamrel-picture");
    const columns = getComputedStyle(this.main).display === "grid" ? 2 : 1;
    let top = 0;
    let covered = 0;
    if (picture) {
      const stage = this.stage.getBoundingClientRect();
      const frame = picture.getBoundingClientRect();
      top = stickyTop({ columns, screenHeight: innerHeight, pictureTop: frame.top - stage.top,
        height: stage.height, margin: parseFloat(getComputedStyle(this.main).paddingTop) });
      covered = columns === 1 ? Math.ceil(frame.height) : 0;
    }
    this.stage.style.setProperty("--stage-top", `${top}px`);
    document.documentElement.style.scrollPaddingTop = covered ? `${covered}px` : "";
  }
}
