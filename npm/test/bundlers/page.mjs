// The page every bundler bundles: the README's page, importing the package
// by its name as a bundled program does, showing the path it computes.
import createTamrel from "tamrel";

createTamrel().then(
  (tamrel) => {
    const path = tamrel.shortestPath([-5, 5], [15, 5], {
      obstacles: { type: "Polygon", coordinates: [[[0, 0], [10, 0], [10, 10], [0, 10], [0, 0]]] },
    });
    document.body.textContent = JSON.stringify(path.geometry.coordinates);
  },
  (error) => {
    document.body.textContent = `failed: ${error}`;
  },
);
