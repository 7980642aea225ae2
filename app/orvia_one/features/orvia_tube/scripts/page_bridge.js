// 1: the page globals. 2: the page set-up once the document is parsed. 3: the pull gesture.
(function () {
  function _post(d) {
    var text = typeof d === 'string' ? d : JSON.stringify(d);
    if (window.HostBridge) window.HostBridge.postMessage(text);
  }
  if (!window.ReactNativeWebView) window.ReactNativeWebView = { postMessage: _post };
  var api = window.HifiOrvia || {};
  ['GetOrviaUserInfo', 'ZiruzIruzTotalHomeGotoMyPlaylist', 'UpdatePage', 'Close']
    .forEach(function (name) { api[name] = function () { _post({ type: name }); }; });
  ['NewPageUrl', 'GoChannel', 'ZiruzIruzTotalHomeTrackClick',
   'ZiruzIruzTotalHomeTracksClick', 'ZiruzIruzTotalHomePlaylistClick',
   'ZiruzIruzTotalHomeMoreClick', 'ZiruzIruzTotalHomePlaylistTrackMoreClick',
   'ZiruzIruzTotalHomePlaylistMoreClick', 'ZiruzIruzTotalHomeUserDetailPage']
    .forEach(function (name) {
      api[name] = function (data) { _post({ type: name, data: data }); };
    });
  window.HifiOrvia = api;
  function setUp() {
    var head = document.head || document.documentElement;
    var meta = document.querySelector('meta[name=viewport]');
    if (!meta) { meta = document.createElement('meta'); meta.name = 'viewport';
      head.appendChild(meta); }
    meta.content = 'width=device-width, initial-scale=1.0, maximum-scale=1.0, '
      + 'user-scalable=no, viewport-fit=cover';
    if (!document.getElementById('orvia-page-style')) {
      var style = document.createElement('style');
      style.id = 'orvia-page-style';
      style.textContent = 'html,body{-webkit-text-size-adjust:100%;text-size-adjust:100%;'
        + 'touch-action:pan-y;scrollbar-width:none;}'
        + 'html::-webkit-scrollbar,body::-webkit-scrollbar{display:none;}';
      head.appendChild(style);
    }
    document.documentElement.style.background = '#000000';
    if (document.body) document.body.style.background = '#000000';
    if (document.body && !document.getElementById('loading-container')) {
      var holder = document.createElement('div');
      holder.id = 'loading-container';
      holder.className = 'loading-container hidden';
      document.body.appendChild(holder);
    }
  }
  if (document.readyState === 'loading')
    document.addEventListener('DOMContentLoaded', setUp);
  else setUp();
  if (window.__ziruzIruzPullBound) return;
  window.__ziruzIruzPullBound = true;
  var startX = 0, startY = 0, distance = 0, horizontal = false;
  function atTop() {
    var root = document.documentElement;
    return (window.scrollY || (root ? root.scrollTop : 0) || 0) <= 0;
  }
  var wasAtTop = atTop();
  window.addEventListener('scroll', function () {
    var now = atTop();
    if (now !== wasAtTop) { wasAtTop = now; _post({ type: 'scrollInfo', data: { isAtTop: now } }); }
  }, { passive: true });
  window.addEventListener('touchstart', function (e) {
    if (e.touches.length !== 1 || !atTop()) return;
    startX = e.touches[0].clientX; startY = e.touches[0].clientY;
    distance = 0; horizontal = false;
  }, { passive: true });
  window.addEventListener('touchmove', function (e) {
    if (e.touches.length !== 1 || !atTop()) return;
    var dx = e.touches[0].clientX - startX, dy = e.touches[0].clientY - startY;
    if (!horizontal && Math.abs(dx) > Math.abs(dy)) horizontal = true;
    if (horizontal) {
      if (distance > 0) { distance = 0; _post({ type: 'PullProgress', data: 0 }); }
      return;
    }
    distance = Math.max(0, dy);
    if (distance > 0) _post({ type: 'PullProgress', data: distance });
  }, { passive: true });
  window.addEventListener('touchend', function () {
    if (atTop() && !horizontal && distance > 80) _post({ type: 'PullRefresh' });
    distance = 0; horizontal = false;
    _post({ type: 'PullProgress', data: 0 });
  }, { passive: true });
})();
