// The page's links and commands (web/page/share_link.mjs): the seed and the
// frame an address asks for, the command and link of a frame, and a world
// packed into a link and back.
import assert from "node:assert/strict";
import test from "node:test";

import "./raw_deflate.mjs";

import {
  LARGEST_SEED, frameAsked, frameShared, ignoredNotice, packWorld, packedWorldOf, seedAsked, unpackWorld, worldLink,
} from "../../web/page/share_link.mjs";

const DEFAULTS = { regenerations: 0, start: [-200, 0], goal: [200, 0], cursor: [0, 0] };
const PAGE = "http://127.0.0.1:8000/index.html";
const query = (text) => new URLSearchParams(text);

test("the seed an address asks for", () => {
  const cases = [
    ["", null, false],
    ["seed=7", 7, false],
    ["seed=0", 0, false],
    [`seed=${LARGEST_SEED}`, LARGEST_SEED, false],
    [`seed=${LARGEST_SEED + 1}`, null, true],
    ["seed=seven", null, true],
    ["seed=-1", null, true],
    ["seed=1e3", null, true],
    ["seed=%207", null, true],
    ["seed=", null, true],
  ];
  for (const [text, seed, noticed] of cases) {
    const asked = seedAsked(query(text));
    assert.equal(asked.seed, seed, text);
    assert.equal(asked.notice !== "", noticed, `${text}: ${asked.notice}`);
  }
  const long = seedAsked(query(`seed=${"x".repeat(40)}`)).notice;
  assert.ok(long.startsWith(`"${"x".repeat(24)}…" is not a seed`), long);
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
  assert.equal(seedAsked(address.searchParams).seed, 99);
  assert.deepEqual(frameAsked(address.searchParams, 10000), {
    asked: { regenerations: 12, start: [-10000, 17], goal: [333, -169], cursor: [0, 10000] }, notice: "" });
});

test("what a link asks for of the frame, and what it asks for amiss", () => {
  const cases = [
    ["", {}, []],
    ["regenerations=3", { regenerations: 3 }, []],
    ["regenerations=999999", { regenerations: 999999 }, []],
    ["regenerations=1234567", {}, ["regenerations"]],
    ["regenerations=x", {}, ["regenerations"]],
    ["start=1,2", { start: [1, 2] }, []],
    ["goal=-10000,10000", { goal: [-10000, 10000] }, []],
    ["goal=10001,0", {}, ["goal"]],
    ["cursor=0,-10001", {}, ["cursor"]],
    ["start=1,2,3", {}, ["start"]],
    ["start=1.5,2", {}, ["start"]],
    ["start=,2", {}, ["start"]],
    ["start=x&goal=1,1&cursor=y", { goal: [1, 1] }, ["start", "cursor"]],
  ];
  for (const [text, asked, bad] of cases) {
    const got = frameAsked(query(text), 10000);
    assert.deepEqual(got.asked, asked, text);
    if (bad.length === 0) {
      assert.equal(got.notice, "", text);
    } else {
      assert.equal(got.notice, `The link's ${bad.join(", ")} could not be read and ${bad.length === 1 ? "was" : "were"} left out.`);
    }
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
