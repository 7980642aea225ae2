(function () {
var head = document.head || document.documentElement;
var meta = document.querySelector('meta[name=viewport]');
if (!meta) { meta = document.createElement('meta'); meta.name = 'viewport'; head.appendChild(meta); }
meta.content = 'width=device-width, initial-scale=1, maximum-scale=1, user-scalable=no';
var style = document.createElement('style');
style.textContent = 'html { -webkit-text-size-adjust: 100%; text-size-adjust: 100%; }'
  + ' body { background: #212121 !important; color: #dddddd !important; font-size: 10px;'
  + ' line-height: 1.55; margin: 0; padding: 10px; word-break: break-word;'
  + ' overflow-wrap: anywhere; }'
  + ' * { max-width: 100%; box-sizing: border-box; }';
head.appendChild(style);
})();
