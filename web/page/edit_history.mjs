// The history of the world's edits, for undo and redo: before each edit the
// world as it was, and for each edit undone the world it left. Entries are
// the caller's own (a world's text and what goes with it); a run of edits of
// one group (an obstacle moved key by key) is one step.

export class EditHistory {
  // At most `limit` steps back: the oldest goes first.
  constructor(limit = 100) {
    this.limit = limit;
    this.clear();
  }

  clear() {
    this.undos = [];
    this.redos = [];
    this.group = null;
  }

  get canUndo() {
    return this.undos.length > 0;
  }

  get canRedo() {
    return this.redos.length > 0;
  }

  // An edit was made; `before` is the world it changed. An edit of the same
  // group as the one before it adds no step; a new edit forgets what was
  // undone.
  record(before, group = null) {
    this.redos = [];
    if (group !== null && group === this.group) {
      return;
    }
    this.group = group;
    this.undos.push(before);
    if (this.undos.length > this.limit) {
      this.undos.shift();
    }
  }

  // The last step taken back, as if never made (an edit that was called
  // off): its world, or null when there is none.
  forgetLast() {
    this.group = null;
    return this.undos.pop() ?? null;
  }

  // The world to go back to from `now`, which redo gives again; null when
  // there is nothing to undo.
  undo(now) {
    this.group = null;
    if (!this.canUndo) {
      return null;
    }
    this.redos.push(now);
    return this.undos.pop();
  }

  // The world an undo left, from `now`, which undo gives again; null when
  // there is nothing to redo.
  redo(now) {
    this.group = null;
    if (!this.canRedo) {
      return null;
    }
    this.undos.push(now);
    return this.redos.pop();
  }
}
