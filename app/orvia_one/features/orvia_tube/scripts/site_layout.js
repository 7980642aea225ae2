var host=hostOf();
if(host.indexOf(S.site)<0&&host.indexOf(S.shortLink)<0)return;
var mobile=host!==S.desktop;
var head=document.head||document.documentElement;
if(mobile){var meta=document.querySelector('meta[name=viewport]');
if(!meta){meta=document.createElement('meta');meta.name='viewport';head.appendChild(meta);}
meta.content='width=device-width,initial-scale=1.0,maximum-scale=1.0,user-scalable=no,viewport-fit=cover';}
if(!document.getElementById('_orvia_dark')){var st=document.createElement('style');st.id='_orvia_dark';
st.textContent='html,:root{--yt-spec-base-background:#0f0f0f;--yt-spec-raised-background:#212121;'
+'--yt-spec-menu-background:#282828;--yt-spec-text-primary:rgba(255,255,255,0.87);'
+'--yt-spec-text-secondary:rgba(255,255,255,0.6);--yt-spec-icon-active-other:rgba(255,255,255,0.87);'
+'--yt-spec-icon-inactive:rgba(255,255,255,0.38);--yt-spec-10-percent-layer:rgba(255,255,255,0.1);}'
+'html,body,ytd-app,ytm-app,#masthead-container,ytd-masthead,ytm-mobile-topbar-renderer,'
+'ytm-pivot-bar-renderer,tp-yt-app-drawer,#guide-content{background:#000 !important;}'
+'input,#search-input,ytm-searchbox{background:#1a1a1a !important;}'
+'ytd-background-promo-renderer,ytm-privacy-tos-footer-renderer{background:#212121 !important;color:#eee !important;}'
+'*{border-color:#333 !important;}';head.appendChild(st);}
if(mobile&&!document.getElementById('_orvia_desktop_guide')){var g=document.createElement('style');
g.id='_orvia_desktop_guide';g.textContent='ytd-page-manager,#primary,#contents{display:block !important;min-width:0 !important;}'
+'tp-yt-app-drawer{width:100% !important;background:transparent !important;}'
+'tp-yt-app-drawer #scrim{background:rgba(0,0,0,0.55) !important;}';head.appendChild(g);}
document.documentElement.style.background='#000';if(document.body)document.body.style.background='#000';
if(mobile){var fit=function(){requestAnimationFrame(function(){requestAnimationFrame(function(){
var h=window.visualViewport?Math.round(window.visualViewport.height):window.innerHeight;
document.querySelectorAll('ytm-app,ytd-app').forEach(function(a){a.style.minHeight=h+'px';});});});};
fit();window.addEventListener('resize',fit);if(window.visualViewport)window.visualViewport.addEventListener('resize',fit);}
