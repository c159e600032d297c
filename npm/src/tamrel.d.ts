// The names of the tamrel package, for TypeScript. Coordinates are numbers
// in one plane, used exactly as given; GeoJSON is read and written as
// RFC 7946 shapes it (positions [x, y], rings closed), its types shaped as
// @types/geojson's, so that either is assignable to the other.

/** A position: [x, y]; a third number (a height) is left out. */
export type Position = [number, number] | [number, number, number] | number[];

/** A bounding box: the least corner's numbers, then the greatest's (2D or 3D). */
export type BBox = [number, number, number, number] | [number, number, number, number, number, number];

export interface Point {
  type: "Point";
  coordinates: Position;
}

export interface Polygon {
  type: "Polygon";
  /** The outer ring first; holes are left out. */
  coordinates: Position[][];
}

export interface MultiPolygon {
  type: "MultiPolygon";
  coordinates: Position[][][];
}

export interface GeometryCollection {
  type: "GeometryCollection";
  geometries: Array<Polygon | MultiPolygon | GeometryCollection>;
}

export interface LineString {
  type: "LineString";
  coordinates: Position[];
}

export interface Feature<G, P = unknown> {
  type: "Feature";
  geometry: G;
  properties: P;
  id?: string | number;
  bbox?: BBox;
}

export interface FeatureCollection<G, P = unknown> {
  type: "FeatureCollection";
  features: Array<Feature<G, P>>;
  bbox?: BBox;
}

/** A start or a goal: [x, y], a GeoJSON Point, or a Feature of one. */
export type Coord = Position | Point | Feature<Point>;

/** Polygons as GeoJSON: of each polygon its outer ring, in either winding. */
export type Obstacles =
  | Polygon
  | MultiPolygon
  | GeometryCollection
  | Feature<Polygon | MultiPolygon | GeometryCollection | null>
  | FeatureCollection<Polygon | MultiPolygon | GeometryCollection | null>;

export interface PathProperties {
  /** The sum of the lengths of the path's segments. */
  length: number;
  /** The nodes it passes, numbered as in World.graph. */
  nodes: number[];
}

/** The shortest path, from the start to the goal. */
export type Path = Feature<LineString, PathProperties>;

/** How the greedy walk ended. */
export type WalkOutcome = "reached the goal" | "nowhere to go" | "would walk back";

export interface GreedyRoute {
  /** The points it steps on, from the start; only the start when it cannot move. */
  path: Array<[number, number]>;
  /** The nodes it steps on, numbered as in World.graph. */
  nodes: number[];
  outcome: WalkOutcome;
  /** The sum of the costs of its steps. */
  length: number;
}

/**
 * A graph's nodes and links. Node 0 is the start, then every corner, obstacle
 * by obstacle and corner by corner, the goal last.
 */
export interface Graph {
  /** x, y of each node in turn. */
  nodes: Float64Array;
  /** The obstacle each node is a corner of: -1 for the start and the goal. */
  obstacles: Int32Array;
  /** Which corner of it: 0 for the start, 1 for the goal. */
  corners: Int32Array;
  /** Each node's straight-line distance to the goal. */
  distancesToGoal: Float64Array;
  /** The two nodes of each link in turn, the lower first: each link once. */
  links: Uint32Array;
  /** Each link's cost: the distance between its nodes. */
  costs: Float64Array;
}

export interface GraphOptions {
  /**
   * "visibility" (the default): the start and the goal are joined when they
   * see each other, the graph shortestPath searches. "program": they are
   * never joined, the graph greedyRoute walks.
   */
  rule?: "visibility" | "program";
}

export interface RandomOptions {
  /** The world after this many presses of the program's "Check Tamrel". */
  regenerations?: number;
}

/**
 * Convex obstacles and the sight between their corners, worked out once when
 * the world is made; every question afterwards links only its two points.
 * A world holds WebAssembly memory until delete() is called; a world that is
 * collected first gives it back too, but when (if ever) is the JavaScript
 * engine's choice.
 */
export interface World {
  /** How many obstacles the world holds. */
  readonly obstacleCount: number;
  /** A FeatureCollection: a Feature for each obstacle, its ring closed and counter-clockwise. */
  toGeoJSON(): FeatureCollection<Polygon, Record<string, never>>;
  /**
   * The shortest path on the visibility graph, or null when no path reaches
   * the goal. A RangeError for an end that is not finite or lies inside an
   * obstacle (its boundary included).
   */
  shortestPath(start: Coord, goal: Coord): Path | null;
  /** The index of the obstacle that holds the point (its boundary included), or null when none does. */
  obstacleAt(point: Coord): number | null;
  /** The free point nearest to the point: the point itself when it is free. */
  nearestFreePoint(point: Coord): [number, number];
  /** The greedy walk of the program's graph: each step to the linked node nearest the goal. */
  greedyRoute(start: Coord, goal: Coord): GreedyRoute;
  graph(start: Coord, goal: Coord, options?: GraphOptions): Graph;
  /** Frees the world's memory; any later call on it throws a TypeError. */
  delete(): void;
}

/** An obstacle: its [x, y] corners, a GeoJSON Polygon's rings (the outline, then its holes), a Polygon or a Feature of one. */
export type Obstacle = ArrayLike<number>[] | ArrayLike<number>[][] | Polygon | Feature<Polygon>;

export interface WorldOptions {
  /** The boundary no path leaves: its [x, y] corners, or a Polygon (its outline). */
  boundary?: ArrayLike<number>[] | Polygon | Feature<Polygon>;
}

export interface WorldConstructor {
  /**
   * A world of these obstacles, in either winding, with their holes, inside
   * the boundary if one is given. A RangeError names the first the engine
   * will not take.
   */
  new (obstacles: Obstacle[], options?: WorldOptions): World;
  /** The obstacles of a grid map's text: each blocked cell a unit square. */
  fromGridMap(text: string): World;
  /** The polygons of GeoJSON, as an object or its JSON text. */
  fromGeoJSON(geojson: Obstacles | string): World;
  /** The Tamrel program's world for a seed: what tamrel-scene --seed makes. */
  random(seed: number, options?: RandomOptions): World;
  readonly prototype: World;
}

export interface ShortestPathOptions {
  obstacles?: Obstacles;
  /** Accepted and without effect: there is no grid. */
  units?: string;
  /** Accepted and without effect: there is no grid. */
  resolution?: number;
  /** Not supported: anything but 0 is a RangeError. */
  minDistance?: number;
}

export interface Tamrel {
  World: WorldConstructor;
  /**
   * The shortest path from start to end around the obstacles, in one call.
   * The world of an obstacles object is kept while the object lives (built
   * again if the object has changed); that of JSON text, for the call only.
   * Null when no path reaches the end.
   */
  shortestPath(start: Coord, end: Coord, options?: ShortestPathOptions): Path | null;
  /** The bytes in use on the engine's heap: what worlds not yet deleted hold. */
  memoryInUse(): number;
}

export interface CreateTamrelOptions {
  /**
   * Where the WebAssembly is: given its file name ("tamrel-engine.wasm") and the
   * URL of the folder that holds this module, a URL or (in Node) a path.
   */
  locateFile?: (file: string, folder: string) => string | URL;
}

/** Loads the engine's WebAssembly and starts it. */
export default function createTamrel(options?: CreateTamrelOptions): Promise<Tamrel>;
