// The greedy walk in words (web/page/walk_words.mjs), on hand-made figures.
import assert from "node:assert/strict";
import test from "node:test";

import { candidateRows, nodeName, stepSentence } from "../../web/page/walk_words.mjs";

const node = (index, obstacle, corner, x, y, h) => ({ node: index, obstacle, corner, at: [x, y], h });
const START = node(0, -1, 0, -200, 0, 400);
const A = node(3, 0, 2, -99.6, 40.4, 300.25);
const B = node(7, 1, 0, 10, -20.5, 190);
const C = node(5, 0, 0, -120, 60, 320);
const GOAL = node(9, -1, 1, 200, 0, 0);
// start -> A -> B -> goal; A also sees the start and C.
const FIGURES = {
  end: "reached the goal",
  greedyHops: 3,
  walk: [
    { ...START, links: [C, A] },
    { ...A, links: [START, C, B] },
    { ...B, links: [A, GOAL] },
    { ...GOAL, links: [B] },
  ],
};

test("each node is named as the picture shows it", () => {
  assert.deepEqual([START, A, B, GOAL].map(nodeName), ["the start", "corner 3 of obstacle 1", "corner 1 of obstacle 2",
    "the goal"]);
});

test("a step says where the walk stands and the link it takes next", () => {
  assert.equal(stepSentence(FIGURES, 0), "Step 0 of 3: at node 0 (the start, at (-200, 0)), 400.0 from the goal; it "
    + "takes the link to node 3 next (corner 3 of obstacle 1, at (-100, 40)), the nearest to the goal of its 2 links.");
  assert.equal(stepSentence(FIGURES, 2), "Step 2 of 3: at node 7 (corner 1 of obstacle 2, at (10, -20)), 190.0 from "
    + "the goal; it takes the link to node 9 next (the goal, at (200, 0)), the nearest to the goal of its 2 links.");
  assert.equal(stepSentence(FIGURES, 3), "Step 3 of 3: at node 9 (the goal, at (200, 0)), 0.0 from the goal. The walk "
    + "ends here: reached the goal.");
});

test("a walk that stops says why, with one link in the singular", () => {
  const stuck = { end: "would walk back", greedyHops: 1,
    walk: [{ ...START, links: [A] }, { ...A, links: [START] }] };
  assert.equal(stepSentence(stuck, 1), "Step 1 of 1: at node 3 (corner 3 of obstacle 1, at (-100, 40)), 300.3 from "
    + "the goal. The walk ends here: would walk back.");
  assert.deepEqual(candidateRows(stuck, 1).map((row) => row.walk), ["already walked"]);
  assert.match(stepSentence({ ...stuck, greedyHops: 1, walk: [{ ...START, links: [A] }, stuck.walk[1]] }, 0),
    /of its 1 link\.$/);
});

test("the links are listed nearest to the goal first, the one taken and those walked marked", () => {
  assert.deepEqual(candidateRows(FIGURES, 1), [
    { node: "node 7 (corner 1 of obstacle 2)", at: "(10, -20)", distance: "190.0", walk: "taken next" },
    { node: "node 5 (corner 1 of obstacle 1)", at: "(-120, 60)", distance: "320.0", walk: "" },
    { node: "node 0 (the start)", at: "(-200, 0)", distance: "400.0", walk: "already walked" },
  ]);
});

test("links as near as each other keep the order the walk looks at them", () => {
  const twins = { end: "reached the goal", greedyHops: 1, walk: [
    { ...START, links: [{ ...C, h: 5 }, { ...A, h: 5 }] }, { ...A, links: [] }] };
  assert.deepEqual(candidateRows(twins, 0).map((row) => row.node), ["node 5 (corner 1 of obstacle 1)",
    "node 3 (corner 3 of obstacle 1)"]);
});
