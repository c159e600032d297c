// Obstacles as the engine takes them: the corners of every ring in one run
// of x, y, the corners of each ring, and the holes of each obstacle (its
// outline's ring, then its holes'). An obstacle is an array of [x, y]
// corners, a GeoJSON Polygon's rings, a Polygon or a Feature of one; a
// boundary, an array of corners or a Polygon (its outline). A corner's third
// number (a height) is left out, and so is the closing corner GeoJSON
// repeats, in the forms of GeoJSON.

export function packedObstacles(obstacles) {
  if (!Array.isArray(obstacles)) {
    throw new TypeError("World: expected an array of obstacles, each an array of [x, y] corners");
  }
  const rings = [];
  const holeCounts = new Uint32Array(obstacles.length);
  for (let index = 0; index < obstacles.length; ++index) {
    const own = ringsOf(obstacles[index], `obstacle ${index}`);
    holeCounts[index] = own.length - 1;
    rings.push(...own);
  }
  return { ...packed(rings), holeCounts, hasHoles: holeCounts.some((count) => count > 0) };
}

// x, y of the boundary's corners, or null for none.
export function packedBoundary(boundary) {
  if (boundary == null) {
    return null;
  }
  const geometry = boundary.type === "Feature" ? boundary.geometry : boundary;
  const ring = geometry?.type === "Polygon" ? ringsOf(geometry, "the boundary")[0] : cornersOf(boundary, "the boundary");
  return packed([ring]).coordinates;
}

function ringsOf(obstacle, what) {
  const geometry = obstacle?.type === "Feature" ? obstacle.geometry : obstacle;
  if (geometry?.type === "Polygon") {
    return openRings(geometry.coordinates, what);
  }
  if (!Array.isArray(obstacle)) {
    throw new TypeError(`${what}: expected an array of [x, y] corners`);
  }
  return Array.isArray(obstacle[0]?.[0]) ? openRings(obstacle, what) : [cornersOf(obstacle, what)];
}

// GeoJSON's rings, the outline's first, each without its closing corner.
function openRings(rings, what) {
  if (!Array.isArray(rings) || rings.length === 0) {
    throw new TypeError(`${what}: expected rings of [x, y] corners, the outline first`);
  }
  return rings.map((ring, k) => {
    const corners = cornersOf(ring, k === 0 ? what : `${what}: hole ${k - 1}`);
    const [first, last] = [corners[0], corners[corners.length - 1]];
    return corners.length > 1 && first[0] === last[0] && first[1] === last[1] ? corners.slice(0, -1) : corners;
  });
}

function cornersOf(ring, what) {
  if (!Array.isArray(ring)) {
    throw new TypeError(`${what}: expected an array of [x, y] corners`);
  }
  for (let k = 0; k < ring.length; ++k) {
    const corner = ring[k];
    if (corner == null || typeof corner[0] !== "number" || typeof corner[1] !== "number") {
      throw new TypeError(`${what}: corner ${k} is not an [x, y] pair of numbers`);
    }
  }
  return ring;
}

function packed(rings) {
  const ringCounts = new Uint32Array(rings.length);
  let total = 0;
  for (let k = 0; k < rings.length; ++k) {
    ringCounts[k] = rings[k].length;
    total += ringCounts[k];
  }
  const coordinates = new Float64Array(total * 2);
  let next = 0;
  for (const ring of rings) {
    for (const corner of ring) {
      coordinates[next++] = corner[0];
      coordinates[next++] = corner[1];
    }
  }
  return { coordinates, ringCounts };
}
