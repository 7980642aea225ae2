(function () {
  if (window.__orviaMoreOutsideDismiss) return;
  window.__orviaMoreOutsideDismiss = function () {
    if (window.HostBridge) window.HostBridge.postMessage(JSON.stringify({ type: 'MorePopupDismiss' }));
  };
  document.addEventListener('pointerdown', window.__orviaMoreOutsideDismiss, true);
})();
