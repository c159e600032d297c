// What the package offers, over the engine's WebAssembly once it runs: worlds
// from arrays of [x, y] and from GeoJSON, their answers as GeoJSON features
// and typed arrays, and the face's refusals as TypeError and RangeError.
// tamrel.js (browsers, bundlers) and tamrel-node.js (Node) differ only in how
// they read the WebAssembly.
import createEngine from "./tamrel-engine.js";
import { packedBoundary, packedObstacles } from "./tamrel-obstacles.js";

const WASM_FILE = "tamrel-engine.wasm";

// Starts the engine with the WebAssembly that `instantiate` makes from its
// location: `defaultLocation` unless options.locateFile names another.
export async function startTamrel(options, defaultLocation, instantiate) {
  const { locateFile } = options ?? {};
  if (locateFile !== undefined && typeof locateFile !== "function") {
    throw new TypeError("createTamrel: locateFile must be a function (file, folder) => location");
  }
  const location = locateFile ? locateFile(WASM_FILE, new URL(".", defaultLocation).href) : defaultLocation;
  // The engine's loader waits for the instance; a WebAssembly that cannot be
  // read or made ends the wait here instead.
  let fail;
  const failed = new Promise((_, reject) => {
    fail = reject;
  });
  const engine = await Promise.race([
    createEngine({
      instantiateWasm(imports, receive) {
        instantiate(location, imports)
          .then(({ instance, module }) => receive(instance, module))
          .catch(fail);
        return {};
      },
    }),
    failed,
  ]);
  return tamrelOn(engine);
}

// The server's answer for the WebAssembly, refused unless it is the file.
export async function fetchWasm(location) {
  const response = await fetch(location);
  if (!response.ok) {
    throw new Error(`createTamrel: ${response.url || location} answered ${response.status} ${response.statusText}`);
  }
  return response;
}

