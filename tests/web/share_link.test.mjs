// The page's links and commands (web/page/share_link.mjs): the seed and the
// frame an address asks for, the command and link of a frame, and a world
// packed into a link and back.
import assert from "node:assert/strict";
import test from "node:test";

import "./raw_deflate.mjs";

import {
  frameAsked, frameShared, ignoredNotice, packWorld, packedWorldOf, seedAsked, unpackWorld, worldLink,
} from "../../web/page/share_link.mjs";

const DEFAULTS = { regenerations: 0, start: [-200, 0], goal: [200, 0], cursor: [0, 0] };
// The program's limits as its facts give them, here the figures tamrel-scene's --help states.
const LIMITS = { largestSeed: 4294967295, largestRegenerations: 100000, coordinateLimit: 10000 };
const PAGE = "http://127.0.0.1:8000/index.html";
const query = (text) => new URLSearchParams(text);
const CLOCKS = "; this world is the clock's.";

test("the seed an address asks for: a whole number tamrel-scene takes, or words that say why not", () => {
  const outside = (text) => `The link's seed ${text} is outside 0 to 4294967295, the seeds tamrel-scene takes${CLOCKS}`;
  const notWhole = (text) => `The link's seed "${text}" is not a whole number${CLOCKS}`;
  const cases = [
    ["", null, ""],
    ["seed=7", 7, ""],
    ["seed=0", 0, ""],
    ["seed=-0", 0, ""],
    ["seed=%2B12", 12, ""],
    ["seed=007", 7, ""],
    ["seed=2147483648", 2147483648, ""],
    ["seed=3000000000", 3000000000, ""],
    ["seed=4294967295", 4294967295, ""],
    ["seed=4294967296", null, outside("4294967296")],
    ["seed=-1", null, outside("-1")],
    [`seed=${"9".repeat(40)}`, null, outside(`${"9".repeat(24)}…`)],
    ["seed=seven", null, notWhole("seven")],
    ["seed=1e3", null, notWhole("1e3")],
    ["seed=7.0", null, notWhole("7.0")],
    ["seed=%207", null, notWhole(" 7")],
    ["seed=", null, notWhole("")],
    [`seed=${"x".repeat(40)}`, null, notWhole(`${"x".repeat(24)}…`)],
  ];
  for (const [text, seed, notice] of cases) {
    const asked = seedAsked(query(text), LIMITS);
    assert.equal(asked.seed, seed, text);
    assert.equal(asked.notice, notice, text);
  }
});

test("the command and link of a frame leave out what tamrel-scene takes by default", () => {
  const cases = [
    [null, "--seed 7", "seed=7"],
    [DEFAULTS, "--seed 7", "seed=7"],
    [{ ...DEFAULTS, regenerations: 2 }, "--seed 7 --regenerations 2", "seed=7&regenerations=2"],
    // One point moved: all three are given, so that the command stands alone.
    [{ ...DEFAULTS, cursor: [5, -6] }, "--seed 7 --start -200,0 --goal 200,0 --cursor 5,-6",
      "seed=7&start=-200%2C0&goal=200%2C0&cursor=5%2C-6"],
  ];
  for (const [state, flags, search] of cases) {
    const { command, link } = frameShared(`${PAGE}?seed=3&world=x#abc`, 7, state, DEFAULTS);
    assert.equal(command, `tamrel-scene ${flags} --png tamrel-7.png`);
    assert.equal(link, `${PAGE}?${search}`);
  }
});

test("a frame's link asks for that very frame", () => {
  const state = { regenerations: 12, start: [-10000, 17], goal: [333, -169], cursor: [0, 10000] };
  const { link } = frameShared(PAGE, 99, state, DEFAULTS);
  const address = new URL(link);
  assert.equal(seedAsked(address.searchParams, LIMITS).seed, 99);
  assert.deepEqual(frameAsked(address.searchParams, LIMITS), {
    asked: { regenerations: 12, start: [-10000, 17], goal: [333, -169], cursor: [0, 10000] }, notice: "" });
});

test("what a link asks for of the frame, and why what tamrel-scene would refuse is left out", () => {
  const left = (what, why) => `The link's ${what} ${why}, and was left out.`;
  const presses = 'is outside 0 to 100000, the presses of "Check Tamrel" tamrel-scene takes';
  const cases = [
    ["", {}, ""],
    ["regenerations=3", { regenerations: 3 }, ""],
    ["regenerations=100000", { regenerations: 100000 }, ""],
    ["regenerations=%2B5", { regenerations: 5 }, ""],
    ["regenerations=100001", {}, left("regenerations=100001", presses)],
    ["regenerations=-1", {}, left("regenerations=-1", presses)],
    ["regenerations=x", {}, left("regenerations=x", "is not a whole number")],
    ["start=1,2", { start: [1, 2] }, ""],
    ["start=%2B1,-0", { start: [1, 0] }, ""],
    ["goal=-10000,10000", { goal: [-10000, 10000] }, ""],
    ["goal=10001,0", {}, left("goal=10001,0", "lies outside -10000 to 10000")],
    ["start=99999,0", {}, left("start=99999,0", "lies outside -10000 to 10000")],
    ["cursor=0,-10001", {}, left("cursor=0,-10001", "lies outside -10000 to 10000")],
    ["start=1,2,3", {}, left("start=1,2,3", "is not a point X,Y of whole numbers")],
    ["start=1.5,2", {}, left("start=1.5,2", "is not a point X,Y of whole numbers")],
    ["start=,2", {}, left("start=,2", "is not a point X,Y of whole numbers")],
    ["start=x&goal=1,1&cursor=y", { goal: [1, 1] }, `${left("start=x", "is not a point X,Y of whole numbers")} `
      + left("cursor=y", "is not a point X,Y of whole numbers")],
  ];
  for (const [text, asked, notice] of cases) {
    const got = frameAsked(query(text), LIMITS);
    assert.deepEqual(got.asked, asked, text);
    assert.equal(got.notice, notice, text);
  }
});

