// The package's declarations from CommonJS, which `tsc --noEmit` checks:
// require("tamrel") is createTamrel, typed as the ES module's.
import createTamrel = require("tamrel");

export async function lengthRound(): Promise<number | undefined> {
  const tamrel = await createTamrel.default();
  const path = (await createTamrel()).shortestPath([-5, 5], [15, 5]);
  // @ts-expect-error a graph rule the package does not know
  tamrel.World.random(1).graph([0, 0], [1, 1], { rule: "grid" });
  return path?.properties.length;
}
