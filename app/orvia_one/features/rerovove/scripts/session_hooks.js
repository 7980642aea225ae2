  function post(message) {
    try {
      var text = typeof message === 'string' ? message : JSON.stringify(message);
      if (window.OrviaRerovove && window.OrviaRerovove.postMessage) {
        window.OrviaRerovove.postMessage(text);
      } else if (window.ReactNativeWebView && window.ReactNativeWebView.postMessage) {
        window.ReactNativeWebView.postMessage(text);
      }
    } catch (e) {}
  }
  function readAuth() {
    try { return window.localStorage.getItem('jwapp.auth') || ''; } catch (e) { return ''; }
  }
  function parseAuth(raw) {
    var tokens = { accessToken: '', refreshToken: '' };
    if (!raw) { return tokens; }
    try {
      var value = JSON.parse(raw);
      if (value && typeof value === 'object') {
        tokens.accessToken = value.accessToken ? String(value.accessToken) : '';
        tokens.refreshToken = value.refreshToken ? String(value.refreshToken) : '';
      }
    } catch (e) {}
    return tokens;
  }
  function isLogoutUrl(url) {
    return String(url || '').toLowerCase().indexOf('/api/auth/logout') >= 0;
  }
  function reportLogout(reason, url) {
    var now = Date.now();
    if (window.__orviaRerovoveLastLogout && now - window.__orviaRerovoveLastLogout < 1500) { return; }
    window.__orviaRerovoveLastLogout = now;
    post({ type: 'saveRerovoveSession', hasAuth: false,
      href: String(url || window.location.href || ''), reason: reason || 'logout' });
  }
  // A page without the auth entry is only signed out in its interface: nothing is reported,
  // so the saved session stays.
  function reportSession() {
    var raw = readAuth();
    if (!raw) { return; }
    var storage = {};
    try {
      for (var i = 0; i < window.localStorage.length; ++i) {
        var key = window.localStorage.key(i);
        var value = window.localStorage.getItem(key);
        storage[key] = value === null ? '' : value;
      }
    } catch (e) {}
    var tokens = parseAuth(raw);
    post({ type: 'saveRerovoveSession', origin: window.location.origin, localStorage: storage,
      jwappAuth: raw, accessToken: tokens.accessToken, refreshToken: tokens.refreshToken });
  }
  function reportNav() {
    post({ type: 'rerovoveNavUrlReport', href: String(window.location.href),
      canGoBack: window.history.length > 1 });
  }
  function installNavReporter() {
    if (window.__orviaRerovoveNav) { return; }
    window.__orviaRerovoveNav = true;
    ['pushState', 'replaceState'].forEach(function (name) {
      var original = window.history[name];
      window.history[name] = function () {
        var result = original.apply(this, arguments);
        reportNav();
        return result;
      };
    });
    window.addEventListener('popstate', reportNav);
    reportNav();
  }
  function installSessionHooks() {
    if (window.__orviaRerovoveSessionHooks) { return; }
    window.__orviaRerovoveSessionHooks = true;
    var setItem = window.Storage.prototype.setItem;
    window.Storage.prototype.setItem = function (key, value) {
      var result = setItem.apply(this, arguments);
      try {
        if (this === window.localStorage && key === 'jwapp.auth' && value) { reportSession(); }
      } catch (e) {}
      return result;
    };
    if (window.fetch) {
      var realFetch = window.fetch;
      window.fetch = function (input) {
        var url = typeof input === 'string' ? input : (input && input.url) || '';
        var request = realFetch.apply(this, arguments);
        if (isLogoutUrl(url)) { reportLogout('fetch', url); }
        return request;
      };
    }
    var open = window.XMLHttpRequest.prototype.open;
    window.XMLHttpRequest.prototype.open = function (method, url) {
      this.__orviaRerovoveUrl = url;
      return open.apply(this, arguments);
    };
    var send = window.XMLHttpRequest.prototype.send;
    window.XMLHttpRequest.prototype.send = function () {
      if (isLogoutUrl(this.__orviaRerovoveUrl)) { reportLogout('xhr', String(this.__orviaRerovoveUrl)); }
      return send.apply(this, arguments);
    };
    var ready = function () {
      reportSession();
      post({ type: 'rerovoveJsReady', href: String(window.location.href) });
    };
    if (document.readyState === 'complete') { ready(); } else { window.addEventListener('load', ready, { once: true }); }
    window.addEventListener('message', function (event) {
      var data = event.data;
      if (typeof data === 'string') {
        try { data = JSON.parse(data); } catch (e) { return; }
      }
      if (data && data.type === 'tokenRefreshed') {
        reportSession();
        post({ type: 'tokenRefreshed' });
      }
    });
  }
