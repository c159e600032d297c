// The page's links and commands, worked out without touching the page: the
// seed and the frame that an address asks for, the tamrel-scene command and
// the link that make the frame on the canvas, and a world packed into a
// link and out of it.

// How much of a bad value the page quotes back.
const QUOTED = 24;
// The parameter of a link that holds a world: after the "#", which the
// browser never sends to a server (older links had it in the query).
export const WORLD_PARAMETER = "world";
const POINTS = ["start", "goal", "cursor"];
// What the page reads of an address: in its query the seed and the frame,
// after its "#" a world.
const QUERY_PARAMETERS = ["seed", "regenerations", ...POINTS, WORLD_PARAMETER];
const FRAGMENT_PARAMETERS = [WORLD_PARAMETER];

const quote = (text) => (text.length > QUOTED ? `${text.slice(0, QUOTED)}…` : text);

// A whole number as tamrel-scene reads one: an optional sign and digits, as
// many as are given; null for anything else. -0 is 0.
function wholeNumber(text) {
  return /^[+-]?[0-9]+$/.test(text) ? Number(text) + 0 : null;
}

// The seed an address's query asks for, null for none, and a notice for the
// reader when it asks for a seed that tamrel-scene does not take (a whole
// number from 0 to the program's `largestSeed`).
export function seedAsked(query, { largestSeed }) {
  const text = query.get("seed");
  if (text === null) {
    return { seed: null, notice: "" };
  }
  const seed = wholeNumber(text);
  if (seed === null) {
    return { seed: null, notice: `The link's seed "${quote(text)}" is not a whole number; this world is the clock's.` };
  }
  if (seed < 0 || seed > largestSeed) {
    return { seed: null, notice: `The link's seed ${quote(text)} is outside 0 to ${largestSeed}, the seeds`
      + " tamrel-scene takes; this world is the clock's." };
  }
  return { seed, notice: "" };
}

// The tamrel-scene command and the page's link that make the frame of a
// seed's world after `state.regenerations` presses of "Check Tamrel", with
// the start, the goal and the cursor where `state` has them; what is as
// tamrel-scene takes it by default (`defaults`) is left out. Without a
// state, the seed's first frame.
export function frameShared(address, seed, state = null, defaults = null) {
  const flags = [`--seed ${seed}`];
  const link = new URL(address);
  link.search = "";
  link.hash = "";
  link.searchParams.set("seed", String(seed));
  if (state) {
    if (state.regenerations !== defaults.regenerations) {
      flags.push(`--regenerations ${state.regenerations}`);
      link.searchParams.set("regenerations", String(state.regenerations));
    }
    if (POINTS.some((name) => String(state[name]) !== String(defaults[name]))) {
      for (const name of POINTS) {
        flags.push(`--${name} ${state[name].join(",")}`);
        link.searchParams.set(name, state[name].join(","));
      }
    }
  }
  return { command: `tamrel-scene ${flags.join(" ")} --png tamrel-${seed}.png`, link: link.href };
}

// The presses of "Check Tamrel" (0 to `largestRegenerations`) and the
// points (each within `coordinateLimit` of the origin on both axes, on
// whole pixels) that an address's query asks for, as tamrel-scene takes
// them; what it does not take is left out, and the notice says why.
export function frameAsked(query, { coordinateLimit, largestRegenerations }) {
  const asked = {};
  const refused = [];
  const refuse = (name, text, why) => refused.push(`The link's ${name}=${quote(text)} ${why}, and was left out.`);
  const count = query.get("regenerations");
  if (count !== null) {
    const presses = wholeNumber(count);
    if (presses === null) {
      refuse("regenerations", count, "is not a whole number");
    } else if (presses < 0 || presses > largestRegenerations) {
      refuse("regenerations", count,
        `is outside 0 to ${largestRegenerations}, the presses of "Check Tamrel" tamrel-scene takes`);
    } else {
      asked.regenerations = presses;
    }
  }
  for (const name of POINTS) {
    const text = query.get(name);
    if (text === null) {
      continue;
    }
    const parts = text.split(",");
    const point = parts.length === 2 ? parts.map(wholeNumber) : [null];
    if (point.includes(null)) {
      refuse(name, text, "is not a point X,Y of whole numbers");
    } else if (point.some((value) => Math.abs(value) > coordinateLimit)) {
      refuse(name, text, `lies outside -${coordinateLimit} to ${coordinateLimit}`);
    } else {
      asked[name] = point;
    }
  }
  return { asked, notice: refused.join(" ") };
}

