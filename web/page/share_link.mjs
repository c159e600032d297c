// The page's links and commands, worked out without touching the page: the
// seed and the frame that an address asks for, the tamrel-scene command and
// the link that make the frame on the canvas, and a world packed into a
// link and out of it.

// The program seeds its generator from the clock's seconds, which it reads
// as a 32-bit signed number.
export const LARGEST_SEED = 2 ** 31 - 1;
// How much of a bad seed the page quotes back.
const QUOTED = 24;
// The parameter of a link that holds a world: after the "#", which the
// browser never sends to a server (older links had it in the query).
export const WORLD_PARAMETER = "world";
const POINTS = ["start", "goal", "cursor"];
// What the page reads of an address: in its query the seed and the frame,
// after its "#" a world.
const QUERY_PARAMETERS = ["seed", "regenerations", ...POINTS, WORLD_PARAMETER];
const FRAGMENT_PARAMETERS = [WORLD_PARAMETER];

// The seed an address's query asks for, null for none, and a notice for the
// reader when it asks for something that is no seed.
export function seedAsked(query) {
  const text = query.get("seed");
  if (text === null) {
    return { seed: null, notice: "" };
  }
  const seed = Number(text);
  if (!/^[0-9]+$/.test(text) || seed > LARGEST_SEED) {
    const quoted = text.length > QUOTED ? `${text.slice(0, QUOTED)}…` : text;
    return { seed: null, notice: `"${quoted}" is not a seed (a whole number from 0 to ${LARGEST_SEED}); this world is the clock's.` };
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

// The presses of "Check Tamrel" and the points that an address's query asks
// for, each point within `coordinateLimit` of the origin on both axes; what
// is malformed is left out, and named in the notice.
export function frameAsked(query, coordinateLimit) {
  const asked = {};
  const bad = [];
  const count = query.get("regenerations");
  if (count !== null) {
    if (/^[0-9]{1,6}$/.test(count)) {
      asked.regenerations = Number(count);
    } else {
      bad.push("regenerations");
    }
  }
  for (const name of POINTS) {
    const text = query.get(name);
    if (text === null) {
      continue;
    }
    const match = /^(-?[0-9]{1,5}),(-?[0-9]{1,5})$/.exec(text);
    if (match && Math.abs(Number(match[1])) <= coordinateLimit && Math.abs(Number(match[2])) <= coordinateLimit) {
      asked[name] = [Number(match[1]), Number(match[2])];
    } else {
      bad.push(name);
    }
  }
  const notice = bad.length
    ? `The link's ${bad.join(", ")} could not be read and ${bad.length === 1 ? "was" : "were"} left out.` : "";
  return { asked, notice };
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
  const names = ignored.map((name) => `"${name.length > QUOTED ? `${name.slice(0, QUOTED)}…` : name}"`);
  return `The link's ${names.join(", ")} ${ignored.length === 1 ? "is" : "are"} not the page's and `
    + `${ignored.length === 1 ? "was" : "were"} ignored.`;
}
