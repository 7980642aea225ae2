(function () {
@SESSION_HOOKS@
  installNavReporter();
  if (window.__orviaRerovoveFreeInjected) { return true; }
  window.__orviaRerovoveFreeInjected = true;
  installSessionHooks();

  function mediaIdOf(text) {
    var match = /m\/(\w+)\//.exec(String(text || ''));
    return match ? match[1] : '';
  }
  function authToken() {
    var token = parseAuth(readAuth()).accessToken;
    if (token) { return token; }
    try {
      var parts = document.cookie ? document.cookie.split(';') : [];
      for (var i = 0; i < parts.length; ++i) {
        var part = parts[i].trim();
        if (part.indexOf('sym-auth=') !== 0) { continue; }
        var value = JSON.parse(decodeURIComponent(part.substring('sym-auth='.length)));
        if (value && value.accessToken) { return String(value.accessToken); }
      }
    } catch (e) {}
    return '';
  }
  function play(mediaId) {
    if (!mediaId || !(window.OrviaRerovove && window.OrviaRerovove.postMessage)) { return; }
    var token = authToken();
    if (!token) { return; }
    window.OrviaRerovove.postMessage(JSON.stringify({ type: 'playVideo', mediaId: mediaId, authToken: token }));
  }
  document.addEventListener('click', function (event) {
    var target = event.target && event.target.closest ? event.target.closest('button, a') : null;
    if (!target) { return; }
    if (target.getAttribute('data-testid') === 'start_watching') {
      event.stopPropagation();
      event.preventDefault();
      play(target.getAttribute('data-mediaid') || mediaIdOf(window.location.pathname));
      return;
    }
    var href = target.tagName === 'A' ? (target.getAttribute('href') || '') : '';
    if (href.indexOf('play=1') >= 0) {
      event.stopPropagation();
      event.preventDefault();
      play(mediaIdOf(href));
    }
  }, true);
  return true;
})();
