(function () {
  if (!window.__orviaMoreOutsideDismiss) return;
  document.removeEventListener('pointerdown', window.__orviaMoreOutsideDismiss, true);
  window.__orviaMoreOutsideDismiss = undefined;
})();