function tamrelOn(engine) {
  const Native = engine.World;
  // Worlds that were never deleted give their memory back when collected.
  const unfreed = new FinalizationRegistry((native) => native.delete());
  const ADOPTING = Symbol("a world the engine made");

  class World {
    #native;

    constructor(obstacles, options) {
      this.#native = obstacles === ADOPTING ? options : answered(nativeWorld(obstacles, options?.boundary));
      unfreed.register(this, this.#native, this);
    }

    static fromGridMap(text) {
      if (typeof text !== "string") {
        throw new TypeError("World.fromGridMap: expected the text of a grid map");
      }
      return new World(ADOPTING, answered(Native.fromGridMap(text)));
    }

    static fromGeoJSON(geojson) {
      let text = geojson;
      if (typeof geojson !== "string") {
        if (geojson === null || typeof geojson !== "object") {
          throw new TypeError("World.fromGeoJSON: expected a GeoJSON object or its JSON text");
        }
        text = JSON.stringify(geojson);
      }
      return new World(ADOPTING, answered(Native.fromGeoJson(text)));
    }

    static random(seed, options) {
      if (typeof seed !== "number") {
        throw new TypeError("World.random: the seed must be a number");
      }
      if (!Number.isInteger(seed) || seed < 0 || seed > 0xffffffff) {
        throw new RangeError(`World.random: the seed ${seed} is not a whole number from 0 to 4294967295`);
      }
      const regenerations = options?.regenerations ?? 0;
      if (typeof regenerations !== "number") {
        throw new TypeError("World.random: regenerations must be a number");
      }
      if (!Number.isInteger(regenerations) || regenerations < 0 || regenerations > 0x7fffffff) {
        throw new RangeError(`World.random: regenerations ${regenerations} is not a whole number from 0`);
      }
      return new World(ADOPTING, answered(Native.random(seed, regenerations)));
    }

    get obstacleCount() {
      return this.#alive().obstacleCount();
    }

    toGeoJSON() {
      return JSON.parse(this.#alive().toGeoJson());
    }

    shortestPath(start, goal) {
      const path = answered(this.#alive().shortestPath(...endsOf(start, goal)));
      if (path === null) {
        return null;
      }
      return {
        type: "Feature",
        geometry: { type: "LineString", coordinates: pairsOf(path.coordinates) },
        properties: { length: path.length, nodes: Array.from(path.nodes) },
      };
    }

    obstacleAt(point) {
      const [x, y] = positionOf(point, "point");
      const index = answered(this.#alive().obstacleAt(x, y));
      return index == null || index < 0 ? null : index;
    }

    nearestFreePoint(point) {
      const [x, y] = positionOf(point, "point");
      const nearest = answered(this.#alive().nearestFreePoint(x, y));
      return nearest.x === undefined ? [nearest[0], nearest[1]] : [nearest.x, nearest.y];
    }

    greedyRoute(start, goal) {
      const route = answered(this.#alive().greedyRoute(...endsOf(start, goal)));
      return {
        path: pairsOf(route.coordinates),
        nodes: Array.from(route.nodes),
        outcome: route.outcome,
        length: route.length,
      };
    }

    graph(start, goal, options) {
      const rule = options?.rule ?? "visibility";
      if (rule !== "visibility" && rule !== "program") {
        throw new RangeError(`graph: the rule "${rule}" is neither "visibility" nor "program"`);
      }
      return answered(this.#alive().graph(...endsOf(start, goal), rule === "program"));
    }

    delete() {
      if (this.#native !== null) {
        unfreed.unregister(this);
        this.#native.delete();
        this.#native = null;
      }
    }

    #alive() {
      if (this.#native === null) {
        throw new TypeError("this world was deleted");
      }
      return this.#native;
    }
  }

  function nativeWorld(obstacles, boundary) {
    const rings = packedObstacles(obstacles);
    const around = packedBoundary(boundary);
    if (!rings.hasHoles && around === null) {
      return Native.fromCorners(rings.coordinates, rings.ringCounts);
    }
    return Native.fromRings(rings.coordinates, rings.ringCounts, rings.holeCounts, around);
  }

  // The one call's worlds, each beside the JSON text it was built from, for
  // as long as its obstacles object lives: the same object asked again is
  // answered on the same world, unless it has changed since.
  const oneCallWorlds = new WeakMap();

  function shortestPath(start, end, options) {
    const { obstacles, minDistance } = options ?? {};
    if (minDistance) {
      throw new RangeError("shortestPath: minDistance is not supported: the path runs along the obstacles");
    }
    if (obstacles === null || typeof obstacles !== "object") {
      // Text cannot be held weakly: its world lives for the call alone.
      const world = obstacles == null ? new World([]) : World.fromGeoJSON(obstacles);
      try {
        return world.shortestPath(start, end);
      } finally {
        world.delete();
      }
    }
    return worldOfObstacles(obstacles).shortestPath(start, end);
  }

  function worldOfObstacles(obstacles) {
    const text = JSON.stringify(obstacles);
    const held = oneCallWorlds.get(obstacles);
    if (held?.text === text) {
      return held.world;
    }
    const world = World.fromGeoJSON(text);
    held?.world.delete();
    oneCallWorlds.set(obstacles, { text, world });
    return world;
  }

  return {
    World,
    shortestPath,
    memoryInUse: () => engine.heapInUse(),
  };
}

// The engine's answer, or the error it stands for.
function answered(answer) {
  const refused = answer?.refused;
  if (refused === undefined) {
    return answer;
  }
  const error = refused.error === "TypeError" ? new TypeError(refused.message) : new RangeError(refused.message);
  if (refused.obstacle !== null) {
    error.obstacle = refused.obstacle;
  }
  throw error;
}

// x and y of the start, then of the goal.
function endsOf(start, goal) {
  const [startX, startY] = positionOf(start, "start");
  const [goalX, goalY] = positionOf(goal, "goal");
  return [startX, startY, goalX, goalY];
}

// [x, y] of a position, a GeoJSON Point or a Feature of one.
function positionOf(value, which) {
  let at = value;
  if (at?.type === "Feature") {
    at = at.geometry;
  }
  if (at?.type === "Point") {
    at = at.coordinates;
  }
  if (at == null || typeof at[0] !== "number" || typeof at[1] !== "number") {
    throw new TypeError(`the ${which} must be [x, y], a GeoJSON Point or a Feature of one`);
  }
  return at;
}

function pairsOf(coordinates) {
  const pairs = new Array(coordinates.length / 2);
  for (let k = 0; k < pairs.length; ++k) {
    pairs[k] = [coordinates[2 * k], coordinates[2 * k + 1]];
  }
  return pairs;
}
