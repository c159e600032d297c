// Where the focus goes when the control that has it is disabled or hidden:
// to a control nearby, never to the page's body, where the next key (Esc
// among them) would be the program's.

// Whether an element can have the focus now: in the page, enabled, shown.
export function canTakeFocus(element) {
  return Boolean(element) && element.isConnected && !element.closest("[hidden], :disabled")
    && element.getClientRects().length > 0;
}

// `had` had the focus before the page changed; if it can no longer keep it,
// the first of `nearby` that can take it has it.
export function handFocus(had, nearby) {
  if (!had || had === document.body || canTakeFocus(had)) {
    return;
  }
  const next = nearby.find(canTakeFocus);
  if (next) {
    next.focus({ preventScroll: true });
  }
}
