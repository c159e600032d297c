// The package's declarations beside @types/geojson and Turf, which
// `tsc --strict --noEmit` checks: what Turf makes goes into Tamrel, what
// Tamrel gives goes into Turf and into GeoJSON's own types, and back.
import type { BBox, Feature, FeatureCollection, LineString, MultiPolygon, Point, Polygon } from "geojson";
import { featureCollection, multiPolygon, point, polygon } from "@turf/helpers";
import length from "@turf/length";

import createTamrel, { type Path } from "tamrel";

const tamrel = await createTamrel();

// Turf's inputs in.
const square: Feature<Polygon> = polygon([[[0, 0], [10, 0], [10, 10], [0, 10], [0, 0]]], { name: "a square" });
const both: Feature<MultiPolygon> = multiPolygon([square.geometry.coordinates]);
const obstacles: FeatureCollection<Polygon> = featureCollection([square]);
const start: Feature<Point> = point([-5, 5]);
const goal: Point = point([15, 5]).geometry;
const path = tamrel.shortestPath(start, goal, { obstacles });
const world = tamrel.World.fromGeoJSON(both);
const alsoPath = world.shortestPath(start, goal);
world.delete();

// Tamrel's outputs to Turf and to GeoJSON's types.
if (path !== null && alsoPath !== null) {
  const kilometres: number = length(path) + length(alsoPath, { units: "kilometers" });
  const line: Feature<LineString> = path;
  const box: BBox | undefined = path.bbox;
  const collection: FeatureCollection<Polygon> = tamrel.World.random(3).toGeoJSON();
  console.log(kilometres, line, box, collection);
}

// And back: GeoJSON's own feature of a line with the path's properties is a Path.
const fromGeoJSON: Feature<LineString, { length: number; nodes: number[] }> = {
  type: "Feature",
  bbox: [-5, 0, 15, 5],
  geometry: { type: "LineString", coordinates: [[-5, 5], [0, 0], [10, 0], [15, 5]] },
  properties: { length: 24.14213562373095, nodes: [0, 1, 2, 5] },
};
const asPath: Path = fromGeoJSON;
console.log(asPath);

// @ts-expect-error a LineString is no obstacle
tamrel.shortestPath(start, goal, { obstacles: featureCollection([path!]) });
