// What the Explore panel says of its work, beside the control that made it
// say so: each group of the panel (a fieldset) has places for its words
// (.explore-said) after its rows of controls, and a message goes to the
// first place after the control last pressed or changed (by pointer, by
// Enter or Space on it, or by a click alone), in its group; what a press
// says when its work is done goes to the place of that press. A file dropped on the page and a
// link's world are Open world's doing; a press on the canvas and the page's
// other keys (Delete, undo and redo, the obstacle picker's) are the
// obstacles' (the only edits made there). One message shows at a time.

export class MessagePlaces {
  // panel: the panel's element; opened, edited: the places for what Open
  // world does and for what is done on the canvas.
  constructor(panel, { opened, edited }) {
    this.panel = panel;
    this.opened = opened;
    this.edited = edited;
    this.cause = null;
    const noted = (event) => { this.cause = event.target; };
    document.addEventListener("pointerdown", noted, true);
    // A press by a screen reader, voice control or a script comes as a
    // click alone.
    document.addEventListener("click", noted, true);
    document.addEventListener("change", noted, true);
    document.addEventListener("keydown", (event) => {
      this.cause = event.key === "Enter" || event.key === " " ? event.target : MessagePlaces.KEYED;
    }, true);
    document.addEventListener("drop", () => { this.cause = MessagePlaces.DROPPED; }, true);
  }

  static DROPPED = "dropped";
  static KEYED = "keyed";

  // The place beside what caused the message.
  get place() {
    if (this.cause === null || this.cause === MessagePlaces.DROPPED) {
      return this.opened;
    }
    const group = this.cause instanceof Element && this.panel.contains(this.cause) ? this.cause.closest("fieldset") : null;
    if (!group) {
      return this.edited;
    }
    const places = [...group.querySelectorAll(".explore-said")];
    const after = places.find((place) => this.cause.compareDocumentPosition(place) & Node.DOCUMENT_POSITION_FOLLOWING);
    return after || places[places.length - 1] || this.edited;
  }

  // The place for what the panel says now (or `place`, that of an earlier
  // press whose work is done), the other places emptied. A
  // file dropped anywhere on the page: its words are brought into view once
  // they are there.
  placeFor(place = this.place) {
    this.panel.querySelectorAll(".explore-said").forEach((other) => {
      if (other !== place && other.firstChild) {
        other.replaceChildren();
      }
    });
    if (this.cause === MessagePlaces.DROPPED) {
      queueMicrotask(() => {
        if (place.firstChild) {
          place.scrollIntoView({ block: "nearest" });
        }
      });
    }
    return place;
  }
}
