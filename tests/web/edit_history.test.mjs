// The edits' history (web/page/edit_history.mjs): undo and redo in order, a
// group of edits as one step, a new edit forgetting what was undone, the
// oldest step dropped past the limit.
import assert from "node:assert/strict";
import test from "node:test";

import { EditHistory } from "../../web/page/edit_history.mjs";

test("undo goes back through the edits and redo forward again", () => {
  const history = new EditHistory();
  assert.equal(history.undo("A"), null);
  history.record("A");
  history.record("B");
  assert.equal(history.undo("C"), "B");
  assert.equal(history.undo("B"), "A");
  assert.equal(history.undo("A"), null);
  assert.equal(history.redo("A"), "B");
  assert.equal(history.redo("B"), "C");
  assert.equal(history.redo("C"), null);
  assert.equal(history.undo("C"), "B");
});

test("edits of one group are one step; another group or a plain edit starts a new one", () => {
  const history = new EditHistory();
  history.record("A", "keys-1");
  history.record("A+1", "keys-1");
  history.record("A+2", "keys-1");
  history.record("A+3", "keys-2");
  history.record("B");
  history.record("C", "keys-1");
  assert.deepEqual([history.undo("D"), history.undo("C"), history.undo("B"), history.undo("A+3"),
    history.undo("A")], ["C", "B", "A+3", "A", null]);
});

test("a group broken by an undo starts again", () => {
  const history = new EditHistory();
  history.record("A", "keys-1");
  assert.equal(history.undo("A+1"), "A");
  history.record("A", "keys-1");
  assert.equal(history.undo("A+1"), "A");
  assert.equal(history.canUndo, false);
});

test("a new edit forgets what was undone", () => {
  const history = new EditHistory();
  history.record("A");
  history.undo("B");
  assert.equal(history.canRedo, true);
  history.record("A");
  assert.equal(history.canRedo, false);
  assert.equal(history.redo("X"), null);
});

test("an edit called off leaves no step", () => {
  const history = new EditHistory();
  history.record("A");
  history.record("B");
  assert.equal(history.forgetLast(), "B");
  assert.equal(history.undo("A2"), "A");
  assert.equal(history.forgetLast(), null);
});

test("past the limit the oldest step goes", () => {
  const history = new EditHistory(3);
  ["A", "B", "C", "D"].forEach((world) => history.record(world));
  assert.deepEqual([history.undo("E"), history.undo("D"), history.undo("C"), history.undo("B")], ["D", "C", "B", null]);
});
