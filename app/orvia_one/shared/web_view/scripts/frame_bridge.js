// Runs in the isolated world of the frames: the page's own scripts cannot reach the transport
// or this listener, and a frame's origin is the engine's, not what a page says.
(function () {
  // Only the top frame gets the transport; other frames have no way to the host.
  if (typeof qt === 'undefined' || !qt.webChannelTransport) return;
  var queue = [];
  var host = null;
  function send(m) { if (host) host.post(m.data, m.origin); else queue.push(m); }
  window.addEventListener('message', function (e) {
    if (e.source !== window || !e.data || typeof e.data.__orviaChannel !== 'string') return;
    send({ data: { channel: e.data.__orviaChannel, message: String(e.data.message) },
           origin: e.origin });
  });
  var channel = new QWebChannel(qt.webChannelTransport, function (ready) {
    host = ready.objects.orviaHost;
    queue.splice(0).forEach(send);
  });
  // An answer can come for a call this document never made: one the page made before it was
  // left, answered after the next document's channel began counting its calls anew. It has no
  // callback here and is dropped.
  var handleResponse = channel.handleResponse;
  channel.handleResponse = function (message) {
    if (message && typeof channel.execCallbacks[message.id] === 'function')
      handleResponse(message);
  };
})();
