// Run in the page under test, by every engine's check: how many pixels of
// the canvas differ from the PNG at `url` (same origin), or -1 when the PNG
// cannot be read or has another size. Returns a promise.
(url) => new Promise((resolve) => {
  const canvas = document.querySelector(".tamrel-picture canvas");
  const image = new Image();
  image.onerror = () => resolve(-1);
  image.onload = () => {
    if (image.width !== canvas.width || image.height !== canvas.height) {
      resolve(-1);
      return;
    }
    const other = document.createElement("canvas");
    other.width = image.width;
    other.height = image.height;
    const context = other.getContext("2d");
    context.drawImage(image, 0, 0);
    const want = context.getImageData(0, 0, other.width, other.height).data;
    const got = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let differ = 0;
    for (let i = 0; i < got.length; i += 4) {
      if (got[i] !== want[i] || got[i + 1] !== want[i + 1] || got[i + 2] !== want[i + 2]) {
        differ += 1;
      }
    }
    resolve(differ);
  };
  image.src = url;
})
