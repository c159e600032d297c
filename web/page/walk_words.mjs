// The greedy walk in words, from the routes' figures (web/page_state.cpp):
// where the walk stands after a number of steps and which link it takes
// next, in one sentence, and the links it chooses among, nearest to the goal
// first. Nodes are named as a learner finds them on the picture: the start,
// the goal, or a corner of an obstacle, with where it stands.

// "the start", "the goal" or "corner 2 of obstacle 5" (both counted from 1).
export function nodeName(node) {
  if (node.obstacle < 0) {
    return node.node === 0 ? "the start" : "the goal";
  }
  return `corner ${node.corner + 1} of obstacle ${node.obstacle + 1}`;
}

// Where a node stands, in whole world units.
export function place(node) {
  return `(${Math.round(node.at[0])}, ${Math.round(node.at[1])})`;
}

const plural = (count, word) => `${count} ${word}${count === 1 ? "" : "s"}`;

// Where the walk stands after k steps and what it does next.
export function stepSentence(figures, k) {
  const node = figures.walk[k];
  const here = `Step ${k} of ${figures.greedyHops}: at node ${node.node} (${nodeName(node)}, at ${place(node)}), `
    + `${node.h.toFixed(1)} from the goal`;
  if (k < figures.greedyHops) {
    const next = figures.walk[k + 1];
    return `${here}; it takes the link to node ${next.node} next (${nodeName(next)}, at ${place(next)}), `
      + `the nearest to the goal of its ${plural(node.links.length, "link")}.`;
  }
  return `${here}. The walk ends here: ${figures.end}.`;
}

// The links of the node the walk stands on after k steps, nearest to the
// goal first (ties in the order the walk looks at them): where each leads,
// its distance to the goal, and what the walk makes of it.
export function candidateRows(figures, k) {
  const walked = new Set(figures.walk.slice(0, k + 1).map((node) => node.node));
  const next = k < figures.greedyHops ? figures.walk[k + 1].node : null;
  return figures.walk[k].links
    .map((link, order) => ({ link, order }))
    .sort((a, b) => a.link.h - b.link.h || a.order - b.order)
    .map(({ link }) => ({
      node: `node ${link.node} (${nodeName(link)})`,
      at: place(link),
      distance: link.h.toFixed(1),
      walk: link.node === next ? "taken next" : walked.has(link.node) ? "already walked" : "",
    }));
}