// A world's text in a link: deflated, in URL-safe base64 without padding,
// after the number of its characters and a dot, so that a link cut short
// is known for what it is.
export async function packWorld(text) {
  const deflated = new Blob([text]).stream().pipeThrough(new CompressionStream("deflate-raw"));
  const bytes = new Uint8Array(await new Response(deflated).arrayBuffer());
  let binary = "";
  bytes.forEach((byte) => { binary += String.fromCharCode(byte); });
  const packed = btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  return `${packed.length}.${packed}`;
}

// Why a link's world cannot be read, in the page's words, with the detail
// for those who want it.
export class LinkProblem extends Error {
  constructor(message, detail) {
    super(message);
    this.detail = detail;
  }
}

// The world's text that packWorld packed (or an older link packed without
// its length), of at most `largest` bytes; throws a LinkProblem. Inflating
// stops as soon as the text would be larger, so that a small link cannot
// fill the page's memory.
export async function unpackWorld(packed, largest = Infinity) {
  const counted = /^([0-9]+)\.([A-Za-z0-9_-]*)$/.exec(packed);
  const body = counted ? counted[2] : packed;
  if (!counted && !/^[A-Za-z0-9_-]+$/.test(packed)) {
    throw new LinkProblem("this link holds no world", "what follows \"world=\" is not a packed world");
  }
  if (counted && body.length !== Number(counted[1])) {
    throw body.length < Number(counted[1])
      ? new LinkProblem("this link's world is cut short", `${body.length} of its ${counted[1]} characters are there`)
      : new LinkProblem("this link's world is damaged", `it has ${body.length} characters, not ${counted[1]}`);
  }
  // Deflate shrinks a world's text: a packed one larger than the text may
  // be is not read.
  const tooLarge = () => new LinkProblem("this link's world is larger than the page takes",
    `more than ${largest} bytes`);
  if (body.length > largest) {
    throw tooLarge();
  }
  let binary;
  try {
    binary = atob(body.replace(/-/g, "+").replace(/_/g, "/"));
  } catch (error) {
    throw new LinkProblem(counted ? "this link's world is damaged" : "this link's world is cut short or damaged",
      error.message);
  }
  const bytes = Uint8Array.from(binary, (c) => c.charCodeAt(0));
  const reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("deflate-raw")).getReader();
  const chunks = [];
  let size = 0;
  for (;;) {
    let chunk;
    try {
      chunk = await reader.read();
    } catch (error) {
      throw new LinkProblem(counted ? "this link's world is damaged" : "this link's world is cut short or damaged",
        `it does not inflate: ${error.message}`);
    }
    if (chunk.done) {
      break;
    }
    size += chunk.value.length;
    if (size > largest) {
      reader.cancel();
      throw tooLarge();
    }
    chunks.push(chunk.value);
  }
  return new TextDecoder().decode(await new Blob(chunks).arrayBuffer());
}

// The packed world an address carries, after its "#" or, in older links, in
// its query; null for none.
export function packedWorldOf(address) {
  const url = new URL(address);
  return new URLSearchParams(url.hash.slice(1)).get(WORLD_PARAMETER) ?? url.searchParams.get(WORLD_PARAMETER);
}

// The link that opens the page at `address` on a packed world, which goes
// after the "#": no server sees it, and no server's limit on an address's
// length holds it back.
export function worldLink(address, packed) {
  const link = new URL(address);
  link.search = "";
  link.hash = new URLSearchParams({ [WORLD_PARAMETER]: packed }).toString();
  return link.href;
}

// What an address asks that the page does not read, said so: an empty
// notice when nothing.
export function ignoredNotice(address) {
  const url = new URL(address);
  const unread = (parameters, known) => [...new Set([...parameters.keys()].filter((name) => !known.includes(name)))];
  const ignored = [...unread(url.searchParams, QUERY_PARAMETERS),
    ...unread(new URLSearchParams(url.hash.slice(1)), FRAGMENT_PARAMETERS)];
  if (ignored.length === 0) {
    return "";
  }
  const names = ignored.map((name) => `"${quote(name)}"`);
  return `The link's ${names.join(", ")} ${ignored.length === 1 ? "is" : "are"} not the page's and `
    + `${ignored.length === 1 ? "was" : "were"} ignored.`;
}
