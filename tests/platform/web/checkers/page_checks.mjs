// The page as served, held to two independent checkers in Debian's
// Chromium: Lighthouse on a phone and on a desktop (Performance at least
// 95, Accessibility, Best practices and SEO 100), and axe-core on a phone
// and on a desktop with every Explore option on (no violation of WCAG 2.2
// A and AA or of axe's best practices). Performance varies from run to run
// with the machine's load: below its least, it is the median of three runs,
// as Lighthouse's authors advise. Prints every score and what fell short;
// exits 1 when anything did.
//   node page_checks.mjs URL
import { AxePuppeteer } from "@axe-core/puppeteer";
import lighthouse from "lighthouse";
import desktopConfig from "lighthouse/core/config/desktop-config.js";
import puppeteer from "puppeteer-core";
import { execFileSync } from "node:child_process";

const url = process.argv[2];
const LEAST = { performance: 95, accessibility: 100, "best-practices": 100, seo: 100 };
const AXE_TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"];
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const DESKTOP = { width: 1366, height: 768, deviceScaleFactor: 1 };
const failures = [];

function chromium() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // the next name
    }
  }
  throw new Error("chromium is not installed");
}

// One run of Lighthouse: its report and its scores, printed.
async function lighthouseRun(browser, name, config) {
  const page = await browser.newPage();
  const { lhr } = await lighthouse(url, { logLevel: "error", output: "json" }, config, page);
  await page.close();
  const scores = Object.fromEntries(Object.entries(lhr.categories).map(([key, c]) => [key, Math.round(c.score * 100)]));
  const metric = (id) => lhr.audits[id].displayValue;
  console.log(`Lighthouse ${lhr.lighthouseVersion}, ${name}: ${Object.entries(scores).map(([k, v]) => `${k} ${v}`)
    .join(", ")}; first contentful paint ${metric("first-contentful-paint")}, largest ${
    metric("largest-contentful-paint")}, total blocking time ${metric("total-blocking-time")}, layout shift ${
    metric("cumulative-layout-shift")}, speed index ${metric("speed-index")}`);
  return { lhr, scores };
}

async function lighthouseOn(browser, name, config) {
  const runs = [await lighthouseRun(browser, name, config)];
  if (runs[0].scores.performance < LEAST.performance) {
    runs.push(await lighthouseRun(browser, name, config), await lighthouseRun(browser, name, config));
    runs.sort((a, b) => a.scores.performance - b.scores.performance);
    console.log(`Lighthouse, ${name}: performance ${runs[1].scores.performance}, the median of three runs`);
  }
  const { lhr, scores } = runs[Math.floor(runs.length / 2)];
  for (const [category, least] of Object.entries(LEAST)) {
    if (!(scores[category] >= least)) {
      const short = lhr.categories[category].auditRefs.filter((ref) => ref.weight > 0)
        .map((ref) => lhr.audits[ref.id]).filter((audit) => audit.score !== null && audit.score < 1)
        .map((audit) => `${audit.id} (${audit.score})`);
      failures.push(`Lighthouse ${name}: ${category} ${scores[category]}, below ${least}: ${short.join(", ")}`);
    }
  }
}

// The page on the device with every Explore option on, a step of the walk
// taken and a world shared: all the panel shows, at once.
async function everythingOn(browser, viewport) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.goto(url);
  const settled = () => page.waitForFunction("window.tamrel && tamrel.module && tamrel.page.idle");
  await settled();
  for (const id of ["explore-shortest", "explore-walk", "explore-edit"]) {
    await page.$eval(`#${id}`, (box) => box.checked || box.click());
    await settled();
  }
  await page.$eval("#explore-next", (next) => next.click());
  await page.$eval("#explore-share", (share) => share.click());
  await page.waitForFunction("!document.getElementById('explore-shared').hidden");
  await settled();
  return page;
}

async function axeOn(browser, name, viewport) {
  const page = await everythingOn(browser, viewport);
  const results = await new AxePuppeteer(page).withTags(AXE_TAGS).analyze();
  await page.close();
  console.log(`axe-core ${results.testEngine.version}, ${name}, every Explore option on: ${results.violations.length}`
    + ` violations, ${results.passes.length} rules passed, ${results.incomplete.length} to review`);
  for (const violation of results.violations) {
    failures.push(`axe ${name}: ${violation.id} (${violation.impact}): ${violation.help}: `
      + violation.nodes.map((node) => node.target.join(" ")).slice(0, 5).join("; "));
  }
}

const browser = await puppeteer.launch({
  executablePath: chromium(),
  headless: true,
  // Chromium's sandbox cannot start for root; for any other user it stays on.
  args: process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [],
});
try {
  await lighthouseOn(browser, "a phone", undefined);
  await lighthouseOn(browser, "a desktop", desktopConfig);
  await axeOn(browser, "a phone", PHONE);
  await axeOn(browser, "a desktop", DESKTOP);
} finally {
  await browser.close();
}
for (const failure of failures) {
  console.log(`FAIL  ${failure}`);
}
console.log(failures.length ? `${failures.length} checks fell short` : "the independent checkers: all passed");
process.exit(failures.length ? 1 : 0);
