// The page's core check in Firefox (Debian's firefox-esr), driven by
// puppeteer-core over WebDriver BiDi: the page while its program loads, then
// the steps of a plan (run_engines.sh writes it) with the canvas compared
// pixel for pixel with tamrel-scene's.
//   node firefox_check.mjs PAGE_URL PLAN_JSON
import fs from "node:fs";
import puppeteer from "puppeteer-core";

const [url, planFile] = process.argv.slice(2);
const plan = JSON.parse(fs.readFileSync(planFile, "utf8"));
const compare = fs.readFileSync(new URL("./compare.js", import.meta.url), "utf8");
const inputsSeen = fs.readFileSync(new URL("./inputs_seen.js", import.meta.url), "utf8");
// The longest a wait lasts before it fails: a hang's bound, never what a
// passing check relies on.
const WAIT_SECONDS = 180;
let failures = 0;
const check = (name, passed, detail) => {
  console.log(`${passed ? "ok  " : "FAIL"}  firefox: ${name}${passed ? "" : `: ${detail}`}`);
  failures += passed ? 0 : 1;
};

const browser = await puppeteer.launch({
  browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true, protocol: "webDriverBiDi",
  timeout: WAIT_SECONDS * 1000,
});
try {
  // While the program loads (its WebAssembly held back here), the dialog
  // standing in has every label whole, and the legend its colours.
  const loading = await browser.newPage();
  await loading.setViewport({ width: 1366, height: 768 });
  await loading.setRequestInterception(true);
  const held = [];
  loading.on("request", (request) => (request.url().endsWith(".wasm") ? held.push(request) : request.continue()));
  // The page's deferred scripts have run by then.
  await loading.goto(url, { waitUntil: "domcontentloaded" });
  const standing = await loading.evaluate(() => ({
    cut: [...document.querySelectorAll(".tamrel-stand-in .tamrel-label")]
      .filter((label) => label.scrollWidth > label.clientWidth).map((label) => label.textContent),
    labels: document.querySelectorAll(".tamrel-stand-in .tamrel-label").length,
    bare: [...document.querySelectorAll("#legend li")].filter((item) => {
      const swatch = item.querySelector(".swatch");
      return !swatch || !swatch.style.getPropertyValue("--colour");
    }).map((item) => item.textContent.slice(0, 30)),
    loading: Boolean(document.querySelector(".tamrel-stand-in")),
  }));
  check("while the program loads, the dialog standing in has every label whole and the legend its colours",
    standing.loading && standing.labels > 0 && standing.cut.length === 0 && standing.bare.length === 0,
    JSON.stringify(standing));
  held.forEach((request) => request.continue());
  await loading.close();

  const page = await browser.newPage();
  page.setDefaultTimeout(WAIT_SECONDS * 1000);
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  await page.evaluateOnNewDocument(inputsSeen);
  await page.goto(url);
  // The presses and releases sent so far: the page must have seen them all
  // before it can be idle after them.
  const sent = { mousedown: 0, mouseup: 0 };
  const settle = async () => {
    const lacking = await page.evaluate((wanted, seconds) => inputsSeen.reach(wanted, seconds), sent, WAIT_SECONDS);
    if (lacking) {
      throw new Error(lacking);
    }
    await page.waitForFunction("window.tamrel && tamrel.frames > 0 && (tamrel.page.idle || !tamrel.running)",
      { polling: "raf" });
  };
  const click = async (x, y, button) => {
    await page.mouse.click(x, y, { button });
    sent.mousedown += 1;
    sent.mouseup += 1;
    await settle();
  };
  await settle();
  const canvas = await page.evaluate(() => {
    const box = document.querySelector(".tamrel-picture canvas").getBoundingClientRect();
    return [box.left, box.top];
  });
  for (const step of plan) {
    if (step.click) {
      const [x, y] = step.click;
      await click(canvas[0] + x, canvas[1] + y, step.button);
    } else if (step.press) {
      const centre = await page.evaluate((text) => {
        const button = [...document.querySelectorAll(".tamrel-client button")].find((b) => b.textContent === text);
        const box = button.getBoundingClientRect();
        return [Math.round(box.left + box.width / 2), Math.round(box.top + box.height / 2)];
      }, step.press);
      await click(...centre, "left");
    } else if (step.key) {
      await page.keyboard.press(step.key);
      await page.waitForFunction("document.getElementById('status').textContent.includes('ended')", { polling: "raf" });
    }
    if (step.frame) {
      const differ = await page.evaluate(`(${compare})(${JSON.stringify(step.frame)})`);
      check(step.name, differ === 0, `${differ} pixels differ`);
    }
    if (step.status) {
      const status = await page.evaluate(() => document.getElementById("status").textContent);
      check(step.name, status === step.status, status);
    }
  }
  check("no page error", errors.length === 0, errors.join("; "));
} finally {
  await browser.close();
}
process.exit(failures === 0 ? 0 : 1);
