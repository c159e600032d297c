// What a file that the page cannot open as a world is, in the page's own
// words: a picture, a document, an archive or some other binary file by its
// first bytes, text that is not JSON, or JSON that is not a world the page
// opens, with what is wrong and where (obstacle 3, the start); the program's
// own message stays as the detail.

// The first bytes of the files people most often give a page by mistake.
const KINDS = [
  [[0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], "a PNG picture"],
  [[0xff, 0xd8, 0xff], "a JPEG picture"],
  [[0x47, 0x49, 0x46, 0x38], "a GIF picture"],
  [[0x25, 0x50, 0x44, 0x46], "a PDF document"],
  [[0x50, 0x4b, 0x03, 0x04], "a ZIP archive"],
  [[0x1f, 0x8b], "a gzip archive"],
];

// What a file is by its first bytes; null when they say nothing known.
export function kindOfFile(bytes) {
  for (const [magic, kind] of KINDS) {
    if (magic.every((byte, k) => bytes[k] === byte)) {
      return kind;
    }
  }
  if (bytes.length >= 12 && String.fromCharCode(...bytes.slice(0, 4)) === "RIFF"
    && String.fromCharCode(...bytes.slice(8, 12)) === "WEBP") {
    return "a WebP picture";
  }
  return null;
}

// True when the bytes are no text a world can be: a NUL, or not UTF-8.
export function isBinary(bytes) {
  if (bytes.includes(0)) {
    return true;
  }
  try {
    new TextDecoder("utf-8", { fatal: true }).decode(bytes);
    return false;
  } catch (error) {
    return true;
  }
}

// Why the file `name` is not opened, as a headline in the page's words and
// the detail: `bytes` are its first ones, `text` its whole text when it was
// read (null when not), `problem` the program's message when it refused it.
export function fileProblem(name, bytes, text, problem) {
  const kind = kindOfFile(bytes);
  if (kind) {
    return { headline: `${name} is not a Tamrel world: it is ${kind}.`, detail: "" };
  }
  if (text === null || isBinary(bytes)) {
    return { headline: `${name} is not a Tamrel world: it is a binary file, not text.`, detail: "" };
  }
  try {
    JSON.parse(text);
  } catch (error) {
    return { headline: `${name} is not a Tamrel world: it is not JSON, the text a world is written in.`,
      detail: problem };
  }
  return { headline: `${name} is not a world the page opens: ${plainProblem(problem, name)}.`, detail: problem };
}

const POINT_NAMES = { start: "the start", goal: "the goal", cursor: "the cursor" };
const AXES = ["x", "y"];

// Where in a world a JSON pointer of the world reader's points, in words;
// null for a place these words do not know.
function placeOf(pointer) {
  const steps = pointer.split("/").slice(1);
  const [field, ...rest] = steps;
  const numbers = rest.map((step) => (/^[0-9]+$/.test(step) ? Number(step) : null));
  if (numbers.includes(null)) {
    return null;
  }
  if (field === "polygons") {
    const [obstacle, corner, axis] = numbers;
    const words = [obstacle === undefined ? "the obstacles" : `obstacle ${obstacle + 1}`];
    if (corner !== undefined) {
      words.unshift(`corner ${corner + 1} of`);
    }
    if (axis !== undefined) {
      words.unshift(`the ${AXES[axis] || axis} of`);
    }
    return numbers.length <= 3 ? words.join(" ") : null;
  }
  if (field in POINT_NAMES && numbers.length <= 1) {
    return numbers.length === 0 ? POINT_NAMES[field] : `the ${AXES[numbers[0]] || numbers[0]} of ${POINT_NAMES[field]}`;
  }
  if (field === "size" && numbers.length <= 1) {
    return numbers.length === 0 ? "the size" : ["the width", "the height"][numbers[0]] || null;
  }
  return null;
}

// The world reader's message about `source` ("w.json: /polygons/2: ...")
// as the page says it: without the source's name, the place in the world's
// words ("obstacle 3: ..."), the problem in the reader's own.
export function plainProblem(problem, source) {
  const said = problem.startsWith(`${source}: `) ? problem.slice(source.length + 2) : problem;
  const match = /^(\/[^ :]*|the document): (.*)$/s.exec(said);
  if (!match) {
    return said;
  }
  const place = match[1] === "the document" ? "the world" : placeOf(match[1]);
  return place ? `${place}: ${match[2]}` : `at ${match[1]}: ${match[2]}`;
}
