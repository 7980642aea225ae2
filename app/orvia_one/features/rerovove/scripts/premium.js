(function () {
  var hostToGuest = ['SetOrviaConfig', 'SetOrviaStoragePath', 'SetContents', 'SetQueue',
    'SetDownloadProgress', 'SetStorageUnmountEvent', 'SetPathChangeEvent', 'SetDownloadEvent',
    'SetPlayEvent', 'SetDeleteEvent', 'SetAccountNotFound'];
  var env = @ENV_LITERAL@;
  function signalEnv() {
    try {
      var detail = { rnPlatform: env, runtime: 'qt-webengine', desktopOS: null };
      window.__ORVIA_PARENT_ENV__ = env;
      window.__ORVIA_PARENT_ENV_DETAIL__ = detail;
      window.dispatchEvent(new CustomEvent('orvia-parent-env',
        { detail: { env: env, envDetail: detail, source: 'orvia-one-injector' } }));
    } catch (e) {}
  }
  signalEnv();
  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', signalEnv, { once: true });
  }
  window.addEventListener('load', signalEnv, { once: true });
@SESSION_HOOKS@
  installNavReporter();
  if (window.__orviaRerovovePremiumInjected) { return true; }
  window.__orviaRerovovePremiumInjected = true;
  installSessionHooks();

  window.addEventListener('message', function (event) {
    var data = event.data;
    if (typeof data === 'string') {
      try { data = JSON.parse(data); } catch (e) { return; }
    }
    if (!data || typeof data !== 'object' || typeof data.type !== 'string' || !data.type) { return; }
    if (data.__orviaRerovoveHostPush === true || hostToGuest.indexOf(data.type) >= 0
        || data.type === 'orviaParentEnv' || data.type === 'tokenRefreshed') {
      return;
    }
    try {
      var text = JSON.stringify(data);
      if (window.ReactNativeWebView && window.ReactNativeWebView.postMessage) {
        window.ReactNativeWebView.postMessage(text);
      } else if (window.OrviaRerovove && window.OrviaRerovove.postMessage) {
        window.OrviaRerovove.postMessage(text);
      }
    } catch (e) {}
  });
  return true;
})();