test("a world packed into a link comes back whole, in URL-safe characters after its length", async () => {
  const texts = ['{"polygons": []}', `{"note": "Tamrel — ünïcode ✓", "polygons": [[[0, 0], [10, 0], [0, 10]]]}`,
    JSON.stringify({ polygons: Array.from({ length: 500 }, (_, k) => [[k, 0], [k + 1.25, 0], [k, 1.5]]) })];
  for (const text of texts) {
    const packed = await packWorld(text);
    const [length, body] = packed.split(".");
    assert.match(body, /^[A-Za-z0-9_-]+$/);
    assert.equal(Number(length), body.length);
    assert.equal(await unpackWorld(packed), text);
    assert.equal(await unpackWorld(body), text, "a link of older pages, without the length");
  }
});

test("what is not a packed world is named in the page's words, with the detail", async () => {
  const whole = await packWorld(JSON.stringify({ polygons: [[[0, 0], [10, 0], [0, 10]]], start: [1, 2] }));
  const [length, body] = whole.split(".");
  const cases = [
    ["!!!", "this link holds no world", /not a packed world/],
    ["", "this link holds no world", /not a packed world/],
    [whole.slice(0, 12), "this link's world is cut short", new RegExp(`^${12 - length.length - 1} of its ${length} `)],
    [whole.slice(0, whole.length - 1), "this link's world is cut short", /characters are there/],
    [`${length}.${body}AB`, "this link's world is damaged", /characters, not/],
    [`${length}.${"A".repeat(body.length)}`, "this link's world is damaged", /does not inflate/],
    ["AAAA", "this link's world is cut short or damaged", /does not inflate/],
    [body.slice(0, 9), "this link's world is cut short or damaged", /./],
  ];
  for (const [packed, message, detail] of cases) {
    await assert.rejects(unpackWorld(packed), (error) => {
      assert.equal(error.message, message, packed);
      assert.match(error.detail, detail, packed);
      return true;
    });
  }
});

test("a world's link carries it after the #, which no server sees, and the page finds it there", () => {
  const link = worldLink(`${PAGE}?seed=7&start=1,2#world=old`, "abc-_0");
  assert.equal(link, `${PAGE}#world=abc-_0`);
  assert.equal(new URL(link).search, "");
  assert.equal(packedWorldOf(link), "abc-_0");
  assert.equal(packedWorldOf(`${PAGE}?world=older`), "older");
  assert.equal(packedWorldOf(`${PAGE}?world=older#world=newer`), "newer");
  assert.equal(packedWorldOf(`${PAGE}?seed=7`), null);
});

test("what a link asks that the page does not read is named as ignored", () => {
  const cases = [
    [`${PAGE}?seed=7&regenerations=2&start=1,2&goal=3,4&cursor=5,6#world=x`, ""],
    [`${PAGE}?world=x`, ""],
    [`${PAGE}?utm_source=mail`, 'The link\'s "utm_source" is not the page\'s and was ignored.'],
    [`${PAGE}?seed=7&zoom=2&zoom=3#world=x&speed=5`, 'The link\'s "zoom", "speed" are not the page\'s and were ignored.'],
    [`${PAGE}#seed=7`, 'The link\'s "seed" is not the page\'s and was ignored.'],
    [`${PAGE}?${"q".repeat(40)}=1`, `The link's "${"q".repeat(24)}…" is not the page's and was ignored.`],
  ];
  for (const [address, notice] of cases) {
    assert.equal(ignoredNotice(address), notice, address);
  }
});

test("a packed world is read up to the page's largest text, and no further", async () => {
  const text = JSON.stringify({ polygons: Array.from({ length: 2000 }, () => [[0, 0], [10, 0], [0, 10]]) });
  const packed = await packWorld(text);
  assert.ok(packed.length < 2000, `a repetitive world packs small: ${packed.length}`);
  assert.equal(await unpackWorld(packed, text.length), text);
  const tooLarge = { message: "this link's world is larger than the page takes" };
  await assert.rejects(unpackWorld(packed, text.length - 1), tooLarge);
  await assert.rejects(unpackWorld("A".repeat(101), 100), tooLarge);
});
