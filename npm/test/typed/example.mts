// A small program typed against the package's declarations, which
// `tsc --noEmit` checks: the calls a user writes, and mistakes it must
// refuse (each @ts-expect-error fails the check if the mistake is allowed).
import createTamrel, {
  type FeatureCollection,
  type Graph,
  type GreedyRoute,
  type Path,
  type Polygon,
  type World,
} from "tamrel";

const tamrel = await createTamrel({ locateFile: (file, folder) => new URL(file, folder) });

const obstacles: FeatureCollection<Polygon, { name: string }> = {
  type: "FeatureCollection",
  features: [
    {
      type: "Feature",
      properties: { name: "a square" },
      geometry: { type: "Polygon", coordinates: [[[0, 0], [10, 0], [10, 10], [0, 10], [0, 0]]] },
    },
  ],
};

const path: Path | null = tamrel.shortestPath([-5, 5], { type: "Point", coordinates: [15, 5] }, { obstacles });
const length: number | undefined = path?.properties.length;
const corners: number[][] | undefined = path?.geometry.coordinates;

const world: World = tamrel.World.fromGeoJSON(obstacles);
const route: GreedyRoute = world.greedyRoute([-5, 5], [15, 5]);
const ended: "goal" | "nowhere to go" | "would walk back" = route.outcome;
const graph: Graph = world.graph([-5, 5], [15, 5], { rule: "program" });
const links: Uint32Array = graph.links;
const costs: Float64Array = graph.costs;
const count: number = world.obstacleCount;
const holder: number | null = world.obstacleAt({ type: "Point", coordinates: [5, 5] });
const free: [number, number] = world.nearestFreePoint([5, 5]);
world.delete();

const made: World[] = [new tamrel.World([[[0, 0], [1, 0], [1, 1]]]), tamrel.World.random(7, { regenerations: 2 })];
made.push(
  new tamrel.World([obstacles.features[0].geometry, [[0, 20], [1, 20], [1, 21]]], { boundary: [[-50, -50], [50, -50], [0, 50]] }),
  new tamrel.World([obstacles.features[0]], { boundary: obstacles.features[0].geometry }),
);
made.forEach((each) => each.delete());
const held: number = tamrel.memoryInUse();

// @ts-expect-error a graph rule the package does not know
world.graph([0, 0], [1, 1], { rule: "grid" });
// @ts-expect-error an end that is no position
world.shortestPath("here", [1, 1]);
// @ts-expect-error the outcome is one of three names
const wrong: "stuck" = route.outcome;
// @ts-expect-error obstacleCount is read only
world.obstacleCount = 3;
// @ts-expect-error locateFile gives a location, not nothing
await createTamrel({ locateFile: () => {} });

// @ts-expect-error a boundary is a ring, not a number
new tamrel.World([], { boundary: 3 });
// @ts-expect-error a grid map is its text
tamrel.World.fromGridMap({ width: 3 });

console.log(length, corners, ended, links, costs, count, holder, free, held, wrong);
