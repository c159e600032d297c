// What a file is when it is no world (web/page/world_messages.mjs).
import assert from "node:assert/strict";
import test from "node:test";

import { fileProblem, isBinary, kindOfFile, plainProblem } from "../../web/page/world_messages.mjs";

const bytesOf = (...parts) => Uint8Array.from(parts.flatMap((part) => (typeof part === "string"
  ? [...new TextEncoder().encode(part)] : part)));

test("a file is known by its first bytes", () => {
  const cases = [
    [bytesOf([0x89], "PNG\r\n\x1a\n", [0, 0, 0, 13]), "a PNG picture"],
    [bytesOf([0xff, 0xd8, 0xff, 0xe0]), "a JPEG picture"],
    [bytesOf("GIF89a"), "a GIF picture"],
    [bytesOf("RIFF", [1, 2, 3, 4], "WEBPVP8 "), "a WebP picture"],
    [bytesOf("%PDF-1.7"), "a PDF document"],
    [bytesOf("PK", [3, 4]), "a ZIP archive"],
    [bytesOf([0x1f, 0x8b, 8]), "a gzip archive"],
    [bytesOf('{"polygons": []}'), null],
    [bytesOf("RIFF", [1, 2, 3, 4], "WAVE"), null],
    [bytesOf([0x89, 0x50]), null],
    [new Uint8Array(0), null],
  ];
  for (const [bytes, kind] of cases) {
    assert.equal(kindOfFile(bytes), kind, String(bytes.slice(0, 8)));
  }
});

test("a binary file has a NUL or is not UTF-8", () => {
  assert.equal(isBinary(bytesOf('{"a": "ünï ✓"}')), false);
  assert.equal(isBinary(bytesOf("ab", [0], "cd")), true);
  assert.equal(isBinary(bytesOf("ab", [0xc3, 0x28])), true);
  assert.equal(isBinary(new Uint8Array(0)), false);
});

test("the page says what the file is, and keeps the program's message as the detail", () => {
  const png = bytesOf([0x89], "PNG\r\n\x1a\n");
  const program = 'w.json: malformed JSON at byte 2: [json.exception.parse_error.101] ...';
  const cases = [
    [png, null, "", "w.json is not a Tamrel world: it is a PNG picture.", ""],
    [bytesOf([1, 2, 0, 4]), null, "", "w.json is not a Tamrel world: it is a binary file, not text.", ""],
    [bytesOf("x", [0xff]), "x\ufffd", program, "w.json is not a Tamrel world: it is a binary file, not text.", ""],
    [bytesOf("not json"), "not json", program,
      "w.json is not a Tamrel world: it is not JSON, the text a world is written in.", program],
    [bytesOf('{"colour": 1}'), '{"colour": 1}', 'w.json: "colour" is not a key of a world',
      'w.json is not a world the page opens: "colour" is not a key of a world.', 'w.json: "colour" is not a key of a world'],
    [bytesOf("{}"), "{}", "w.json: /polygons/2: a polygon needs at least 3 corners, this one has 2",
      "w.json is not a world the page opens: obstacle 3: a polygon needs at least 3 corners, this one has 2.",
      "w.json: /polygons/2: a polygon needs at least 3 corners, this one has 2"],
  ];
  for (const [bytes, text, problem, headline, detail] of cases) {
    assert.deepEqual(fileProblem("w.json", bytes, text, problem), { headline, detail });
  }
});

test("the reader's message says where in the world's words, what in its own", () => {
  const cases = [
    ["w.json: /polygons/1: a polygon needs at least 3 corners", "obstacle 2: a polygon needs at least 3 corners"],
    ["w.json: /polygons/0/4: expected [x, y]", "corner 5 of obstacle 1: expected [x, y]"],
    ["w.json: /polygons/10/0/1: expected a number", "the y of corner 1 of obstacle 11: expected a number"],
    ["w.json: /polygons: expected an array", "the obstacles: expected an array"],
    ["w.json: /start/0: the coordinate -99999 is outside", "the x of the start: the coordinate -99999 is outside"],
    ["w.json: /goal: expected [x, y]", "the goal: expected [x, y]"],
    ["w.json: /cursor/1: not whole", "the y of the cursor: not whole"],
    ["w.json: /size: the size [5000,300] is outside 64 to 4096", "the size: the size [5000,300] is outside 64 to 4096"],
    ["w.json: /size/1: too tall", "the height: too tall"],
    ['w.json: the document: the field "polygons" is missing', 'the world: the field "polygons" is missing'],
    ["w.json: /polygons/x: odd", "at /polygons/x: odd"],
    ["w.json: /note/0: unknown", "at /note/0: unknown"],
    ['w.json: "colour" is not a key of a world', '"colour" is not a key of a world'],
    ["other.json: /polygons/1: two corners", "other.json: /polygons/1: two corners"],
  ];
  for (const [message, plain] of cases) {
    assert.equal(plainProblem(message, "w.json"), plain, message);
  }
});
