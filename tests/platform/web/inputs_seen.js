// Put into the page under test before its own scripts (or, where a driver
// cannot, as soon as it has loaded): counts the input events that reach the
// page, so that a check waits until the inputs it sent have arrived instead
// of trusting the driver's answer or a time. A browser may answer for an
// input before the page has it: Chromium keeps wheel turns in a queue of its
// own and sends each only when the page has taken the one before, while
// presses and keys go past them. Moves are left out: browsers merge them.
(() => {
  if (window.inputsSeen) {
    return;
  }
  const kinds = ["mousedown", "mouseup", "wheel", "keydown", "keyup", "touchstart", "touchend", "touchcancel"];
  const counts = Object.fromEntries(kinds.map((kind) => [kind, 0]));
  let waiting = [];
  for (const kind of kinds) {
    // On the window while it captures: before any of the page's listeners,
    // which may stop an event on its way.
    addEventListener(kind, (event) => {
      // Events a script dispatches, and the mouse events a browser makes
      // after a tap, are no input sent.
      const afterTap = event.sourceCapabilities && event.sourceCapabilities.firesTouchEvents && kind.startsWith("mouse");
      if (!event.isTrusted || afterTap) {
        return;
      }
      counts[kind] += 1;
      waiting = waiting.filter((reached) => !reached());
    }, { capture: true, passive: true });
  }
  const lacking = (wanted) => Object.entries(wanted).filter(([kind, count]) => !(counts[kind] >= count))
    .map(([kind, count]) => `${kind} ${counts[kind]} of ${count}`);
  window.inputsSeen = {
    counts,
    // Resolves with "" once the page has seen at least the count given of
    // each kind; after the limit, with what it still lacks.
    reach(wanted, seconds) {
      return new Promise((resolve) => {
        let limit = null;
        const reached = () => {
          if (lacking(wanted).length > 0) {
            return false;
          }
          clearTimeout(limit);
          resolve("");
          return true;
        };
        if (reached()) {
          return;
        }
        waiting.push(reached);
        limit = setTimeout(() => {
          waiting = waiting.filter((other) => other !== reached);
          resolve(`after ${seconds} s the page has seen only ${lacking(wanted).join(", ")}`);
        }, seconds * 1000);
      });
    },
  };
})();
